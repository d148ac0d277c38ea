/*
 * Registers the damage receiver's field and makes ApplyDamage callable under that name.
 */
#include "game/weapons/NVX_TargetDamage.h"

ENG_REGISTER(NVX_TargetDamage)
void NVX_TargetDamage::Bind(eng::ClassBuilder<NVX_TargetDamage>& c) {
    c.field("mainDamageReceiver", &NVX_TargetDamage::mainDamageReceiver).op("ApplyDamage", &NVX_TargetDamage::ApplyDamage);
}
