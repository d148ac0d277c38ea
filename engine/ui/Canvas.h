#pragma once
// The root of a retained UI. Canvases draw from low to high `sortingOrder`, then in creation
// order; inside a canvas the hierarchy order is the draw order, later on top. With a
// reference resolution the canvas scales its units to the screen (matchWidthOrHeight 0 follows
// the width, 1 the height).
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace eng {

class Canvas : public Component {
    ENG_CLASS(Canvas, Component)
public:
    Canvas();
    ~Canvas() override;

    int sortingOrder = 0;
    Vec2 referenceResolution{0, 0};   // 0: one unit per pixel
    float matchWidthOrHeight = 0;

    float ScaleFactor(Vec2 screenSize) const;
    bool isRootCanvas() const;
    // Root canvases on active objects, in draw order.
    static std::vector<Canvas*> RootCanvases();
};

}  // namespace eng
