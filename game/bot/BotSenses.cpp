/*
 * Turns the state of the scene into what the bot may know: where it and the clown are, whether the
 * clown is a danger, what gun it holds and whether a goal's condition is met. Refresh must run
 * once a frame before anything else is asked, as most answers read the fields and handles it sets.
 * Named objects come through objects_, which is rebound on a new day and emptied on a new scene.
 * BotPlayer drives this, calling SceneChanged, then Refresh, and GoalStarts when a goal begins.
 */
#include "game/bot/BotSenses.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Text.h"
#include "game/daycycle/GamePlayController.h"
#include "game/enemy/ClownMusic.h"
#include "game/enemy/RayFindObjects.h"
#include "game/enemy/RayofSight.h"
#include "game/enemy/ScaryClownAI.h"
#include "game/inventory/NVX_Drawer.h"
#include "game/inventory/NVX_InteractObject.h"
#include "game/inventory/NVX_NormalDoor.h"
#include "game/inventory/NVX_PlayerHealth.h"
#include "game/inventory/NVX_RaycastManager.h"
#include "game/puzzles/DigitTextMesh.h"
#include "game/puzzles/FrameChanger.h"
#include "game/puzzles/JinAI.h"
#include "game/weapons/NVX_FireWeapon.h"
#include "game/weapons/NVX_PumpShotgun.h"
#include "game/weapons/NVX_WeaponsManager.h"

using namespace eng;

namespace {
// Brings an angle into -180 to 180: 350 becomes -10 and -190 becomes 170. One correction is
// enough, since fmod leaves less than a full turn and keeps the sign.
float Signed(float degrees) {
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180) degrees -= 360;
    if (degrees < -180) degrees += 360;
    return degrees;
}
// Seen within this distance when in view; heard (steps, breath, the saw) within the other.
constexpr float kSightRange = 16, kHearRange = 5;
// The clown's view is wide: a little wider here, it turns fast.
constexpr float kClownViewHalfAngle = 100;
// An object counts as within itself, since the walk up the parents starts at its own transform. A
// null object is within nothing.
bool Within(GameObject* o, GameObject* root) {
    for (Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == root) return true;
    return false;
}
// A clear line from `from` to `to`: nothing solid but what belongs to `a` or `b` between them.
bool Clear(Vec3 from, Vec3 to, GameObject* a, GameObject* b) {
    const Vec3 d = to - from;
    const float len = glm::length(d);
    // Points this close have no direction to cast along; dividing by the length would give an
    // invalid one.
    if (len < 1e-3f) return true;
    for (const RaycastHit& h : Physics::RaycastAll(from, d / len, len, ~layers::Bit(RayofSight::kIgnoredLayer))) {
        // The bodies at both ends are skipped. The first other hit decides, so this needs the hits
        // to come nearest first.
        if (!h.gameObject || Within(h.gameObject, a) || Within(h.gameObject, b)) continue;
        // A hit in the last 5 cm is taken as the surface at the end point. Over 4 m, a hit at 3.97
        // leaves the line clear and one at 3.9 blocks it.
        return h.distance >= len - 0.05f;
    }
    return true;
}
}  // namespace

void BotSenses::SceneChanged() {
    objects_.Clear();
    controller_ = nullptr;
    music_ = nullptr;
    controllerLookedFor_ = musicLookedFor_ = false;
    // Makes the next Refresh rebind even if the new scene is on the same day number as the old
    // one.
    boundDay_ = -1;
}

// Only names whose object is not held are affected, and the search itself waits for the next Get.
// Unused fields are empty names, for which Get makes no entry, so they pass without effect.
void BotSenses::GoalStarts(const BotGoalSpec& spec) {
    for (const std::string* name : {&spec.target, &spec.source, &spec.done.object, &spec.ready.object})
        objects_.LookAgain(*name);
}

GamePlayController* BotSenses::controller() const { return controller_.get(); }

void BotSenses::BindController() {
    // Looked for as the scene comes, and once more should it go; a menu has none.
    const bool lost = !controller_ && controller_.id() != 0;
    if (controller_ || (controllerLookedFor_ && !lost)) return;
    controllerLookedFor_ = true;
    Engine* e = Engine::CurrentOrNull();
    controller_ = e ? e->scene().FindObjectOfType<GamePlayController>() : nullptr;
}

