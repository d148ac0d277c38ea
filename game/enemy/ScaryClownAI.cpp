/*
 * Steers the clown toward one goal at a time: Update moves it there and handles the arrival, while
 * sightings, rounds and story errands replace the goal. Reaching the player's last known place
 * without a strike leads to a search, and after that to a start point. An errand uses the same
 * goal fields but shuts out pursuit and rounds until GetBackToNormalToFollowAttack. MoveToGO says
 * what the goal is, MoveToDestination is its position copied when it was set, so a goal that moves
 * must be set again. Waits are scheduled by method name, and a pending GetBackToFarthestStartPoint
 * marks both the idle wait and the search.
 */
#include "game/enemy/ScaryClownAI.h"

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Engine.h"
#include "game/daycycle/GamePlayController.h"
#include "game/enemy/DoorAI.h"
#include "game/inventory/NVX_InventoryItem.h"

using namespace eng;

namespace {

GamePlayController* Controller() { return FindObjectOfType<GamePlayController>(); }

}  // namespace

// ---- start-up and binding --------------------------------------------------------------

void ScaryClownAI::GetPlayer() { Player = Find("Player"); }

// The player may not be loaded yet; Start and StartFollowPlayer look again.
void ScaryClownAI::OnEnable() { GetPlayer(); }

void ScaryClownAI::Start() {
    GamePlayController* controller = Controller();
    // The health left by the last clown is taken over here and handed back in OnDestroy, so wounds
    // carry over to the next one.
    if (controller) Health = controller->LastClownHealth;

    GameObject& self = gameObject();
    // A component found on the clown replaces the assigned reference; where none is found, the
    // assigned one stays.
    if (auto* a = self.GetComponent<Animator>()) ClownAnimator = a;
    if (auto* f = self.GetComponent<FinalAttack>()) Attack = f;
    if (auto* n = self.GetComponent<NavAgent>()) Agent = n;
    GetPlayer();
    if (auto* s = self.GetComponent<RayofSight>()) Sight = s;

    auto* shot = self.AddComponent<AudioSource>();
    // Both sources stay silent until TestPlaySightAlertSound plays them.
    shot->playOnAwake = false;
    shot->clip = SourceScareShotClip;
    SourceScareShot = shot;
    auto* loop = self.AddComponent<AudioSource>();
    loop->playOnAwake = false;
    loop->loop = true;
    loop->clip = SourceScareLoopClip;
    SourceScareLoop = loop;

    PointHeadAt(NeckDefaultLook.get());

    // The template carries its start points as children; they must stay put while it walks.
    auto detach = [&](GameObject* p) {
        // A point that is not below the clown already stays put. One listed both as initial
        // position and as start point is no longer a child at the second call, so it is recorded
        // once.
        if (!p || !p->transform().IsChildOf(&transform()) || p == &self) return;
        p->transform().SetParent(nullptr, true);
        detached_.push_back(p);
    };
    detach(InitialPosition.get());
    for (auto& s : IdleStartPositions) detach(s.get());

    if (GameObject* key = FinalKey.get())
        if (auto* item = key->GetComponent<NVX_InventoryItem>()) item->TargetObject = controller ? controller->MainDoor.get() : nullptr;

    // Comes after the detaching: as a child, the point would move along with the clown that is
    // being placed on it.
    if (GameObject* p = InitialPosition.get()) {
        transform().SetPosition(p->transform().position());
        transform().SetRotation(p->transform().rotation());
    }
}

void ScaryClownAI::OnDestroy() {
    // A brain that never started never took the carried health; its own would overwrite it.
    if (started())
        if (GamePlayController* controller = Controller()) controller->LastClownHealth = Health;
    // The points it brought along go with it, or every day would leave another set behind.
    for (auto& p : detached_)
        if (GameObject* g = p.get(); g && !g->IsDestroyed()) Destroy(g);
}

// ---- every frame ---------------------------------------------------------------------------

