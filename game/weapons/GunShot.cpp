/*
 * Turns a shot into its results in the scene: a ray is cast along a spread direction, and the
 * object it meets goes through a table of rows that send damage, hit markers, bullet marks and a
 * push. The rows are tested one after another, not as alternatives, so one object can match
 * several. Marks and muzzle effects go through the current effect pool. The other functions work
 * on values the weapon hands in: its inaccuracy, its glide between hip and aim, its recoil,
 * attachments and crosshair.
 */
#include "game/weapons/GunShot.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/ui/GUI.h"
#include "game/enemy/ScaryClownAI.h"
#include "game/inventory/NVX_AIZombieStateMachine.h"
#include "game/kit/NVX_BreakableObjectComplex.h"
#include "game/kit/NVX_BreakableObjectSimple.h"
#include "game/kit/NVX_DoorBarricade.h"
#include "game/kit/NVX_ExplodingBarrel.h"
#include "game/weapons/EffectPool.h"

using namespace eng;

void FireWeapon_Bulletmarks::BindRecord(RecordBuilder<FireWeapon_Bulletmarks>& r) {
    r.field("Concrete", &FireWeapon_Bulletmarks::Concrete)
        .field("Wood", &FireWeapon_Bulletmarks::Wood)
        .field("Metal", &FireWeapon_Bulletmarks::Metal)
        .field("Dirt", &FireWeapon_Bulletmarks::Dirt)
        .field("Water", &FireWeapon_Bulletmarks::Water)
        .field("WaterContainerHole", &FireWeapon_Bulletmarks::WaterContainerHole)
        .field("Blood", &FireWeapon_Bulletmarks::Blood)
        .field("Untagged", &FireWeapon_Bulletmarks::Untagged);
}

// StepInaccuracy reads the two rates and the current cap and floor from this record; the AIM and
// HIP pairs do not enter it.
void FireWeapon_AccuracySettings::BindRecord(RecordBuilder<FireWeapon_AccuracySettings>& r) {
    r.field("baseInaccuracyAIM", &FireWeapon_AccuracySettings::baseInaccuracyAIM)
        .field("baseInaccuracyHIP", &FireWeapon_AccuracySettings::baseInaccuracyHIP)
        .field("inaccuracyIncreaseOverTime", &FireWeapon_AccuracySettings::inaccuracyIncreaseOverTime)
        .field("inaccuracyDecreaseOverTime", &FireWeapon_AccuracySettings::inaccuracyDecreaseOverTime)
        .field("maximumInaccuracy", &FireWeapon_AccuracySettings::maximumInaccuracy)
        .field("maxInaccuracyHIP", &FireWeapon_AccuracySettings::maxInaccuracyHIP)
        .field("maxInaccuracyAIM", &FireWeapon_AccuracySettings::maxInaccuracyAIM)
        .field("baseInaccuracy", &FireWeapon_AccuracySettings::baseInaccuracy);
}