void BotSenses::Refresh() {
    BindController();
    // Without a controller, day_ keeps its last value.
    if (GamePlayController* c = controller_.get()) day_ = c->CurrentDayCount;
    // A new day brings a new player and a new clown, and what they carry.
    if (day_ != boundDay_) {
        boundDay_ = day_;
        // Has to come before the lookups by name below, or they could answer from a search made
        // for the day before.
        objects_.Rebind();
        music_ = nullptr;
        musicLookedFor_ = false;
    }
    // The same rule as for the controller: one search a day, and another if the music found has
    // since gone.
    if (!music_ && (!musicLookedFor_ || music_.id() != 0)) {
        musicLookedFor_ = true;
        Engine* e = Engine::CurrentOrNull();
        music_ = e ? e->scene().FindObjectOfType<ClownMusic>() : nullptr;
    }

    GameObject* p = Object("Player");
    // An object of that name without health is no player; player_ is then null and BotPlayer keeps
    // its hands off.
    if (p && !p->GetComponent<NVX_PlayerHealth>()) p = nullptr;
    player_ = p;
    // Components are searched for only when the player's id changes, not every frame. The body
    // points kept here are what ClownCouldSee tests.
    if (p && p->id() != lastPlayer_) {
        lastPlayer_ = p->id();
        ray_ = p->GetComponentInChildren<NVX_RaycastManager>();
        eye_ = ray_ ? &ray_->gameObject() : nullptr;
        weapons_ = p->GetComponent<NVX_WeaponsManager>();
        body_.clear();
        if (auto* points = p->GetComponent<RayFindObjects>()) body_ = points->Objects;
    }
    if (!p) {
        ray_ = nullptr;
        eye_ = nullptr;
        weapons_ = nullptr;
    }

    // The clown: a brain that still walks (its body after death is no threat).
    GameObject* clown = Object("ClownEnemy");
    // A new day's clown stands where it was made (the origin) until its first frame puts it at
    // its start: it is not there for a player yet.
    if (auto* brain = clown ? clown->GetComponent<ScaryClownAI>() : nullptr; brain && !brain->started()) clown = nullptr;
    clown_ = clown;
    // Cleared first, so without a clown or a player all five flags stay false and the distance
    // stays out of every range.
    threat_ = seen_ = hunting_ = striking_ = dangerous_ = false;
    clownDistance_ = 1e9f;
    if ((clown ? clown->id() : 0) != clownFor_) {
        clownFor_ = clown ? clown->id() : 0;
        Transform* e = clown ? clown->transform().Find("Neck/Eye") : nullptr;
        // Without a "Neck/Eye" child the clown's own object stands in as the eye.
        clownEye_ = e ? e->gameObject() : clown;
    }
    if (clown && p) {
        clownDistance_ = math::Distance(clown->transform().position(), feet());
        auto* brain = clown->GetComponent<ScaryClownAI>();
        // The music turns to the chase when it hunts; without music the bot trusts its eyes.
        bool hunting = brain != nullptr;
        if (ClownMusic* music = music_.get(); music && music->gameObject().activeInHierarchy())
            hunting = hunting && music->state() != ClownMusic::State::Explore;
        // A clown on its errand walks past: the house shows it harmless then.
        if (GameObject* harmless = Object("Harmless")) hunting = hunting && !harmless->activeInHierarchy();
        bool seen = false;
        if (clownDistance_ < kSightRange) {
            const Vec3 at = clown->transform().position(), side = clown->transform().right() * 0.3f;
            // Four points on the clown: head height, chest, and both sides 0.3 off the middle. One
            // clear line is enough, so a clown half behind a door frame is still seen. Past
            // kSightRange no ray is cast.
            for (Vec3 q : {at + Vec3(0, 1.65f, 0), at + Vec3(0, 1.1f, 0), at + Vec3(0, 1.3f, 0) + side,
                           at + Vec3(0, 1.3f, 0) - side})
                if (Clear(eyePosition(), q, p, clown)) seen = true;
        }
        // A hunting clown 4 m away behind a wall is a threat because it is heard; at 10 m it must
        // be seen; at 20 m it is none.
        threat_ = hunting && (seen || clownDistance_ < kHearRange);
        seen_ = seen;
        hunting_ = hunting;
        // An active clown object without its brain is read as a strike in progress; BotPlayer's
        // NoteStrike logs from this flag.
        striking_ = brain == nullptr;
        // On its errands the house says so: "harmless", then the train's count.
        bool errand = false;
        for (const char* notice : {"Harmless", "TrainCounter"})
            if (GameObject* g = Object(notice)) errand = errand || g->activeInHierarchy();
        // Wider than threat_: neither distance, sight nor music matters, only a living brain and
        // no errand notice.
        dangerous_ = brain && !errand;
    }

    armedSlot_ = loaded_ = spare_ = capacity_ = 0;
    if (NVX_WeaponsManager* w = weapons_.get()) {
        // The lowest of slots 1 to 3 that holds a gun wins, and armedSlot_ at 0 means there is
        // none. For an NVX_FireWeapon capacity_ stays 0 and spare_ holds its magazines, where the
        // pump shotgun gives its ammoLeft.
        for (int n = 1; n <= 3 && !armedSlot_; ++n) {
            GameObject* slot = w->SlotObject(n);
            if (!slot) continue;
            if (auto* s = slot->GetComponent<NVX_PumpShotgun>()) {
                armedSlot_ = n;
                loaded_ = s->currentAmmo;
                spare_ = s->ammoLeft;
                capacity_ = s->magSize;
            } else if (auto* f = slot->GetComponent<NVX_FireWeapon>()) {
                armedSlot_ = n;
                loaded_ = f->bulletsLeft;
                spare_ = f->magazines;
            }
        }
    }
}