void ScaryClownAI::Update() {
    DistanceDebug = MoveToGO ? math::Distance(transform().position(), MoveToDestination) : 0;

    // A one-shot switch: it is cleared before the call, so setting it once plays the scene once.
    if (TestTakePoisonedInhaller) {
        TestTakePoisonedInhaller = false;
        TakePoisenedInhaller();
    }

    SyncAnimation();
    // Worked out before the movement below, so that a door or a hit noted since the last frame
    // holds the clown in this one.
    TestAllMovementsPause();

    if (!AllMovementsPaused && MoveToGO) {
        // The test already orders the flash when the clown is far. If the goal is not the player,
        // the walk or run below replaces that speed in the same frame.
        const bool flashed = TestFlashTowards(MoveToDestination);
        // Only a pursuit of the player may flash; anything else is walked or run to.
        if (!(flashed && isFollowingPlayer())) {
            if (ShouldRunWhenFollowing) RunTowards(MoveToDestination);
            else WalkTowards(MoveToDestination);
        }
    }

    const bool reached = TestDestinationReach();
    if (isWalkingTowardsDestination && reached) isWalkingTowardsDestination = false;
    if (isRunningTowardsDestination && reached) isRunningTowardsDestination = false;

    if (reached) {
        // The destination is renewed only by StartFollowPlayer, so arriving means the clown is
        // where the player was last known to be. It strikes if the last sight check allowed it and
        // otherwise begins the search.
        if (isFollowingPlayer()) {
            if (Sight && Sight->isInAttackSight) {
                SetFinalAttack();
                // SetFinalAttack has marked this brain for destruction, so the rest of the frame
                // is skipped.
                return;
            }
            StopFollowPlayer();
        } else if (AllRandomMovementsAllowed) {
            MoveToGO.reset();
            // The agent's destination outlives the cleared goal, so the clown counts as arrived in
            // the following frames too. Without this test each of them would schedule the return
            // again.
            if (!IsInvoking("GetBackToFarthestStartPoint")) {
                Log::Info("null");
                Invoke("GetBackToFarthestStartPoint", idleStaytime);
            }
        }
    }

    // While this is set, the goal is renewed every frame, so the clown follows the player without
    // having to see him.
    if (StartWalkTowardsPlayer) StartFollowPlayer();
}

void ScaryClownAI::SyncAnimation() {
    if (Animator* a = ClownAnimator.get()) a->SetFloat("Speed", Agent ? glm::length(Agent->velocity()) : 0.0f);
}

void ScaryClownAI::TestAllMovementsPause() {
    // Derived anew each frame from both causes, so the end of one does not release the other: a
    // clown hit while a door opens stands until both are over.
    AllMovementsPaused = DoorInWay || isHit;
    if (NavAgent* a = Agent.get()) a->isStopped = AllMovementsPaused;
}

// ---- movement --------------------------------------------------------------------------------

Vec3 ScaryClownAI::AgentDestination() const { return hasAgentDestination_ ? agentDestination_ : transform().position(); }

void ScaryClownAI::MoveAgent(Vec3 destination, float speed, float turning) {
    NavAgent* a = Agent.get();
    if (!a) return;
    // If the agent refuses the destination, the last accepted one stays in force for the reach and
    // flash tests; speed and turning are changed all the same.
    if (a->SetDestination(destination)) {
        const auto& corners = a->pathCorners();
        // The last corner is where the path really ends, which can differ from the point asked
        // for. The reach test measures to it, so a goal beside the walkable ground can still be
        // reached.
        agentDestination_ = corners.empty() ? destination : corners.back();
        hasAgentDestination_ = true;
    }
    a->speed = speed;
    a->angularSpeed = turning;
}

void ScaryClownAI::WalkTowards(Vec3 destination) {
    MoveAgent(destination, WalkSpeed, kWalkTurn);
    // WalkTowards, RunTowards and FlashTowards each write all three flags, so one order never
    // leaves the flag of another set.
    isWalkingTowardsDestination = true;
    isRunningTowardsDestination = false;
    isFlashingTowardsDestination = false;
}

