#include "game/bot/BotCombat.h"

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/bot/BotMotor.h"
#include "game/bot/BotSenses.h"

using namespace eng;

namespace {
double Now() { return Time::time; }
float Flat(Vec3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }
// The saw kills what the clown sees within 5 m. Fired at within this (the pellets spread:
// closer hits with more of them); backed away from within the next; a step that would show
// the bot to it closer than the third is not taken; heard this near, the bot stays wary.
constexpr float kFireRange = 14, kBackOff = 10, kPeek = 8, kKeepOff = 7.5f, kWary = 11;
constexpr float kReach = 5.5f;   // the saw's, and a little more
constexpr float kStepAhead = 0.9f;   // metres: the step looked ahead, about a quarter second run
// A hiding place is looked for this far off by the clown's way, on the floors a storey over and
// under the bot too; the place the clown last saw the bot is where it looks for some seconds.
constexpr float kFarEnough = 30, kStorey = 3.2f;
constexpr double kSought = 12;
const char* DrawButton(int slot) { return slot == 2 ? "DrawSlot2" : slot == 3 ? "DrawSlot3" : "DrawSlot1"; }
}  // namespace

bool BotCombat::armed() const {
    return senses_.armedSlot() && (senses_.shellsLoaded() > 0 || senses_.shellsSpare() > 0);
}

void BotCombat::Forget() {
    hiding_ = false;
    holdUntil_ = -1e9;
    heading_ = Vec3(0);
    seenTime_ = -1e9;
    lastFeet_ = senses_.feet();
}

// How far the clown has to walk to the bot: a clown behind a wall is far by its way round.
float BotCombat::WayToClown() {
    GameObject* clown = senses_.clown();
    const Vec3 at = clown->transform().position(), here = senses_.feet();
    if (Now() - wayAt_ < 0.25 && glm::length(at - wayFrom_) < 0.5f && glm::length(here - wayTo_) < 0.5f) return way_;
    wayAt_ = Now();
    wayFrom_ = at;
    wayTo_ = here;
    std::vector<Vec3> path;
    way_ = senses_.clownDistance();
    wayOut_ = here - at;
    if (BotMotor::NavPath(here, at, path)) {
        float len = 0;
        for (size_t k = 1; k < path.size(); ++k) len += glm::length(path[k] - path[k - 1]);
        way_ = std::max(way_, len);
        if (path.size() >= 2) wayOut_ = path[path.size() - 2] - path.back();
    }
    wayOut_.y = 0;
    return way_;
}

// The clown walks the bot's way: its pace along the first stretch of its way to the bot.
bool BotCombat::Coming() const {
    if (Flat(wayOut_) < 1e-3f) return true;
    return glm::dot(clownVelocity_, glm::normalize(wayOut_)) > 0.3f;
}

bool BotCombat::Act() {
    doing_ = "";
    GameObject* clown = senses_.clown();
    const Vec3 here = senses_.feet();
    Vec3 moved = here - lastFeet_;
    moved.y = 0;
    lastFeet_ = here;
    // Where the clown goes (heard and seen as it walks): a hiding place on its way is none.
    if (clown) {
        const Vec3 at = clown->transform().position();
        if (clown->id() == clownId_ && Time::deltaTime > 0) {
            Vec3 v = (at - lastClown_) / float(Time::deltaTime);
            v.y = 0;
            if (glm::length(v) < 15) clownVelocity_ = glm::mix(clownVelocity_, v, 0.1f);
        } else {
            clownVelocity_ = Vec3(0);
        }
        clownId_ = clown->id();
        lastClown_ = at;
    }
    if (Flat(moved) > 0.01f && Flat(moved) < 1) heading_ = glm::normalize(moved);
    if (!senses_.player() || !clown || !senses_.clownDangerous()) {
        hiding_ = false;
        return false;
    }
    const float d = senses_.clownDistance();
    const bool seen = senses_.clownSeen(), seesMe = senses_.ClownCouldSee(Vec3(0));
    if (seesMe) {
        seenAt_ = here;
        seenTime_ = Now();
    }
    const float way = d < kWary ? WayToClown() : d;
    if (armed()) {
        if ((seen || seesMe) && d <= kFireRange) return Fight();
    } else if (seesMe) {
        calmSince_ = Now();
        return Hide();
    }
    // Out of its view but close by its way: off before it comes round the corner. Unarmed, only
    // from a clown that comes its way (hunting, or walking toward it): one that walks off on its
    // rounds or stands looking elsewhere is passed, or the bot loses the moment it has waited for.
    if (way < kKeepOff && (armed() || senses_.clownHunting() || Coming())) {
        calmSince_ = Now();
        return armed() ? Hold() : Hide();
    }
    // Armed, a step that would show the bot to the clown close by is not taken; unarmed, none
    // that would show it at all: seen from afar the clown comes at a run (from beyond its flash
    // reach, at once), and there is nothing to meet it with. It waits for the clown to pass.
    if (d < kWary || !armed()) {
        const Vec3 step = heading_ * kStepAhead;
        const bool intoView = glm::length(heading_) > 0.5f &&
                              (!armed() || Flat(here + step - clown->transform().position()) < kPeek) &&
                              senses_.ClownCouldSee(step);
        if (intoView) holdUntil_ = Now() + 0.75;
        if (Now() < holdUntil_) return Hold();
        if (armed() && d < kWary && way < kWary) return Stalk();
    }
    // Out of the hunt for a moment: a hiding bot stays a little longer.
    if (hiding_ && Now() - calmSince_ < 3) {
        doing_ = "hiding";
        motor_.Run(true);
        motor_.WalkTo(hideAt_, 0.4f);
        return true;
    }
    hiding_ = false;
    return false;
}

