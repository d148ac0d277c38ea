#pragma once
// Something a canvas draws (a text, an image). With `raycastTarget` it also stops presses.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Draw2D.h"
#include "engine/scene/Component.h"

namespace eng {

class Graphic : public Component {
    ENG_CLASS(Graphic, Component)
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // Adds what it draws in `guiRect` (pixels, GUI space) at the canvas groups' `alpha`.
    virtual void Collect(std::vector<Draw2D>& out, const Rect& guiRect, float alpha) const = 0;
};

inline Color Faded(Color c, float alpha) { return Color(c.r, c.g, c.b, c.a * alpha); }
inline Color Tinted(Color a, Color b) { return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a); }

}  // namespace eng