void ScaryClownAI::RunTowards(Vec3 destination) {
    MoveAgent(destination, RunSpeed, kRunTurn);
    isWalkingTowardsDestination = false;
    isRunningTowardsDestination = true;
    isFlashingTowardsDestination = false;
}

void ScaryClownAI::FlashTowards(Vec3 destination) {
    MoveAgent(destination, FlashSpeed, kFlashTurn);
    isWalkingTowardsDestination = false;
    isRunningTowardsDestination = false;
    isFlashingTowardsDestination = true;
}

bool ScaryClownAI::TestFlashTowards(Vec3 destination) {
    // Measures in a straight line to where the agent was last sent, not to the argument. After a
    // change of goal, the first test therefore still judges the old one.
    if (math::Distance(AgentDestination(), transform().position()) > FlashFarDistance) {
        FlashTowards(destination);
        return true;
    }
    isFlashingTowardsDestination = false;
    return false;
}

// Before the first accepted order AgentDestination is the clown's own position, so an idle clown
// counts as arrived, and that is what starts its rounds.
bool ScaryClownAI::TestDestinationReach() const {
    NavAgent* a = Agent.get();
    if (!a) return false;
    // The agent stops at its stopping distance to within its own precision.
    if (math::Distance(AgentDestination(), transform().position()) > a->stoppingDistance + kReachSlack) return false;
    // Being near is not enough: the agent must have no path left or stand still, so a clown that
    // is still moving along its path has not arrived.
    return !a->hasPath() || a->velocity() == Vec3(0);
}

// The first test matters when both are empty: they would compare equal, and a clown without a goal
// would seem to be in pursuit.
bool ScaryClownAI::isFollowingPlayer() const { return MoveToGO && MoveToGO == Player; }

// ---- following, alert, losing the player ------------------------------------------------------

void ScaryClownAI::StartFollowPlayer() {
    if (!Player) GetPlayer();
    GameObject* player = Player.get();
    if (!player) return;
    // Must be compared before the goal is overwritten in the next line. The flag is raised only
    // when the pursuit is new, so repeated calls during a pursuit do not sound the alert again.
    if (MoveToGO.get() != player) FirstTimeAlertSound = true;
    MoveToGO = player;
    if (NavAgent* a = Agent.get()) a->stoppingDistance = kFollowStopping;
    // A copy of the position now. Repeated sightings keep it fresh; once they end, the clown runs
    // on to the last place copied.
    MoveToDestination = player->transform().position();
    // A pending return means the clown is searching or idling. Left alone, it would replace the
    // pursuit with a start point when its time came.
    if (IsInvoking("GetBackToFarthestStartPoint")) {
        CancelLookArrount();
        PointHeadAt(NeckDefaultLook.get());
        CancelInvoke("GetBackToFarthestStartPoint");
    }
}

void ScaryClownAI::TestPlaySightAlertSound() {
    // Called on every frame with a sighting, but it acts only once for each raising of the flag.
    // It also sets the high alert, which ClownVoice takes for the hunt, and makes the clown run.
    if (!FirstTimeAlertSound) return;
    isInHighAlertZone = true;
    ShouldRunWhenFollowing = true;
    if (AudioSource* s = SourceScareShot.get()) s->Play();
    if (AudioSource* s = SourceScareLoop.get()) s->Play();
    Log::Info("Loop Music Play");
    FirstTimeAlertSound = false;
}

void ScaryClownAI::StopSightAlertSound() {
    // Takes back the alert, the running and the loop; the single shot is left to play out.
    isInHighAlertZone = false;
    ShouldRunWhenFollowing = false;
    if (AudioSource* s = SourceScareLoop.get()) s->Stop();
    PointHeadAt(NeckDefaultLook.get());
    Log::Info("Loop Music Stop");
}

void ScaryClownAI::Alert() {
    // Needs no sighting, but it is refused during an errand.
    if (isAllowedPlayerFollowAttack) StartFollowPlayer();
}

