#pragma once
// Layout of a UI element inside its parent's rectangle, as on a canvas: anchors (fractions of
// the parent, 0,0 bottom left), a pivot (a fraction of the element), the pivot's offset from
// the anchors and the size beyond the anchors' span. Screen rectangles are pixels from the
// bottom left, y up. A canvas's own rectangle is always the whole screen.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace eng {

class Canvas;

class RectTransform : public Component {
    ENG_CLASS(RectTransform, Component)
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    Rect ScreenRect() const;                 // for the current Screen size
    Rect ScreenRect(Vec2 screenSize) const;
    Vec2 ScreenPosition() const;             // the pivot, in pixels
    void SetScreenPosition(Vec2 pixels);     // moves the anchored position to put the pivot there
    // The rectangle in the canvas's own units (before its scale factor).
    Rect LocalRect(Vec2 screenSize, float* scale = nullptr) const;
    // Stretches over the whole parent.
    void Fill();

};

// Screen space (y up) to GUI space (y down) and back, for the current Screen size.
Rect ScreenToGuiRect(const Rect& r);
Vec2 ScreenToGuiPoint(Vec2 p);
Vec2 GuiToScreenPoint(Vec2 p);

}  // namespace eng
