/*
 * Judges once a frame whether the clown sees the player and tells the brain what follows. A
 * sighting needs angle, distance and a free ray together; it starts the alert and the pursuit, and
 * at close range the kill. Distance alone, seen or not, stops the saw and sets the agent's
 * stopping distance. The results stay in public flags, and since this runs in LateUpdate, the
 * brain's Update reads those of the frame before.
 */
#include "game/enemy/RayofSight.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Engine.h"
#include "game/enemy/RayFindObjects.h"
#include "game/enemy/ScaryClownAI.h"

using namespace eng;

void RayofSight::GetPlayer() { Player = Find("Player"); }

void RayofSight::OnEnable() { GetPlayer(); }

void RayofSight::Start() {
    ClownAI = GetComponent<ScaryClownAI>();
    if (!Player) GetPlayer();   // a player loaded after the clown
}

bool RayofSight::TestRay() {
    ScaryClownAI* ai = ClownAI.get();
    if (ai && ai->isInGhostMode) return false;
    GameObject* player = Player.get();
    GameObject* eye = Eye.get();
    if (!player || !eye) return false;
    auto* points = player->GetComponent<RayFindObjects>();
    if (!points) return false;
    const Vec3 from = eye->transform().position();
    for (auto& p : points->Objects) {
        GameObject* point = p.get();
        if (!point) continue;
        const Vec3 dir = point->transform().position() - from;
        // A point at the eye itself gives the ray no direction.
        if (glm::dot(dir, dir) < 1e-12f) continue;
        RaycastHit hit;
        // The first thing hit must carry the Player tag; a wall in front rules out this point
        // only, and the next one is tried.
        if (Physics::Raycast(from, dir, InSightDistance, ~layers::Bit(kIgnoredLayer), hit) && hit.gameObject &&
            hit.gameObject->CompareTag("Player"))
            return true;
    }
    return false;
}

void RayofSight::LateUpdate() {
    // The player is bound on enabling, at the start and on every new day's "GetPlayer".
    ScaryClownAI* ai = ClownAI.get();
    GameObject* player = Player.get();
    if (!ai || !player) return;

    // On an errand the sight is suspended and every flag keeps its last value.
    if (!ai->isAllowedPlayerFollowAttack) {
        if (ai->isLookingAtTarget()) ai->StopLookingAtTarget();
        return;
    }

    const Vec3 here = transform().position();
    const Vec3 there = player->transform().position();
    angle = math::Angle(there - here, transform().forward());
    isInAngleRange = angle <= InSightAngle;
    distance = math::Distance(here, there);
    isInDistanceRange = distance <= InSightDistance;
    isInRay = TestRay();

    if (isInAngleRange && isInDistanceRange && isInRay) {
        isInSight = true;
        // Tested before StartFollowPlayer, which sets the flag read here, so a pursuit that sets
        // it now is sounded in the next frame with a sighting.
        ai->TestPlaySightAlertSound();
        ai->StartFollowPlayer();
        if (distance < AttackDistance) {
            isInAttackSight = true;
            ai->SetFinalAttack();   // also destroys this sight
            // The brain is marked for removal by now, so nothing more may be asked of it.
            return;
        }
    } else {
        isInSight = false;
    }
    isInAttackSight = false;

    // With the default 10, a saw started in sight keeps running at 8 m behind a wall and stops at
    // 10 m; starting it takes a sighting.
    if (distance >= InitiateAttackDistance) {
        ai->StopInitialteFinalAttack();
        isInInitiateAttackDistance = false;
    } else {
        isInInitiateAttackDistance = true;
        if (isInSight) ai->InitialteFinalAttack();
    }

    if (!ai->isInGhostMode) {
        // During an alert the head lets go of the player when he leaves the view cone and takes
        // him up again when he returns, even if a wall hides him.
        if (!isInAngleRange && ai->isInHighAlertZone && ai->isLookingAtTarget()) ai->StopLookingAtTarget();
        else if (isInAngleRange && ai->isInHighAlertZone && !ai->isLookingAtTarget()) ai->StartLookingAtTarget();
    }

    // Has to come after StartFollowPlayer, which sets its own stopping distance on each sighting.
    if (isInInitiateAttackDistance)
        if (NavAgent* agent = ai->Agent.get()) agent->stoppingDistance = StoppingDistanceWhenInRay;
}

ENG_REGISTER(RayofSight)
void RayofSight::Bind(ClassBuilder<RayofSight>& c) {
    c.field("angle", &RayofSight::angle)
        .field("distance", &RayofSight::distance)
        .field("AttackDistance", &RayofSight::AttackDistance)
        .field("Player", &RayofSight::Player)
        .field("InSightAngle", &RayofSight::InSightAngle)
        .field("InSightDistance", &RayofSight::InSightDistance)
        .field("Eye", &RayofSight::Eye)
        .field("isInAngleRange", &RayofSight::isInAngleRange)
        .field("isInDistanceRange", &RayofSight::isInDistanceRange)
        .field("isInRay", &RayofSight::isInRay)
        .field("isInSight", &RayofSight::isInSight)
        .field("isInAttackSight", &RayofSight::isInAttackSight)
        .field("InitiateAttackDistance", &RayofSight::InitiateAttackDistance)
        .field("StoppingDistanceWhenInRay", &RayofSight::StoppingDistanceWhenInRay)
        .field("ClownAI", &RayofSight::ClownAI)
        .field("isInInitiateAttackDistance", &RayofSight::isInInitiateAttackDistance)
        .op("GetPlayer", &RayofSight::GetPlayer)
        .op("TestRay", &RayofSight::TestRay);
}