void ScaryClownAI::StopFollowPlayer() {
    Log::Info("Stop Following Player");
    MoveToGO.reset();
    // The search: the clown stays where it lost the player and turns its head at intervals until
    // this call sends it off. StartFollowPlayer and SendOnErrand cancel the call when something
    // else comes first.
    Invoke("GetBackToFarthestStartPoint", kSearchTime);
    if (Animator* a = ClownAnimator.get()) a->SetBool("LookArround", true);
    InvokeRepeating("ChangeLookAt", 0, kLookAroundEvery);
    StopSightAlertSound();
}

void ScaryClownAI::ChangeLookAt() {
    if (LookArrounds.empty()) return;
    // The same point may be drawn twice running. The return above keeps the draw from an empty
    // list.
    PointHeadAt(LookArrounds[size_t(Random::Range(0, int(LookArrounds.size())))].get());
}

void ScaryClownAI::CancelLookArrount() {
    if (Animator* a = ClownAnimator.get()) a->SetBool("LookArround", false);
    if (IsInvoking("ChangeLookAt")) CancelInvoke("ChangeLookAt");
}

// ---- the head ----------------------------------------------------------------------------------

void ScaryClownAI::PointHeadAt(GameObject* g) {
    if (SmoothLookAt* neck = Neck.get()) neck->target = g;
}

bool ScaryClownAI::isLookingAtTarget() const {
    SmoothLookAt* neck = Neck.get();
    // Player is tested as well, so that a neck with no target does not pass for one that looks at
    // a missing player.
    return neck && Player && neck->target == Player;
}

void ScaryClownAI::StartLookingAtTarget() { PointHeadAt(Player.get()); }

void ScaryClownAI::StopLookingAtTarget() { PointHeadAt(NeckDefaultLook.get()); }

// ---- start points ----------------------------------------------------------------------------

void ScaryClownAI::GetBackToFarthestStartPoint() {
    Log::Info("Go Away");
    CancelLookArrount();
    PointHeadAt(NeckDefaultLook.get());
    // Without a player the clown still makes its rounds, measured from itself.
    const Transform* reference = Player ? &Player->transform() : &transform();
    GameObject* p = GetNearestFarthestFrom(reference, WalktoNearestPosition);
    // Standing at the chosen point already, the clown would go nowhere, so the point nearest to
    // that one is taken instead. Passing it as the reference keeps it from being chosen again.
    if (p && math::Distance(transform().position(), p->transform().position()) < kAlreadyThere) {
        Log::Info("{} Already There Find Another Point Nearest", p->name());
        p = GetNearestFarthestFrom(&p->transform(), true);
    }
    if (p) {
        MoveToGO = p;
        MoveToDestination = p->transform().position();
        Log::Info("Going to {}", p->name());
        // Replaces the stopping distance that a pursuit or an errand may have left behind.
        if (NavAgent* a = Agent.get()) a->stoppingDistance = kStartPointStopping;
    } else {
        // Without a goal the clown stays. While rounds are allowed, Update finds it arrived and
        // schedules another try after idleStaytime.
        MoveToGO.reset();
        Log::Info("Null and Have only 1 point to go");
    }
}

// One pass keeps both candidates and the flag picks one at the end: for points 2, 9 and 5 m away,
// the first is the nearest and the second the farthest. The result is null when no point
// qualifies.
GameObject* ScaryClownAI::GetNearestFarthestFrom(const Transform* reference, bool nearest) {
    if (!reference) return nullptr;
    const Vec3 from = reference->position();
    const size_t count = IdleStartPositions.size();
    GameObject* farthest = nullptr;
    float farthestDistance = 0;
    GameObject* nearestPoint = nullptr;
    float nearestDistance = 0;
    for (size_t i = 0; i < count; ++i) {
        GameObject* p = IdleStartPositions[i].get();
        if (!p) continue;   // a start point that is gone takes no part
        if (&p->transform() == reference) {
            Log::Info("Ignoring Self");
            if (i == 0) {
                if (count == 1) {
                    Log::Info("Returning Null");
                    return nullptr;
                }
                // This only gives the nearest search a first candidate. The second point is
                // measured again in its own turn, so with the second at 4 m and the third at 3 m
                // the third still wins.
                if (GameObject* second = IdleStartPositions[1].get()) {
                    nearestPoint = second;
                    nearestDistance = math::Distance(from, second->transform().position());
                }
            }
            continue;
        }
        const float d = math::Distance(from, p->transform().position());
        // Strictly greater, so the first of two equal points is kept, and a point at distance 0 is
        // never the farthest.
        if (d > farthestDistance) {
            farthest = p;
            farthestDistance = d;
        }
        if (!nearestPoint || d < nearestDistance) {
            nearestPoint = p;
            nearestDistance = d;
        }
    }
    return nearest ? nearestPoint : farthest;
}

