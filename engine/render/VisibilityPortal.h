#pragma once
// An opening the renderer can see through: a doorway, an arch, a stair's hole, a window. A box
// (centred on the object, axis-aligned, `size` in metres) laid across the wall or floor, deep
// enough to reach into the room on each side; it joins the VisibilityRooms it overlaps, or a
// room and the outside when only one. Doors are not asked whether they are shut: a portal is
// always open, which costs only what the open door would have cost.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace eng {

class VisibilityPortal : public Component {
    ENG_CLASS(VisibilityPortal, Component)
public:
    VisibilityPortal();
    ~VisibilityPortal() override;

    Vec3 size{1.2f, 2.2f, 0.4f};
    // False for frosted glass: the light of a lamp passes, the view does not.
    bool seeThrough = true;
};

}  // namespace eng
