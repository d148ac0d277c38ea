#pragma once
// A room for the renderer's visibility: a box (centred on the object, axis-aligned, `size` in
// metres) whose walls hide everything behind them but what its portals (VisibilityPortal) let
// through. A camera inside a room draws that room and the rooms seen through its portals, and
// a lamp in a room lights only its room and the rooms next to it. A camera in no room draws the
// outside (every mesh that is not wholly inside the rooms, and all of the rooms that are not
// `shelled`) and the shelled rooms seen through the portals that open onto it. See
// docs/rendering.md, "Rooms and portals".
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace eng {

class VisibilityRoom : public Component {
    ENG_CLASS(VisibilityRoom, Component)
public:
    VisibilityRoom();
    ~VisibilityRoom() override;

    Vec3 size{4, 3, 4};
    // The room's outer walls have a shell of their own, outside every room (or cannot be seen
    // from outside at all): a camera in no room sees into it only through its portals. A room
    // whose outer walls are its own skins leaves this off, and a camera outside draws all that
    // lies in it that is in view, walls and all.
    bool shelled = false;
};

}  // namespace eng
