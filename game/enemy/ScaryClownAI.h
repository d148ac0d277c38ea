#pragma once
// The clown's brain. It waits at one of its start points and moves on to another (by default
// the one farthest from the player), follows the player once its sight reports him, flashes
// across long distances, looks around when it loses him, stops briefly when hit or while a door
// opens, and dies dropping the level's final key. Its health outlives the day through the
// day-cycle controller.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavAgent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "game/enemy/FinalAttack.h"
#include "game/enemy/RayofSight.h"
#include "game/enemy/SmoothLookAt.h"

class ScaryClownAI : public eng::Behaviour {
    ENG_CLASS(ScaryClownAI, eng::Behaviour)
public:
    eng::Ref<eng::Animator> ClownAnimator;
    eng::Ref<eng::NavAgent> Agent;
    float RunSpeed = 2;
    float WalkSpeed = 1.75f;
    bool isWalkingTowardsDestination = false;
    bool isRunningTowardsDestination = false;
    bool isFlashingTowardsDestination = false;
    bool DoorInWay = false;
    float DoorOpenDuration = 0;
    bool AllMovementsPaused = false;
    bool FlashWhenFar = false;                 // kept for the templates; nothing reads it
    float FlashSpeed = 10;
    float FlashFarDistance = 20;
    eng::Ref<eng::GameObject> MoveToGO;        // the player, a start point, an errand target or none
    eng::Vec3 MoveToDestination{0};
    bool ShouldRunWhenFollowing = false;
    eng::RefList<eng::GameObject> IdleStartPositions;
    bool WalktoNearestPosition = false;
    float idleStaytime = 5;
    eng::Ref<eng::GameObject> InitialPosition;
    eng::Ref<eng::GameObject> Player;
    eng::Ref<RayofSight> Sight;
    bool StartWalkTowardsPlayer = false;
    eng::AudioClipRef SourceScareShotClip;
    eng::AudioClipRef SourceScareLoopClip;
    eng::Ref<eng::AudioSource> SourceScareShot;
    eng::Ref<eng::AudioSource> SourceScareLoop;
    bool FirstTimeAlertSound = false;
    eng::Ref<eng::GameObject> NeckDefaultLook;
    eng::RefList<eng::GameObject> LookArrounds;
    eng::Ref<SmoothLookAt> Neck;
    bool isInHighAlertZone = false;
    bool isAllowedPlayerFollowAttack = true;
    // The story errands (train and inhaler) use these; their operations come with the errands.
    eng::Ref<eng::GameObject> TrainDestination;
    eng::Ref<eng::GameObject> InhallerDestination;
    eng::AudioClipRef DeathSoundEffect;
    eng::Ref<eng::AudioSource> DeathAudioSource;
    bool TestTakePoisonedInhaller = false;
    eng::Ref<eng::GameObject> FinalKey;
    eng::Ref<eng::GameObject> DumeyKey;
    eng::Ref<eng::GameObject> InhallerInHand;
    eng::Ref<eng::GameObject> InhallerOnTable;
    eng::Ref<FinalAttack> Attack;
    bool isHit = false;
    float DistanceDebug = 0;
    bool AllRandomMovementsAllowed = true;
    bool isInGhostMode = false;
    float Health = 1;
    eng::TemplateRef DeadBody;

    // Movement: each sets the agent's destination, speed and turning speed and one movement flag.
    static constexpr float kWalkTurn = 120, kRunTurn = 140, kFlashTurn = 600;
    static constexpr float kFollowStopping = 0.5f, kStartPointStopping = 2;
    static constexpr float kAlreadyThere = 3;      // closer than this to a start point counts as at it
    static constexpr float kSearchTime = 5;        // looking around before heading for a start point
    static constexpr float kLookAroundEvery = 2;
    static constexpr float kHitPause = 1, kHitRecovery = 1.4f;
    static constexpr float kReachSlack = 1e-3f;

    void GetPlayer();
    void ApplyDamage(int damage) { applyDamage(damage); }
    void applyDamage(int damage);
    void Alert();
    void StartFollowPlayer();
    void StopFollowPlayer();
    void SetFinalAttack();
    void InitialteFinalAttack();
    void StopInitialteFinalAttack();
    void TestPlaySightAlertSound();
    void StopSightAlertSound();
    bool isLookingAtTarget() const;
    void StartLookingAtTarget();
    void StopLookingAtTarget();
    void GetBackToFarthestStartPoint();
    // The start point farthest from `reference` (nearest with the flag), skipping the reference
    // itself; ties keep the earlier point. Null when no point qualifies.
    eng::GameObject* GetNearestFarthestFrom(const eng::Transform* reference, bool nearest);
    void WalkTowards(eng::Vec3 destination);
    void RunTowards(eng::Vec3 destination);
    void FlashTowards(eng::Vec3 destination);
    bool TestFlashTowards(eng::Vec3 destination);
    bool TestDestinationReach() const;
    bool isFollowingPlayer() const;
    void SyncAnimation();
    void TestAllMovementsPause();
    void ChangeLookAt();
    void CancelLookArrount();
    void NormalFromHit();
    void ResumeMovements();
    void EnableFinalKey();
    void DoorOpenedSuccesssfully();
    void GetBackToNormalToFollowAttack();
    // The story errands: walk to the train or the inhaler, ignoring the player, and stay there.
    void GoAndPlayWithTrain();
    void GoAndTakeInhaller();
    void TakePoisenedInhaller();
    void EnableInhallerInHand();
    void PLayDeathSound();
    bool onErrand() const { return onErrand_; }

    // Where the agent is headed as it sees it: the on-mesh end of the last destination it took,
    // or where it stands while it was never sent anywhere.
    eng::Vec3 AgentDestination() const;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider* other) override;
    void OnDestroy() override;

private:
    void MoveAgent(eng::Vec3 destination, float speed, float turning);
    void PointHeadAt(eng::GameObject* g);
    eng::Vec3 agentDestination_{0};
    bool hasAgentDestination_ = false;
    eng::RefList<eng::GameObject> detached_;
    void SendOnErrand(eng::GameObject* destination, bool cancelLookAround);
    bool onErrand_ = false;          // a hit does not send it back to its rounds
};