namespace gunshot {

Quat FromTo(Vec3 from, Vec3 to) {
    from = math::Normalized(from);
    to = math::Normalized(to);
    const float d = glm::dot(from, to);
    // Nearly parallel vectors have a cross product close to zero, which cannot be normalised into
    // an axis, so no turn is made.
    if (d > 0.99999f) return Quat(1, 0, 0, 0);
    // Opposite vectors need a half turn about some perpendicular axis. From (0, 1, 0) to (0, -1,
    // 0), as on a ceiling, the cross product with X gives (0, 0, 1). If `from` lies along X that
    // product vanishes, and Z takes its place.
    if (d < -0.99999f) {
        Vec3 axis = glm::cross(Vec3(1, 0, 0), from);
        if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(Vec3(0, 0, 1), from);
        return glm::angleAxis(float(M_PI), glm::normalize(axis));
    }
    return glm::normalize(glm::angleAxis(std::acos(d), glm::normalize(glm::cross(from, to))));
}

// The up vector must not be parallel to the view direction. On floors and ceilings, where
// |normal.y| exceeds 0.99, world Z therefore replaces world Y.
Quat FacingOut(Vec3 normal) {
    return math::LookRotation(normal, std::abs(normal.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0));
}

// At inaccuracy 5 the sideways parts reach 0.05 against 1 forward, about 2.9 degrees on each axis.
// The vector is not normalised, so it is slightly longer than 1 off the centre.
Vec3 SpreadDirection(const Transform& weapon, float inaccuracy) {
    const float r1 = Random::Range(-0.01f, 0.01f);
    const float r2 = Random::Range(-0.01f, 0.01f);
    return weapon.TransformDirection(Vec3(r1 * inaccuracy, r2 * inaccuracy, 1));
}

Vec3 AimDirection(const Camera* cam, const Transform& weapon) {
    if (cam)
        return cam->ScreenPointToRay(Vec3(float(Screen::width / 2), float(Screen::height / 2), 0)).direction;
    return weapon.forward();
}

namespace {

// A lifetime of 0 is how this code asks the pool to keep a mark; an unset template shows nothing.
void Mark(const TemplateRef& mark, Vec3 point, Quat rotation, bool lasting) {
    if (mark) EffectPool::Current().Show(mark, point, rotation, lasting ? 0 : kMarkLifetime);
}

// Turned to look at the hit point plus the surface normal.
void SurfaceMark(const TemplateRef& mark, const RaycastHit& hit) {
    Mark(mark, hit.point, FacingOut(hit.normal), false);
}

// Turned from world up to the surface normal, and never taken away.
void BloodMark(const TemplateRef& mark, const RaycastHit& hit) { Mark(mark, hit.point, FromTo(Vec3(0, 1, 0), hit.normal), true); }

void HitMarker(const Shot& shot) {
    if (shot.weapon) shot.weapon->SendMessageUpwards("HitMarker", {}, SendOptions::RequireReceiver);
}

}  // namespace

// `direction` pushes the rigid body, while `aimDirection` goes to the zombie. The order of the
// rows matters, because a message may destroy the object and the component rows after it must then
// be passed over.
void ApplyHitTable(const RaycastHit& hit, Vec3 direction, Vec3 aimDirection, const Shot& shot) {
    GameObject* g = hit.gameObject;
    if (!g) return;
    static const FireWeapon_Bulletmarks kNoMarks;
    const FireWeapon_Bulletmarks& marks = shot.marks ? *shot.marks : kNoMarks;
    // Each row asks the object again: a receiver may have destroyed it (a barrel that blew up).
    auto alive = [g] { return !g->IsDestroyed(); };

    // The zombie is searched for up the hierarchy, so a hit on a child collider still finds it.
    // The rows below look at the hit object alone.
    if (auto* zombie = g->GetComponentInParent<NVX_AIZombieStateMachine>()) {
        zombie->TakeDamage(hit.point, aimDirection * 5.0f, shot.damage, hit.rigidbody, 0);
        HitMarker(shot);
        BloodMark(marks.Blood, hit);
    }
    // Kept as a lambda because `clownBleeds` decides whether this row runs before the barricade
    // row or after the complex breakable.
    auto clownRow = [&] {
        if (alive() && g->GetComponent<ScaryClownAI>()) {
            g->SendMessage("applyDamage", Value(shot.damage));
            HitMarker(shot);
            if (shot.clownBleeds) BloodMark(marks.Blood, hit);
        }
    };
    if (shot.clownBleeds) clownRow();
    // A barricade with no health left gets no message or marker, but can still be pushed and
    // marked by its tag below.
    if (auto* barricade = alive() ? g->GetComponent<NVX_DoorBarricade>() : nullptr; barricade && barricade->health > 0) {
        g->SendMessage("ApplyDamage", Value(shot.damage), SendOptions::RequireReceiver);
        HitMarker(shot);
        SurfaceMark(marks.Wood, hit);
    }
    if (alive() && g->GetComponent<NVX_BreakableObjectComplex>()) {
        g->SendMessage("applyDamage", Value(shot.damage));
        HitMarker(shot);
    }
    if (!shot.clownBleeds) clownRow();
    if (alive() && g->GetComponent<NVX_BreakableObjectSimple>()) {
        g->SendMessage("applyDamage", Value(shot.damage));
        HitMarker(shot);
    }
    if (shot.setsOffBarrels && alive() && g->GetComponent<NVX_ExplodingBarrel>()) {
        g->SendMessage("applyDamageExplosive", Value(shot.damage));
        HitMarker(shot);
    }
    if (alive() && g->CompareTag("Target")) {
        g->SendMessage("ApplyDamage", {}, SendOptions::RequireReceiver);
        HitMarker(shot);
        SurfaceMark(marks.Metal, hit);
    }
    // The body is checked separately from the object, since the two need not be destroyed
    // together.
    if (Rigidbody* body = hit.rigidbody; body && !body->IsDestroyed())
        body->AddForceAtPosition(direction * shot.force, hit.point);

    const std::string& tag = g->tag();
    // The tag adds its mark on top of the rows above: a barricade tagged "Wood" with health left
    // gets two wood marks. "Target" is not in this list, so its metal mark comes from its own row.
    const TemplateRef* mark = tag == "Concrete"         ? &marks.Concrete
                              : tag == "Wood"           ? &marks.Wood
                              : tag == "Metal"          ? &marks.Metal
                              : tag == "Dirt"           ? &marks.Dirt
                              : tag == "Untagged"       ? &marks.Untagged
                              : tag == "Water"          ? &marks.Water
                              : tag == "WaterContainer" ? &marks.WaterContainerHole
                                                        : nullptr;
    if (mark) SurfaceMark(*mark, hit);
}

// True means that something was hit, even if no row matched it.
bool Fire(Vec3 origin, Vec3 direction, Vec3 aimDirection, const Shot& shot) {
    RaycastHit hit;
    if (!Physics::Raycast(origin, direction, shot.range, shot.layerMask, hit)) return false;
    ApplyHitTable(hit, direction, aimDirection, shot);
    return true;
}

void EmitEffect(const TemplateRef& effect, const GameObject* at) {
    if (!effect || !at) return;
    EffectPool::Current().Show(effect, at->transform().position(), at->transform().rotation(),
                               EffectPool::LifetimeOf(*effect.get(), 0));
}

void AlertAllDueToSound() {
    for (ScaryClownAI* clown : FindObjectsOfType<ScaryClownAI>()) {
        clown->gameObject().SendMessage("Alert", {}, SendOptions::RequireReceiver);
        Log::Info("Alerting Sounds");
    }
}

// `triggerTime` holds the inaccuracy itself, and the steps are per call, not scaled by time. With
// a floor of 1.5, a cap of 5 and the default rates, firing while standing adds 0.2 and reaches the
// cap in 18 calls; firing while moving faster than 3 adds 0.7 and needs 5.
void StepInaccuracy(float& triggerTime, const FireWeapon_AccuracySettings& a, float speed, bool& isFiring, bool cooling) {
    if (speed > 3) triggerTime += a.inaccuracyDecreaseOverTime;
    if (isFiring) triggerTime += a.inaccuracyIncreaseOverTime;
    else if (speed < 3) triggerTime -= a.inaccuracyDecreaseOverTime;
    if (triggerTime >= a.maximumInaccuracy) triggerTime = a.maximumInaccuracy;
    // The floor is applied after the cap, so it wins if the two ever cross.
    if (triggerTime <= a.baseInaccuracy) triggerTime = a.baseInaccuracy;
    // Cleared after its use above, so a shot that sets the next fire time in the same frame still
    // adds one increase.
    if (cooling) isFiring = false;
}

// The speed is constant: a travel of 0.5 in 0.25 s is 2 units per second, or 0.04 per frame of
// 0.02 s. With less than a step left it lands on the target, which prevents overshooting. `travel`
// must point toward the target, since the distance check knows nothing of direction.
void MoveToward(Transform& t, Vec3 target, Vec3 travel, float aimSpeed, float dt) {
    const Vec3 p = t.localPosition();
    const float d = glm::length(target - p);
    const float speed = aimSpeed > 0 ? glm::length(travel) / aimSpeed : 1e30f;
    if (d < speed * dt || aimSpeed <= 0) t.SetLocalPosition(target);
    else t.SetLocalPosition(p + travel / aimSpeed * dt);
}

void ShowMeshes(GameObject& weapon, bool on) {
    for (MeshRenderer* r : weapon.GetComponentsInChildren<MeshRenderer>(true))
        if (!on || r->gameObject().name() != "muzzle_flash") r->SetEnabled(on);
}

// On a 1920 wide screen with a 32 wide texture and s = 9, the right arm starts at 985 and the left
// arm ends at 935, both 25 from the centre at 960. Without a horizontal texture the four
// rectangles have no size.
void DrawCrosshair(float inaccuracy, float adjust, const TextureRef& horizontal, const TextureRef& vertical) {
    const Texture* h = horizontal.get();
    const float w = h ? float(h->width) : 0, hh = h ? float(h->height) : 0;
    const float W = float(Screen::width), H = float(Screen::height);
    const float s = inaccuracy * adjust;
    GUI::DrawTexture(Rect{(w + W) * 0.5f + s, (H - hh) * 0.5f, w, hh}, horizontal);
    GUI::DrawTexture(Rect{(W - w) * 0.5f, (hh + H) * 0.5f + s, w, hh}, vertical);
    GUI::DrawTexture(Rect{(W - w) * 0.5f - s - w, (H - hh) * 0.5f, w, hh}, horizontal);
    GUI::DrawTexture(Rect{(W - w) * 0.5f, (H - hh) * 0.5f - s - hh, w, hh}, vertical);
}

// Starts from the pivot's present rotation, so kicks in quick succession add up.
void Kick(GameObject* pivot, float up, float sideways) {
    if (!pivot) return;
    Transform& t = pivot->transform();
    const Vec3 e = math::EulerAngles(t.localRotation());
    const float r = Random::Range(-sideways, sideways);
    t.SetLocalRotation(math::Euler(e - Vec3(up, r, 0)));
}

void ToggleAttachment(bool& inUse, const eng::RefList<eng::GameObject>& objects) {
    inUse = !inUse;
    for (auto& g : objects)
        if (eng::GameObject* o = g.get()) o->SetActive(inUse);
}

}  // namespace gunshot
