/*
 * Registers the probe under its class, with nothing bound to it.
 */
#include "tests/engine/physics/PhysicsProbe.h"

namespace eng::test {
ENG_REGISTER(PhysicsProbe)
void PhysicsProbe::Bind(ClassBuilder<PhysicsProbe>&) {}
}  // namespace eng::test
