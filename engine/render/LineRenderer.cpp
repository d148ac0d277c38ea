/*
 * Stores a line's points and hands them out in world space, while the live list holds the
 * component from construction to destruction. SetPosition writes only within the current count, so
 * the count is set first. The points stay as given; WorldPositions converts them on each call when
 * they are in the object's own space.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/LiveList.h"
#include "engine/scene/GameObject.h"

namespace eng {

LineRenderer::LineRenderer() { LiveList<LineRenderer>::Add(this); }
LineRenderer::~LineRenderer() { LiveList<LineRenderer>::Remove(this); }

// Clamps to 0 to 65536 points, so -5 empties the line. Growing keeps the old points and adds new
// ones at the origin.
void LineRenderer::SetPositionCount(int n) { positions.resize(size_t(std::clamp(n, 0, 1 << 16)), Vec3(0)); }

void LineRenderer::SetPosition(int index, Vec3 p) {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer {}: point {} is outside the line of {} points", gameObject().name(), index, positionCount());
        return;
    }
    positions[size_t(index)] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
    // A bad index reads as the origin, with no log line.
    return index >= 0 && index < positionCount() ? positions[size_t(index)] : Vec3(0);
}

std::vector<Vec3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<Vec3> out;
    out.reserve(positions.size());
    for (auto& p : positions) out.push_back(transform().TransformPoint(p));
    return out;
}

ENG_REGISTER(LineRenderer)
void LineRenderer::Bind(ClassBuilder<LineRenderer>& c) {
    c.field("positions", &LineRenderer::positions)
        .field("startWidth", &LineRenderer::startWidth)
        .field("endWidth", &LineRenderer::endWidth)
        .field("startColor", &LineRenderer::startColor)
        .field("endColor", &LineRenderer::endColor)
        .field("useWorldSpace", &LineRenderer::useWorldSpace)
        .field("loop", &LineRenderer::loop)
        .op("SetWidth", &LineRenderer::SetWidth)
        .op("SetColor", &LineRenderer::SetColor)
        .op("SetPositionCount", &LineRenderer::SetPositionCount);
}

}  // namespace eng
