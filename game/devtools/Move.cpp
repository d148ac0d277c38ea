/*
 * Registers the component with an empty binding, as it has no fields.
 */
#include "game/devtools/Move.h"

#include "engine/scene/GameObject.h"

ENG_REGISTER(Move)
void Move::Bind(eng::ClassBuilder<Move>&) {}