// Without a player this is the origin, which looks like a real place, so callers should check
// player() first.
Vec3 BotSenses::feet() const {
    GameObject* p = player_.get();
    return p ? p->transform().position() : Vec3(0);
}

Vec3 BotSenses::eyePosition() const {
    GameObject* e = eye_.get();
    // With no eye bound, a point 0.7 above the player's position is used.
    return e ? e->transform().position() : feet() + Vec3(0, 0.7f, 0);
}

float BotSenses::yaw() const {
    GameObject* p = player_.get();
    return p ? Signed(p->transform().eulerAngles().y) : 0;
}

float BotSenses::pitch() const {
    GameObject* e = eye_.get();
    if (!e) return 0;
    const Vec3 f = e->transform().forward();
    // Looking down is positive: a forward y of -0.5 gives 30 degrees. The clamp matters because
    // rounding can push y just past 1, where asin has no value.
    return -std::asin(math::Clamp(f.y, -1.0f, 1.0f)) * math::kRad2Deg;
}

float BotSenses::health() const {
    GameObject* p = player_.get();
    auto* h = p ? p->GetComponent<NVX_PlayerHealth>() : nullptr;
    return h ? h->Health : 0;
}

GameObject* BotSenses::aimedAt() const {
    NVX_RaycastManager* r = ray_.get();
    // The ray's last object counts only while the shared flag is set.
    if (!r || !NVX_RaycastManager::raycastingObj) return nullptr;
    NVX_InteractObject* o = r->raycastedObject.get();
    return o ? &o->gameObject() : nullptr;
}

// Prefers the middle of a collider to the pivot, which may lie at an edge or outside the shape.
// The object's own collider goes before a child's, and the pivot is the last resort.
Vec3 BotSenses::AimPoint(GameObject* g) {
    if (!g) return Vec3(0);
    if (auto* c = g->GetComponent<Collider>()) return c->bounds().center;
    if (auto* c = g->GetComponentInChildren<Collider>()) return c->bounds().center;
    return g->transform().position();
}

// Answers for the player moved by `offset`, so that a spot can be judged before going there; a
// zero offset asks about where he stands.
bool BotSenses::ClownCouldSee(Vec3 offset) const {
    GameObject* clown = clown_.get();
    GameObject* p = player_.get();
    if (!clown || !p) return false;
    const Vec3 eye = clownEye_ ? clownEye_->transform().position() : clown->transform().position() + Vec3(0, 1.7f, 0);
    const Vec3 to = p->transform().position() + offset - clown->transform().position();
    // Height is left out of the angle, so a player above or below the clown is judged by direction
    // alone. At 90 degrees to the side he is still in view, at 120 he is not.
    if (math::Angle(Vec3(to.x, 0, to.z), clown->transform().forward()) > kClownViewHalfAngle) return false;
    // One visible body point is enough. With no points recorded the answer is false.
    for (auto& point : body_) {
        GameObject* g = point.get();
        if (g && Clear(eye, g->transform().position() + offset, p, clown)) return true;
    }
    return false;
}

bool BotSenses::InSight(GameObject* g, float maxDistance) const {
    if (!g || !player_) return false;
    const Vec3 from = eyePosition();
    Vec3 to = AimPoint(g);
    // The clown is aimed at 1.3 above its base instead of at its collider's centre.
    if (g->GetComponent<ScaryClownAI>()) to = g->transform().position() + Vec3(0, 1.3f, 0);
    const Vec3 d = to - from;
    const float len = glm::length(d);
    if (len < 1e-3f) return true;
    if (len > maxDistance) return false;
    auto within = [](GameObject* o, GameObject* root) {
        for (Transform* t = &o->transform(); t; t = t->parent())
            if (t->gameObject() == root) return true;
        return false;
    };
    for (const RaycastHit& h : Physics::RaycastAll(from, d / len, len)) {
        if (!h.gameObject) continue;
        if (within(h.gameObject, player_.get())) continue;   // his own body hides nothing
        // The first hit that is not the player decides: it must be `g` or a part of it. Unlike
        // Clear there is no tolerance at the far end, and no layer is left out.
        return within(h.gameObject, g);
    }
    // Nothing was hit at all, as with a target that has no collider, so nothing hides it.
    return true;
}