// ---- damage and death --------------------------------------------------------------------------

void ScaryClownAI::applyDamage(int damage) {
    // The object lasts until the end of the frame after a fatal hit; this keeps a further hit in
    // that time from leaving a second body.
    if (Health <= 0) return;
    // Subtracting a negative number would heal the clown.
    if (damage < 0) {
        Log::Warning("ScaryClownAI.applyDamage: {} is no damage; ignored", damage);
        return;
    }
    isHit = true;
    Invoke("ResumeMovements", kHitPause);
    // Health may end below zero, as 20 less 50 gives -30; the tests here only ask whether any is
    // left.
    Health -= float(damage);
    if (Animator* a = ClownAnimator.get()) {
        a->SetBool("Damage", true);
        a->SetFloat("RandHit", float(Random::Range(0, 3)));
    }
    // Until NormalFromHit, an arrival does not start a new idle wait. Movement itself resumes
    // separately, with ResumeMovements.
    AllRandomMovementsAllowed = false;
    Invoke("NormalFromHit", kHitRecovery);
    if (Health > 0) return;

    // Done before the clown is destroyed, since a key still attached to it would go with it.
    EnableFinalKey();
    Transform& t = transform();
    if (const Template* body = DeadBody.get()) Instantiate(*body, t.position(), t.rotation(), t.parentObject());
    // Marked now: no further callbacks or scheduled calls, and lookups no longer find it. The
    // removal itself waits for the end of the frame, as a message may still be walking its
    // components.
    Destroy(&gameObject());
}

void ScaryClownAI::ResumeMovements() { isHit = false; }

void ScaryClownAI::NormalFromHit() {
    if (Animator* a = ClownAnimator.get()) a->SetBool("Damage", false);
    // A hit on an errand must not send the clown back to its rounds: the errand expects it to
    // stay at its destination.
    AllRandomMovementsAllowed = !onErrand_;
}

void ScaryClownAI::EnableFinalKey() {
    if (GameObject* key = FinalKey.get()) key->SetActive(true);
    if (GameObject* dummy = DumeyKey.get()) dummy->SetActive(false);
    // Cut loose with its place kept, so the key stays in the world after the clown is gone.
    if (GameObject* key = FinalKey.get()) key->transform().SetParent(nullptr, true);
}

// ---- doors -------------------------------------------------------------------------------------

void ScaryClownAI::OnTriggerEnter(Collider* other) {
    // The trigger is recognised by its object's name as well as its component, so renaming the
    // object in the scene stops the clown from opening that door.
    if (!other || other->gameObject().name() != "DoorAI") return;
    DoorAI* door = other->gameObject().GetComponent<DoorAI>();
    // Only a door that was really set moving makes the clown wait; with any other it walks on.
    // TestAllMovementsPause turns DoorInWay into a stop.
    if (door && door->OpenDoor()) {
        DoorInWay = true;
        Invoke("DoorOpenedSuccesssfully", DoorOpenDuration);
    }
}

void ScaryClownAI::DoorOpenedSuccesssfully() { DoorInWay = false; }

// ---- chainsaw and attack -----------------------------------------------------------------------

void ScaryClownAI::InitialteFinalAttack() {
    ChainSaw* saw = Attack ? Attack->Saw.get() : nullptr;
    // RayofSight asks for this on every near frame with a sighting; the test keeps a running saw
    // from being started again.
    if (saw && !saw->isOn) saw->On();
}

