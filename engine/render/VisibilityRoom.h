#pragma once
// A room for the renderer's visibility: a box (centred on the object, axis-aligned, `size` in
// metres) whose walls hide everything behind them but what its portals (VisibilityPortal) let
// through. A camera inside a room draws that room and the rooms seen through its portals, and
// a lamp in a room lights only its room and the rooms next to it. A camera in no room draws
// everything in view. See docs/rendering.md, "Rooms and portals".
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace eng {

class VisibilityRoom : public Component {
    ENG_CLASS(VisibilityRoom, Component)
public:
    VisibilityRoom();
    ~VisibilityRoom() override;

    Vec3 size{4, 3, 4};
};

}  // namespace eng
