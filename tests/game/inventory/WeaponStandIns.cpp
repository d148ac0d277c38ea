/*
 * Registers each behaviour's fields and operations under string names, so that code holding only a
 * name can read, set or call them. The nested animation records have their own BindRecord, which
 * the Animations field of each weapon relies on. A name that changes here breaks lookups at run
 * time, not at compile time.
 */
#include "tests/game/inventory/WeaponStandIns.h"

namespace standin {

void FireWeapon_Animations::BindRecord(eng::RecordBuilder<FireWeapon_Animations>& r) {
    r.field("weaponAnim", &FireWeapon_Animations::weaponAnim).field("anim_Draw", &FireWeapon_Animations::anim_Draw);
}
// The clip player is bound as shotgunAnims here but weaponAnim in the other record, so a lookup by
// name must suit the weapon.
void Shotgun_Animations::BindRecord(eng::RecordBuilder<Shotgun_Animations>& r) {
    r.field("shotgunAnims", &Shotgun_Animations::shotgunAnims).field("anim_Draw", &Shotgun_Animations::anim_Draw);
}

ENG_REGISTER(NVX_FireWeapon)
void NVX_FireWeapon::Bind(eng::ClassBuilder<NVX_FireWeapon>& c) {
    c.field("magazines", &NVX_FireWeapon::magazines)
        .field("bulletsLeft", &NVX_FireWeapon::bulletsLeft)
        .field("Animations", &NVX_FireWeapon::Animations);
}

ENG_REGISTER(NVX_PumpShotgun)
void NVX_PumpShotgun::Bind(eng::ClassBuilder<NVX_PumpShotgun>& c) {
    c.field("currentAmmo", &NVX_PumpShotgun::currentAmmo)
        .field("ammoLeft", &NVX_PumpShotgun::ammoLeft)
        .field("Animations", &NVX_PumpShotgun::Animations)
        .op("AddBullets", &NVX_PumpShotgun::AddBullets);
}

ENG_REGISTER(NVX_WeaponsManager)
void NVX_WeaponsManager::Bind(eng::ClassBuilder<NVX_WeaponsManager>& c) {
    c.field("usingGun", &NVX_WeaponsManager::usingGun)
        .field("usingItem", &NVX_WeaponsManager::usingItem)
        .field("aiming", &NVX_WeaponsManager::aiming)
        .field("activeItemSlot", &NVX_WeaponsManager::activeItemSlot);
}

ENG_REGISTER(TiltWeapon)
void TiltWeapon::Bind(eng::ClassBuilder<TiltWeapon>& c) { (void)c; }

ENG_REGISTER(NVX_ClockBomb)
void NVX_ClockBomb::Bind(eng::ClassBuilder<NVX_ClockBomb>& c) {
    // The armed counter is left unbound: it counts calls to attiva for C++ code to read, while
    // activated stays as it was.
    c.field("activated", &NVX_ClockBomb::activated).op("attiva", &NVX_ClockBomb::attiva);
}

ENG_REGISTER(NVX_PlayableAudio)
void NVX_PlayableAudio::Bind(eng::ClassBuilder<NVX_PlayableAudio>& c) {
    c.field("isPlaying", &NVX_PlayableAudio::isPlaying).op("PlaySound", &NVX_PlayableAudio::PlaySound);
}

}  // namespace standin