void ScaryClownAI::StopInitialteFinalAttack() {
    ChainSaw* saw = Attack ? Attack->Saw.get() : nullptr;
    // Asked for on every frame the player is out of range, so a saw that is off is left alone and
    // nothing is logged.
    if (saw && saw->isOn) {
        Log::Info("Turning Off 2");
        saw->Off();
    }
}

void ScaryClownAI::SetFinalAttack() {
    if (NavAgent* a = Agent.get()) a->isStopped = true;
    // The rest of the kill belongs to FinalAttack, whose timers go on after this brain and the
    // sight are removed below.
    if (FinalAttack* f = Attack.get()) f->StartFinalAttack();
    if (AudioSource* s = SourceScareLoop.get()) s->Stop();
    // The saw runs for the kill even if it was not started on the approach;
    // FinalAttack::TurnOffSaw ends it.
    InitialteFinalAttack();
    Destroy(this);
    if (RayofSight* s = Sight.get()) Destroy(s);
}

// Ends an errand by undoing what SendOnErrand locked: sight, saw and rounds. The goal is left as
// it is, so a clown waiting at its errand counts as arrived in the next Update and leaves after
// idleStaytime.
void ScaryClownAI::GetBackToNormalToFollowAttack() {
    onErrand_ = false;
    isAllowedPlayerFollowAttack = true;
    if (ChainSaw* saw = Attack ? Attack->Saw.get() : nullptr) saw->ReEnable();
    AllRandomMovementsAllowed = true;
}

// ---- story errands ------------------------------------------------------------------------------

void ScaryClownAI::SendOnErrand(GameObject* destination, bool cancelLookAround) {
    // Checked before anything is changed, so a missing destination leaves pursuit, saw and rounds
    // as they were.
    if (!destination) {
        Log::Warning("ScaryClownAI {}: no errand destination; it stays on its rounds", gameObject().name());
        return;
    }
    // Lets NormalFromHit tell an errand from the rounds when the clown recovers from a hit.
    onErrand_ = true;
    MoveToGO = destination;
    if (NavAgent* a = Agent.get()) a->stoppingDistance = 1;
    MoveToDestination = destination->transform().position();
    // Suspends RayofSight's checks and makes Alert do nothing, so neither can replace the errand's
    // goal with the player.
    isAllowedPlayerFollowAttack = false;
    // A return scheduled earlier would otherwise fire on the way and send the clown to a start
    // point.
    if (IsInvoking("GetBackToFarthestStartPoint")) {
        PointHeadAt(NeckDefaultLook.get());
        if (cancelLookAround) CancelLookArrount();
        CancelInvoke("GetBackToFarthestStartPoint");
    }
    // Stays disabled until GetBackToNormalToFollowAttack enables it again.
    if (ChainSaw* saw = Attack ? Attack->Saw.get() : nullptr) saw->Disable();
    CancelLookArrount();
    PointHeadAt(NeckDefaultLook.get());
    // Also clears the running flag, so a clown called away from a hunt walks to its errand.
    StopSightAlertSound();
    // Keeps Update from clearing the goal on arrival, so the clown remains at the destination.
    AllRandomMovementsAllowed = false;
}

void ScaryClownAI::GoAndPlayWithTrain() { SendOnErrand(TrainDestination.get(), false); }

void ScaryClownAI::GoAndTakeInhaller() { SendOnErrand(InhallerDestination.get(), true); }

void ScaryClownAI::TakePoisenedInhaller() {
    if (Animator* a = ClownAnimator.get()) a->SetBool("TakingPoisonedInhaller", true);
    // Both delays count from this call: the inhaler changes places after 1 s and the death sound
    // follows after 10 s.
    Invoke("PLayDeathSound", 10);
    Invoke("EnableInhallerInHand", 1);
}

