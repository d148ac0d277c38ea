/*
 * Works out how a UI canvas scales to the screen and which canvases are drawn, in what order.
 * LiveList tracks each canvas from constructor to destructor, and RootCanvases filters and sorts
 * the active ones.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/LiveList.h"
#include "engine/scene/GameObject.h"

namespace eng {

Canvas::Canvas() { LiveList<Canvas>::Add(this); }
Canvas::~Canvas() { LiveList<Canvas>::Remove(this); }

float Canvas::ScaleFactor(Vec2 screen) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // Blending in log space keeps a screen twice as wide and half as high at scale 1.
    float m = math::Clamp01(matchWidthOrHeight);
    // From reference 800x600 to a 1600x600 screen, lw is 1 and lh is 0; matching at 0.5 gives
    // 2^0.5, about 1.41.
    float lw = std::log2(screen.x / referenceResolution.x), lh = std::log2(screen.y / referenceResolution.y);
    float s = std::exp2(lw * (1 - m) + lh * m);
    return std::isfinite(s) && s > 1e-4f ? s : 1.0f;
}

bool Canvas::isRootCanvas() const {
    // A disabled canvas above does not count, so a canvas inside it can still be a root.
    for (GameObject* p = gameObject().transform().parentObject(); p; p = p->transform().parentObject())
        if (auto* c = p->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : LiveList<Canvas>::Active())
        if (c->isRootCanvas()) out.push_back(c);
    // Stable, so equal orders keep LiveList's order.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

ENG_REGISTER(Canvas)
void Canvas::Bind(ClassBuilder<Canvas>& c) {
    c.field("sortingOrder", &Canvas::sortingOrder)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

}  // namespace eng
