#pragma once
// What the fire weapon and the pump shotgun share: the ray of a shot and its spread, the hit
// table (damage by message and by call, the hit marker, bullet marks by surface), the alert to
// every clown, the inaccuracy rules, the aim movement, hiding the model and the crosshair.
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

// Mark templates by surface.
struct FireWeapon_Bulletmarks {
    eng::TemplateRef Concrete, Wood, Metal, Dirt, Water, WaterContainerHole, Blood, Untagged;
    static void BindRecord(eng::RecordBuilder<FireWeapon_Bulletmarks>& r);
};
using PumpShotgun_Bulletmarks = FireWeapon_Bulletmarks;

struct FireWeapon_AccuracySettings {
    float baseInaccuracyAIM = 0.005f;
    float baseInaccuracyHIP = 1.5f;
    float inaccuracyIncreaseOverTime = 0.2f;
    float inaccuracyDecreaseOverTime = 0.5f;
    float maximumInaccuracy = 0;    // the current cap
    float maxInaccuracyHIP = 5;
    float maxInaccuracyAIM = 1;
    float baseInaccuracy = 0;       // the current floor
    static void BindRecord(eng::RecordBuilder<FireWeapon_AccuracySettings>& r);
};
using PumpShotgun_AccuracySettings = FireWeapon_AccuracySettings;

namespace gunshot {

constexpr float kMarkLifetime = 4;   // seconds a bullet mark stays

struct Shot {
    eng::GameObject* weapon = nullptr;        // sends the hit marker upward
    const FireWeapon_Bulletmarks* marks = nullptr;
    int damage = 50;
    float force = 200;
    float range = 250;
    int layerMask = 0;
    bool clownBleeds = false;   // the shotgun's order: the clown row second, with a blood mark
    bool setsOffBarrels = true; // a blade does not set off an exploding barrel
};

// The weapon's orientation applied to (r1 × inaccuracy, r2 × inaccuracy, 1), r1 and r2 uniform
// in [-0.01, 0.01].
eng::Vec3 SpreadDirection(const eng::Transform& weapon, float inaccuracy);
// The ray of the weapons camera through the screen centre; the view's forward without one.
eng::Vec3 AimDirection(const eng::Camera* weaponsCamera, const eng::Transform& weapon);
// Casts one bullet or pellet and applies every row of the hit table that matches.
bool Fire(eng::Vec3 origin, eng::Vec3 direction, eng::Vec3 aimDirection, const Shot& shot);
void ApplyHitTable(const eng::RaycastHit& hit, eng::Vec3 direction, eng::Vec3 aimDirection, const Shot& shot);

// A muzzle flash or smoke at the object's world pose, from the scene's pool, for the seconds of
// the template's DestroyAfter (without one it stays).
void EmitEffect(const eng::TemplateRef& effect, const eng::GameObject* at);

// "Alert" to every clown, however far.
void AlertAllDueToSound();

// One frame of the inaccuracy rules; `cooling` is "the next shot time is still ahead".
void StepInaccuracy(float& triggerTime, const FireWeapon_AccuracySettings& a, float speed, bool& isFiring, bool cooling);
// One frame of the aim movement toward `target` along `travel`, which takes `aimSpeed` seconds.
void MoveToward(eng::Transform& t, eng::Vec3 target, eng::Vec3 travel, float aimSpeed, float dt);
// Switches the drawing of every mesh of the weapon; shown again, "muzzle_flash" stays dark.
void ShowMeshes(eng::GameObject& weapon, bool on);

// Flips an attachment on or off and shows or hides its objects.
void ToggleAttachment(bool& inUse, const eng::RefList<eng::GameObject>& objects);
// The four arms of the crosshair, apart by inaccuracy × adjust.
void DrawCrosshair(float inaccuracy, float adjust, const eng::TextureRef& horizontal, const eng::TextureRef& vertical);
// The recoil kick on the pivot.
void Kick(eng::GameObject* pivot, float up, float sideways);
// Turned to look out of a surface along its normal.
eng::Quat FacingOut(eng::Vec3 normal);
// The quaternion that turns `from` onto `to`.
eng::Quat FromTo(eng::Vec3 from, eng::Vec3 to);

}  // namespace gunshot