void ScaryClownAI::EnableInhallerInHand() {
    // Looked up by name only at this moment, so the inhaler need not be in the scene when the
    // clown starts. If it is not found, only the one in the hand is shown.
    InhallerOnTable = Find("inhalerEnesthetic");
    if (GameObject* hand = InhallerInHand.get()) hand->SetActive(true);
    if (GameObject* table = InhallerOnTable.get()) table->SetActive(false);
}

void ScaryClownAI::PLayDeathSound() {
    // A source of its own, so the sound does not take over the scare sources and their clips.
    auto* src = gameObject().AddComponent<AudioSource>();
    src->playOnAwake = false;
    src->clip = DeathSoundEffect;
    src->spatialBlend = 1;
    DeathAudioSource = src;
    src->Play();
}

ENG_REGISTER(ScaryClownAI)
void ScaryClownAI::Bind(ClassBuilder<ScaryClownAI>& c) {
    // Names such as PLayDeathSound and DoorOpenedSuccesssfully are also the strings given to
    // Invoke, IsInvoking and CancelInvoke above. Keep the odd spellings the same everywhere, as
    // the compiler does not compare the strings.
    c.field("ClownAnimator", &ScaryClownAI::ClownAnimator)
        .field("Agent", &ScaryClownAI::Agent)
        .field("RunSpeed", &ScaryClownAI::RunSpeed)
        .field("WalkSpeed", &ScaryClownAI::WalkSpeed)
        .field("isWalkingTowardsDestination", &ScaryClownAI::isWalkingTowardsDestination)
        .field("isRunningTowardsDestination", &ScaryClownAI::isRunningTowardsDestination)
        .field("isFlashingTowardsDestination", &ScaryClownAI::isFlashingTowardsDestination)
        .field("DoorInWay", &ScaryClownAI::DoorInWay)
        .field("DoorOpenDuration", &ScaryClownAI::DoorOpenDuration)
        .field("AllMovementsPaused", &ScaryClownAI::AllMovementsPaused)
        .field("FlashWhenFar", &ScaryClownAI::FlashWhenFar)
        .field("FlashSpeed", &ScaryClownAI::FlashSpeed)
        .field("FlashFarDistance", &ScaryClownAI::FlashFarDistance)
        .field("MoveToGO", &ScaryClownAI::MoveToGO)
        .field("MoveToDestination", &ScaryClownAI::MoveToDestination)
        .field("ShouldRunWhenFollowing", &ScaryClownAI::ShouldRunWhenFollowing)
        .field("IdleStartPositions", &ScaryClownAI::IdleStartPositions)
        .field("WalktoNearestPosition", &ScaryClownAI::WalktoNearestPosition)
        .field("idleStaytime", &ScaryClownAI::idleStaytime)
        .field("InitialPosition", &ScaryClownAI::InitialPosition)
        .field("Player", &ScaryClownAI::Player)
        .field("Sight", &ScaryClownAI::Sight)
        .field("StartWalkTowardsPlayer", &ScaryClownAI::StartWalkTowardsPlayer)
        .field("SourceScareShotClip", &ScaryClownAI::SourceScareShotClip)
        .field("SourceScareLoopClip", &ScaryClownAI::SourceScareLoopClip)
        .field("SourceScareShot", &ScaryClownAI::SourceScareShot)
        .field("SourceScareLoop", &ScaryClownAI::SourceScareLoop)
        .field("FirstTimeAlertSound", &ScaryClownAI::FirstTimeAlertSound)
        .field("NeckDefaultLook", &ScaryClownAI::NeckDefaultLook)
        .field("LookArrounds", &ScaryClownAI::LookArrounds)
        .field("Neck", &ScaryClownAI::Neck)
        .field("isInHighAlertZone", &ScaryClownAI::isInHighAlertZone)
        .field("isAllowedPlayerFollowAttack", &ScaryClownAI::isAllowedPlayerFollowAttack)
        .op("GoAndPlayWithTrain", &ScaryClownAI::GoAndPlayWithTrain)
        .op("GoAndTakeInhaller", &ScaryClownAI::GoAndTakeInhaller)
        .op("TakePoisenedInhaller", &ScaryClownAI::TakePoisenedInhaller)
        .op("EnableInhallerInHand", &ScaryClownAI::EnableInhallerInHand)
        .op("PLayDeathSound", &ScaryClownAI::PLayDeathSound)
        .field("TrainDestination", &ScaryClownAI::TrainDestination)
        .field("InhallerDestination", &ScaryClownAI::InhallerDestination)
        .field("DeathSoundEffect", &ScaryClownAI::DeathSoundEffect)
        .field("DeathAudioSource", &ScaryClownAI::DeathAudioSource)
        .field("TestTakePoisonedInhaller", &ScaryClownAI::TestTakePoisonedInhaller)
        .field("FinalKey", &ScaryClownAI::FinalKey)
        .field("DumeyKey", &ScaryClownAI::DumeyKey)
        .field("InhallerInHand", &ScaryClownAI::InhallerInHand)
        .field("InhallerOnTable", &ScaryClownAI::InhallerOnTable)
        .field("Attack", &ScaryClownAI::Attack)
        .field("isHit", &ScaryClownAI::isHit)
        .field("DistanceDebug", &ScaryClownAI::DistanceDebug)
        .field("AllRandomMovementsAllowed", &ScaryClownAI::AllRandomMovementsAllowed)
        .field("isInGhostMode", &ScaryClownAI::isInGhostMode)
        .field("Health", &ScaryClownAI::Health)
        .field("DeadBody", &ScaryClownAI::DeadBody)
        .op("GetPlayer", &ScaryClownAI::GetPlayer)
        .op("ApplyDamage", &ScaryClownAI::ApplyDamage)
        .op("applyDamage", &ScaryClownAI::applyDamage)
        .op("Alert", &ScaryClownAI::Alert)
        .op("StartFollowPlayer", &ScaryClownAI::StartFollowPlayer)
        .op("StopFollowPlayer", &ScaryClownAI::StopFollowPlayer)
        .op("SetFinalAttack", &ScaryClownAI::SetFinalAttack)
        .op("InitialteFinalAttack", &ScaryClownAI::InitialteFinalAttack)
        .op("StopInitialteFinalAttack", &ScaryClownAI::StopInitialteFinalAttack)
        .op("TestPlaySightAlertSound", &ScaryClownAI::TestPlaySightAlertSound)
        .op("StopSightAlertSound", &ScaryClownAI::StopSightAlertSound)
        .op("isLookingAtTarget", &ScaryClownAI::isLookingAtTarget)
        .op("StartLookingAtTarget", &ScaryClownAI::StartLookingAtTarget)
        .op("StopLookingAtTarget", &ScaryClownAI::StopLookingAtTarget)
        .op("GetBackToFarthestStartPoint", &ScaryClownAI::GetBackToFarthestStartPoint)
        .op("WalkTowards", &ScaryClownAI::WalkTowards)
        .op("RunTowards", &ScaryClownAI::RunTowards)
        .op("FlashTowards", &ScaryClownAI::FlashTowards)
        .op("TestFlashTowards", &ScaryClownAI::TestFlashTowards)
        .op("TestDestinationReach", &ScaryClownAI::TestDestinationReach)
        .op("isFollowingPlayer", &ScaryClownAI::isFollowingPlayer)
        .op("SyncAnimation", &ScaryClownAI::SyncAnimation)
        .op("TestAllMovementsPause", &ScaryClownAI::TestAllMovementsPause)
        .op("ChangeLookAt", &ScaryClownAI::ChangeLookAt)
        .op("CancelLookArrount", &ScaryClownAI::CancelLookArrount)
        .op("NormalFromHit", &ScaryClownAI::NormalFromHit)
        .op("ResumeMovements", &ScaryClownAI::ResumeMovements)
        .op("EnableFinalKey", &ScaryClownAI::EnableFinalKey)
        .op("DoorOpenedSuccesssfully", &ScaryClownAI::DoorOpenedSuccesssfully)
        .op("GetBackToNormalToFollowAttack", &ScaryClownAI::GetBackToNormalToFollowAttack);
}