// One press of the slot's key draws; a second one while it comes up would put it away again.
void BotCombat::Draw() {
    if (senses_.gunInHand() || Now() - lastDraw_ < 2) return;
    motor_.Tap(DrawButton(senses_.armedSlot()));
    lastDraw_ = Now();
}

void BotCombat::Carry() {
    if (!senses_.player() || !armed() || senses_.reloading()) return;
    Draw();
    // A tube not full is filled while nothing comes.
    if (senses_.gunInHand() && senses_.shellsLoaded() < senses_.shellsCapacity() && senses_.shellsSpare() > 0 &&
        senses_.clownDistance() > kWary + 4 && Now() - lastReload_ > 2) {
        motor_.Tap("WeaponReload");
        lastReload_ = Now();
    }
}

bool BotCombat::Fight() {
    doing_ = "fighting";
    hiding_ = false;
    GameObject* clown = senses_.clown();
    const Vec3 chest = clown->transform().position() + Vec3(0, 1.1f, 0);
    const float off = motor_.Look(chest);
    // Back off while it closes in, firing as the sights come on it (each hit stops it a moment).
    if (senses_.clownDistance() < kBackOff) motor_.Move(senses_.feet() - clown->transform().position());
    if (!senses_.gunInHand()) {
        Draw();
        return true;
    }
    if (senses_.reloading()) return true;
    if (senses_.shellsLoaded() == 0) {
        if (Now() - lastReload_ > 1) {
            motor_.Tap("WeaponReload");
            lastReload_ = Now();
        }
        return true;
    }
    if (off < 3 && Now() - lastShot_ > 0.3) {
        motor_.Tap("WeaponShoot");
        lastShot_ = Now();
        ++shots_;
    }
    return true;
}

// The next step would show the bot to the clown close by: it stands, gun up, facing the way
// the clown would come (the first corner of the way to it), until the clown has moved on.
bool BotCombat::Hold() {
    doing_ = "holding";
    hiding_ = false;
    GameObject* clown = senses_.clown();
    const Vec3 at = clown->transform().position(), here = senses_.feet();
    Vec3 watch = at;
    std::vector<Vec3> path;
    if (BotMotor::NavPath(here, at, path) && path.size() > 2) watch = path[1];
    motor_.Look(watch + Vec3(0, 1.1f, 0));
    if (armed()) Draw();
    // It would come into view there: far enough from it that the first shot comes before the saw.
    // Unarmed it stands still out of view (backing off would turn its steps from the way it must
    // go, and the next step forward would show it again); a clown that comes near sends it off.
    Vec3 away = here - watch;
    away.y = 0;
    if (armed() && Flat(away) < kKeepOff && Flat(away) > 1e-3f) motor_.Move(glm::normalize(away));
    return true;
}

// Heard near and out of view, an armed bot goes after it: it comes into view farther than the
// saw reaches (a step that would show it closer is held before), and then it is shot.
bool BotCombat::Stalk() {
    doing_ = "stalking";
    hiding_ = false;
    Draw();
    if (motor_.WalkTo(senses_.clown()->transform().position(), kKeepOff) != BotMotor::Walk::Walking) return Hold();
    return true;
}

