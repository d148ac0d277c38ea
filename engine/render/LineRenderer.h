#pragma once
// A line through points (a laser beam, a wire): world-space points by default, or points in
// the object's own space.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace eng {

class LineRenderer : public Component {
    ENG_CLASS(LineRenderer, Component)
public:
    LineRenderer();
    ~LineRenderer() override;

    std::vector<Vec3> positions;
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::White(), endColor = Color::White();
    bool useWorldSpace = true;
    bool loop = false;

    int positionCount() const { return int(positions.size()); }
    void SetPositionCount(int n);
    void SetPosition(int index, Vec3 p);   // an index outside the line is refused with a log line
    Vec3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vec3>& points) { positions = points; }
    void SetWidth(float w) { startWidth = endWidth = w; }
    void SetColor(Color c) { startColor = endColor = c; }
    std::vector<Vec3> WorldPositions() const;
};

}  // namespace eng
