/*
 * Exposes a backpack's slot count as a named field.
 */
#include "game/inventory/NVX_Backpack.h"

#include "engine/scene/GameObject.h"

ENG_REGISTER(NVX_Backpack)
void NVX_Backpack::Bind(eng::ClassBuilder<NVX_Backpack>& c) { c.field("slotsCount", &NVX_Backpack::slotsCount); }
