#pragma once
// A locked or jammed door is a wall to the navigation mesh: while its door is shut that way, the
// colliders of the door's object shape the mesh, so nobody plans through it (the clown tries the
// door and turns back); when the lock opens, or shuts again, the mesh is built again. Without
// it a door's leaf never shapes the mesh, and the clown, who opens only doors that are open to
// him, walks through the locked ones.
#include "engine/scene/Behaviour.h"
#include "game/inventory/NVX_NormalDoor.h"

class DoorNavBlock : public eng::Behaviour {
    ENG_CLASS(DoorNavBlock, eng::Behaviour)
public:
    eng::Ref<NVX_NormalDoor> Door;   // empty: the door on this object
    bool blocking = false;           // its colliders shape the mesh now

    void Awake() override;           // before the scene's mesh is built at load
    void Update() override;

private:
    bool Shut() const;
    void Apply(bool block);
};
