/*
 * Registers the list of aim points that RayofSight::TestRay goes through.
 */
#include "game/enemy/RayFindObjects.h"

using namespace eng;

ENG_REGISTER(RayFindObjects)
void RayFindObjects::Bind(ClassBuilder<RayFindObjects>& c) { c.field("Objects", &RayFindObjects::Objects); }