bool BotCombat::Engage() {
    GameObject* clown = senses_.clown();
    if (!clown || !armed() || senses_.clownDistance() > kFireRange || !senses_.clownSeen()) return false;
    return Fight();
}

bool BotCombat::Hide() {
    doing_ = "hiding";
    GameObject* clown = senses_.clown();
    const Vec3 from = clown->transform().position();
    const Vec3 here = senses_.feet();
    if (!hiding_ || Now() - hideChosen_ > 2) {
        // The reachable place, in rings around the bot and on the floors over and under it, that
        // is farthest from the clown by the way it must walk and out of its sight; on the way the
        // bot must not walk past the clown, and it must not be in view of where the clown goes
        // to look for it (where it last could see the bot): the clown stands there and looks
        // round, and a corner in sight of that place is a trap (the stairwell's south end was).
        float best = -1e9f;
        Vec3 pick = here;
        const Vec3 eye = from + Vec3(0, 1.6f, 0);
        const bool sought = Now() - seenTime_ < kSought;
        const Vec3 lookout = seenAt_ + Vec3(0, 0.7f, 0);
        // In the clown's view there (or on the way) within the saw's reach.
        auto exposed = [&](Vec3 p) {
            return Flat(p - from) < kReach && !Physics::Linecast(eye, p + Vec3(0, 1.5f, 0));
        };
        for (float dy : {0.0f, kStorey, -kStorey}) {
            for (float r : {0.0f, 3.0f, 5.0f, 8.0f, 12.0f}) {
                if (dy != 0 && r < 5) continue;   // another floor is some way off
                for (int k = 0; k < (r > 0 ? 12 : 1); ++k) {
                    const float a = float(k) * 6.2831853f / 12;
                    Vec3 p;
                    if (!BotMotor::OnMesh(here + Vec3(std::sin(a) * r, dy - 0.9f, std::cos(a) * r), p, 1.5f)) continue;
                    std::vector<Vec3> path;
                    if ((r > 0 || dy != 0) && !BotMotor::NavPath(here, p, path)) continue;
                    float run = 0;
                    // Every metre of the way is looked at: one past the clown's eyes is no way.
                    bool past = false;
                    for (size_t c = 1; c < path.size(); ++c) {
                        const float len = glm::length(path[c] - path[c - 1]);
                        run += len;
                        for (float t = 0; t <= len && !past; t += 1)
                            past = exposed(path[c - 1] + (path[c] - path[c - 1]) * (t / std::max(len, 1e-3f)));
                    }
                    // Far by the clown's own way (through the doorways, round the stairs).
                    float away = glm::length(p - from);
                    std::vector<Vec3> its;
                    if (BotMotor::NavPath(p + Vec3(0, 0.9f, 0), from, its)) {
                        float len = 0;
                        for (size_t c = 1; c < its.size(); ++c) len += glm::length(its[c] - its[c - 1]);
                        away = std::max(away, len);
                    }
                    float score = std::min(away, kFarEnough) - 0.3f * run;
                    const float pace = glm::length(clownVelocity_);
                    if (pace > 0.5f && Flat(p - from) > 0.1f &&
                        glm::dot(glm::normalize(Vec3(p.x - from.x, 0, p.z - from.z)), clownVelocity_ / pace) > 0.5f)
                        score -= 8;   // where it walks to
                    if (past) score -= 30;
                    if (Physics::Linecast(eye, p + Vec3(0, 1.5f, 0))) score += 4;   // a wall between them
                    if (sought && glm::length(p - seenAt_) < kFarEnough && !Physics::Linecast(lookout + Vec3(0, 0.9f, 0), p + Vec3(0, 1.2f, 0)))
                        score -= 12;   // in sight of where it will look
                    if (score > best) {
                        best = score;
                        pick = p;
                    }
                }
            }
        }
        if (Now() - lastHid_ > 3) {   // a new spell, not the same one taken up again
            ++hides_;
            Log::Info("Bot: keeping off the clown ({:.1f} m); to ({:.1f}, {:.1f}, {:.1f})", senses_.clownDistance(),
                      pick.x, pick.y, pick.z);
        }
        hiding_ = true;
        hideAt_ = pick;
        hideChosen_ = Now();
    }
    lastHid_ = Now();
    motor_.Run(true);
    if (motor_.WalkTo(hideAt_, 0.4f) == BotMotor::Walk::Arrived) motor_.Look(from + Vec3(0, 1.2f, 0));
    return true;
}
