#pragma once
// A placeholder the developers put on objects; it does nothing.
#include "engine/scene/Behaviour.h"

class Move : public eng::Behaviour {
    ENG_CLASS(Move, eng::Behaviour)
};
