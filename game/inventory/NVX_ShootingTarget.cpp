/*
 * Runs a knock-down cycle: TakeDown switches the collider off and plays the down clip at once,
 * then StandUp waits, plays the up clip and gives the collider back. Start fills in references
 * that the scene left empty.
 */
#include "game/inventory/NVX_ShootingTarget.h"

#include "engine/scene/Engine.h"

using namespace eng;

void NVX_ShootingTarget::Start() {
    if (!targetAnims) targetAnims = GetComponent<ClipPlayer>();
    if (!targetCollider) targetCollider = gameObject().GetComponentInChildren<BoxCollider>(true);
}

void NVX_ShootingTarget::TakeDown() {
    if (BoxCollider* col = targetCollider.get()) col->SetEnabled(false);
    if (ClipPlayer* anims = targetAnims.get()) anims->Play(targetDown);
    StartSequence(StandUp());
}

Sequence NVX_ShootingTarget::StandUp() {
    co_await WaitSeconds(restoreTime);
    float rise = 0;
    if (ClipPlayer* anims = targetAnims.get()) {
        anims->Play(targetUp);
        rise = anims->GetClipLength(targetUp);
    }
    // Without a clip player rise stays 0 and the collider returns right after restoreTime. With
    // the default 3 s and a rise clip of 1 s it is back 4 s after TakeDown.
    co_await WaitSeconds(rise);
    if (BoxCollider* col = targetCollider.get()) col->SetEnabled(true);
}

ENG_REGISTER(NVX_ShootingTarget)
void NVX_ShootingTarget::Bind(ClassBuilder<NVX_ShootingTarget>& c) {
    c.field("restoreTime", &NVX_ShootingTarget::restoreTime)
        .field("targetAnims", &NVX_ShootingTarget::targetAnims)
        .field("targetCollider", &NVX_ShootingTarget::targetCollider)
        .field("targetDown", &NVX_ShootingTarget::targetDown)
        .field("targetUp", &NVX_ShootingTarget::targetUp)
        .op("TakeDown", &NVX_ShootingTarget::TakeDown);
}