// The object's own text goes before a child's, and at each level DigitTextMesh before Text. An
// empty result can mean either no text component or a blank one.
std::string BotSenses::TextOf(GameObject* g) {
    if (!g) return "";
    if (auto* d = g->GetComponent<DigitTextMesh>()) return d->text;
    if (auto* t = g->GetComponent<Text>()) return t->text;
    if (auto* d = g->GetComponentInChildren<DigitTextMesh>()) return d->text;
    if (auto* t = g->GetComponentInChildren<Text>()) return t->text;
    return "";
}

bool BotSenses::Check(const BotCondition& c) const {
    switch (c.check) {
        // A goal that names no `ready` condition can therefore start at once.
        case BotCheck::None: return true;
        case BotCheck::Exists: return Object(c.object) != nullptr;
        // Object gives null for what is switched off or was never there, too, so Missing does not
        // prove that something was taken.
        case BotCheck::Missing: return Object(c.object) == nullptr;
        case BotCheck::DoorOpen: {
            GameObject* g = Object(c.object);
            // A door that cannot be found is neither open nor unlocked, so the goal stays undone.
            if (!g) return false;
            if (auto* d = g->GetComponent<NVX_NormalDoor>()) return DoorStandsOpen(*d);
            if (auto* d = g->GetComponent<NVX_Drawer>()) return d->isOpen;
            return false;
        }
        case BotCheck::DoorUnlocked: {
            GameObject* g = Object(c.object);
            if (!g) return false;
            if (auto* d = g->GetComponent<NVX_NormalDoor>()) return d->TypeOfSafe == SafeMode::Open;
            if (auto* d = g->GetComponent<NVX_Drawer>()) return d->TypeOfSafe == SafeMode::Open;
            return false;
        }
        case BotCheck::FrameCorrect: {
            GameObject* g = Object(c.object);
            auto* f = g ? g->GetComponent<FrameChanger>() : nullptr;
            // The right index must name a real entry; a frame with none set, or one past the list,
            // is never correct.
            if (!f || f->CorrectFigureIndex < 0 || size_t(f->CorrectFigureIndex) >= f->Frames.size()) return false;
            GameObject* shown = PictureShown(*f);
            return shown && shown == f->Frames[size_t(f->CorrectFigureIndex)].get();
        }
        case BotCheck::CaptiveFree: {
            GameObject* g = Object(c.object);
            return g && g->GetComponent<JinAI>() && CaptiveUp(g);
        }
    }
    return false;
}

bool BotSenses::SameRotation(Quat a, Quat b) {
    // A quaternion and its negative are the same rotation: (0, 0, 0, 1) and (0, 0, 0, -1) have a
    // dot product of -1, so one is flipped before the parts are compared. Without this a fully
    // open door could read as shut.
    if (glm::dot(a, b) < 0) b = -b;
    for (int k = 0; k < 4; ++k)
        if (std::abs(a[k] - b[k]) > 1e-5f) return false;
    return true;
}

bool BotSenses::DoorStandsOpen(const NVX_NormalDoor& door) {
    // Its swing ends exactly at the open angle; a frame before, a door of any width is still
    // further off than the tolerance.
    return SameRotation(door.transform().localRotation(), math::Euler(door.openRotation));
}

// The picture nearest to the frame's InPosition, in local space. There is no limit on the
// distance, so one is named even while the pictures move; null comes back only when no picture is
// left, and on a tie the earlier one wins.
GameObject* BotSenses::PictureShown(const FrameChanger& frame) {
    GameObject* shown = nullptr;
    float nearest = 1e9f;
    for (const Ref<GameObject>& p : frame.Frames)
        if (GameObject* g = p.get()) {
            const float d = glm::length(g->transform().localPosition() - frame.InPosition);
            if (d < nearest) {
                nearest = d;
                shown = g;
            }
        }
    return shown;
}

// Judged by the animation state, so he counts as free only while he talks or runs.
bool BotSenses::CaptiveUp(GameObject* captive) {
    Animator* a = captive ? captive->GetComponent<Animator>() : nullptr;
    return a && (a->IsInState("Talking") || a->IsInState("Running"));
}

bool BotSenses::gunInHand() const {
    NVX_WeaponsManager* w = weapons_.get();
    // Slot 0 means no gun, so it is ruled out before the comparison; during a switch the gun does
    // not count as in hand yet.
    return w && armedSlot_ && w->activeItemSlot == armedSlot_ && !w->switching;
}

bool BotSenses::reloading() const {
    NVX_WeaponsManager* w = weapons_.get();
    return w && w->reloadingGun;
}

// BotPlayer compares these words with its own, so change both together. The completion screen wins
// if both are on.
std::string BotSenses::EndScreen() const {
    if (Object("GameCompleteScreen")) return "completion screen";
    if (Object("GameFailScreen")) return "failure screen";
    return "";
}
