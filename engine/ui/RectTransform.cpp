/*
 * Works out UI rectangles from anchors, walking up the hierarchy on each call with no cached
 * layout. LocalRect gives canvas units with y up; ScreenRect multiplies by the root canvas's scale
 * to give pixels. The conversions at the end flip y between screen and GUI space.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/render/LiveList.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace eng {

// ---- RectTransform -----------------------------------------------------------------------

Rect RectTransform::LocalRect(Vec2 screen, float* scaleOut) const {
    // The root canvas ends the recursion and ignores its own anchors. At scale 2 a 1600 by 1200
    // screen is 800 by 600 units.
    if (auto* c = GetComponent<Canvas>(); c && c->isRootCanvas()) {
        float s = c->ScaleFactor(screen);
        if (scaleOut) *scaleOut = s;
        return {0, 0, screen.x / s, screen.y / s};
    }
    Rect parent{0, 0, screen.x, screen.y};
    float scale = 1;
    // Ancestors without a RectTransform are skipped; if none has one, the whole screen at scale 1
    // is the parent.
    for (GameObject* p = gameObject().transform().parentObject(); p; p = p->transform().parentObject())
        if (auto* prt = p->GetComponent<RectTransform>()) {
            parent = prt->LocalRect(screen, &scale);
            break;
        }
    if (scaleOut) *scaleOut = scale;
    Vec2 pmin(parent.x, parent.y), psize(parent.width, parent.height);
    // In an 800 by 600 parent, anchors and pivot at 0.5, sizeDelta (200, 100) and anchoredPosition
    // (0, 50) put the pivot at (400, 350) and the corner at (300, 300).
    Vec2 amin = pmin + anchorMin * psize, amax = pmin + anchorMax * psize;
    Vec2 size = (amax - amin) + sizeDelta;
    Vec2 pivotPos = amin + (amax - amin) * pivot + anchoredPosition;
    Vec2 corner = pivotPos - size * pivot;
    return {corner.x, corner.y, size.x, size.y};
}

Rect RectTransform::ScreenRect(Vec2 screen) const {
    float s = 1;
    Rect r = LocalRect(screen, &s);
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

Rect RectTransform::ScreenRect() const { return ScreenRect(Vec2(float(Screen::width), float(Screen::height))); }

Vec2 RectTransform::ScreenPosition() const {
    Rect r = ScreenRect();
    return Vec2(r.x, r.y) + Vec2(r.width, r.height) * pivot;
}

void RectTransform::SetScreenPosition(Vec2 p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    float s = 1;
    LocalRect(Vec2(float(Screen::width), float(Screen::height)), &s);
    // The offset is in pixels but anchoredPosition in canvas units: at scale 2, moving 100 pixels
    // adds 50.
    anchoredPosition += (p - ScreenPosition()) / s;
}

void RectTransform::Fill() {
    anchorMin = Vec2(0);
    anchorMax = Vec2(1);
    anchoredPosition = Vec2(0);
    sizeDelta = Vec2(0);
}

// The rectangle's top edge becomes its y: at height 600, y 100 and height 50 give 450.
Rect ScreenToGuiRect(const Rect& r) { return {r.x, float(Screen::height) - (r.y + r.height), r.width, r.height}; }
Vec2 ScreenToGuiPoint(Vec2 p) { return {p.x, float(Screen::height) - p.y}; }
Vec2 GuiToScreenPoint(Vec2 p) { return {p.x, float(Screen::height) - p.y}; }

ENG_REGISTER(RectTransform)
void RectTransform::Bind(ClassBuilder<RectTransform>& c) {
    c.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta)
        .op("Fill", &RectTransform::Fill)
        .op("SetScreenPosition", &RectTransform::SetScreenPosition);
}

}  // namespace eng
