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
constexpr float kFireRange = 11;    // the pellets spread: closer hits with more of them
const char* DrawButton(int slot) { return slot == 2 ? "DrawSlot2" : slot == 3 ? "DrawSlot3" : "DrawSlot1"; }
}  // namespace

bool BotCombat::Act() {
    if (!senses_.player() || !senses_.clown()) {
        hiding_ = false;
        return false;
    }
    if (!senses_.clownThreat()) {
        // Out of the hunt for a moment: a hiding bot stays a little longer.
        if (hiding_ && Now() - calmSince_ < 3) {
            motor_.WalkTo(hideAt_, 0.4f);
            return true;
        }
        hiding_ = false;
        return false;
    }
    calmSince_ = Now();
    const bool armed = senses_.armedSlot() && (senses_.shellsLoaded() > 0 || senses_.shellsSpare() > 0);
    if (armed && Fight()) return true;
    return Hide();
}

// One press of the slot's key draws; a second one while it comes up would put it away again.
void BotCombat::Draw() {
    if (senses_.gunInHand() || Now() - lastDraw_ < 2) return;
    motor_.Tap(DrawButton(senses_.armedSlot()));
    lastDraw_ = Now();
}

void BotCombat::Carry() {
    if (!senses_.player() || !senses_.armedSlot() || senses_.shellsLoaded() + senses_.shellsSpare() == 0) return;
    if (!senses_.reloading()) Draw();
}

bool BotCombat::Fight() {
    hiding_ = false;
    GameObject* clown = senses_.clown();
    const Vec3 chest = clown->transform().position() + Vec3(0, 1.1f, 0);
    if (senses_.clownDistance() > kFireRange || !senses_.InSight(clown, kFireRange)) {
        // It comes: meet it where it can be seen, gun ready.
        Draw();
        motor_.Look(chest);
        return true;
    }
    const float off = motor_.Look(chest);
    if (!senses_.gunInHand()) {
        Draw();
        return true;
    }
    if (senses_.reloading()) return true;
    if (senses_.shellsLoaded() == 0) {
        motor_.Tap("WeaponReload");
        return true;
    }
    // Back off while it closes in (its saw reaches far), firing as the sights come on it.
    if (senses_.clownDistance() < 9) {
        motor_.Move(senses_.feet() - clown->transform().position());
        motor_.Run(true);
    }
    if (off < 3 && Now() - lastShot_ > 0.3) {
        motor_.Tap("WeaponShoot");
        lastShot_ = Now();
        ++shots_;
    }
    return true;
}

bool BotCombat::Engage() {
    GameObject* clown = senses_.clown();
    if (!clown || !senses_.armedSlot() || senses_.clownDistance() > kFireRange || !senses_.InSight(clown, kFireRange))
        return false;
    return Fight();
}

bool BotCombat::Hide() {
    GameObject* clown = senses_.clown();
    const Vec3 from = clown->transform().position();
    const Vec3 here = senses_.feet();
    if (!hiding_ || Now() - hideChosen_ > 4) {
        // The reachable place, in rings around the bot, that is farthest from the clown and
        // out of its sight; on the way it must not walk past the clown.
        float best = -1e9f;
        Vec3 pick = here;
        for (float r : {3.0f, 5.0f, 8.0f}) {
            for (int k = 0; k < 12; ++k) {
                const float a = float(k) * 6.2831853f / 12;
                Vec3 p;
                if (!BotMotor::OnMesh(here + Vec3(std::sin(a) * r, -0.9f, std::cos(a) * r), p, 1.5f)) continue;
                std::vector<Vec3> path;
                if (!BotMotor::NavPath(here, p, path)) continue;
                float nearest = 1e9f;
                for (const Vec3& c : path) nearest = std::min(nearest, glm::length(c - from));
                float score = glm::length(p - from) - 0.3f * r;
                if (nearest < 2.0f) score -= 10;
                const Vec3 eye = from + Vec3(0, 1.6f, 0), to = p + Vec3(0, 1.5f, 0);
                if (Physics::Linecast(eye, to)) score += 4;   // a wall between them
                if (score > best) {
                    best = score;
                    pick = p;
                }
            }
        }
        if (!hiding_) {
            ++hides_;
            Log::Info("Bot: the clown hunts; hiding at ({:.1f}, {:.1f}, {:.1f})", pick.x, pick.y, pick.z);
        }
        hiding_ = true;
        hideAt_ = pick;
        hideChosen_ = Now();
    }
    motor_.Run(true);
    if (motor_.WalkTo(hideAt_, 0.4f) == BotMotor::Walk::Arrived) motor_.Look(from + Vec3(0, 1.2f, 0));
    return true;
}
