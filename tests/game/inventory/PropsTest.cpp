/*
 * Puts the props' components into small scenes built in code and checks them by what they leave
 * behind: log lines, flags, positions and messages received. A test builds its objects, lets
 * frames pass so the components can start, acts through a method, a message, a scripted key or a
 * moved player, then looks again after a measured time. PropTestTarget stands at the receiving end
 * of messages and keeps what they carried. The Props fixture supplies the engine, the log capture
 * and the fixed frame time that the timed checks are counted in.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Engine.h"
#include "game/enemy/ScaryClownAI.h"
#include "game/inventory/CloseDoor.h"
#include "game/inventory/DoorScript.h"
#include "game/inventory/Dropable.h"
#include "game/inventory/KeyScript.h"
#include "game/inventory/Lever.h"
#include "game/inventory/NVX_ActiveOnStart.h"
#include "game/inventory/NVX_AIWaypointNetwork.h"
#include "game/inventory/NVX_BrokeCamera.h"
#include "game/inventory/NVX_CinematicEnabler.h"
#include "game/inventory/NVX_ClockBomb.h"
#include "game/inventory/NVX_InteractObject.h"
#include "game/inventory/NVX_NormalDoor.h"
#include "game/inventory/NVX_RootMotionConfigurator.h"
#include "game/inventory/NVX_VehicleManager.h"
#include "game/kit/NVX_DigitalCamera.h"

using namespace eng;

// Counts the blast's messages and what they carried.
class PropTestTarget : public Behaviour {
    ENG_CLASS(PropTestTarget, Behaviour)
public:
    // Starting at -1, a hit of zero can be told from no hit: the Edge target must read 0 within
    // 0.5, which an undelivered message would fail.
    float taken = -1;
    int applied = -1, explosive = 0, shakes = 0, alerts = 0;
    void TakeDamage(float d) { taken = d; }
    void applyDamage(int d) { applied = d; }
    void applyDamageExplosive(float) { ++explosive; }
    void Shake(float) { ++shakes; }
    void Alert() { ++alerts; }
};
ENG_REGISTER(PropTestTarget)
void PropTestTarget::Bind(ClassBuilder<PropTestTarget>& c) {
    // The strings are the message names this target answers to, so they must match what the props
    // send, including the lower-case a of applyDamage.
    c.op("TakeDamage", &PropTestTarget::TakeDamage)
        .op("applyDamage", &PropTestTarget::applyDamage)
        .op("applyDamageExplosive", &PropTestTarget::applyDamageExplosive)
        .op("Shake", &PropTestTarget::Shake)
        .op("Alert", &PropTestTarget::Alert);
}

namespace {

// One 64th of a second is exact in binary, so frame times add up without rounding error over these
// short runs.
constexpr float kDt = 0.015625f;

struct Props : ::testing::Test {
    // Declared before the engine, the capture is built first and destroyed last, so it spans the
    // engine's whole life.
    LogCapture log;
    Engine engine;
    // The scripted input is reached through a static call and outlives the fixture; a key left
    // down would still be held in the next test.
    void TearDown() override { Input::Script().Reset(); }
    // Rounds to the nearest whole frame: 0.3 s is 19.2 frames and runs 19, or about 0.297 s, so
    // time limits tested with it need at least half a frame of slack.
    void Run(float s) { engine.RunFrames(int(s / kDt + 0.5f), kDt); }
    GameObject* Box(const char* name, Vec3 at, Vec3 size) {
        GameObject* g = engine.CreateObject(name);
        g->transform().SetPosition(at);
        g->AddComponent<BoxCollider>()->size = size;
        return g;
    }
    // The counter sits on the same object as the ScaryClownAI, so an Alert sent to that object
    // raises its alerts.
    PropTestTarget* Clown() {
        GameObject* g = engine.CreateObject("ClownEnemy");
        g->AddComponent<ScaryClownAI>();
        return g->AddComponent<PropTestTarget>();
    }
};

TEST_F(Props, ADropOnlyAlertsTheClownWhenItLandsHarderThanItsStrength) {
    PropTestTarget* clown = Clown();
    GameObject* vase = Box("Vase", {0, 0, 0}, {0.3f, 0.3f, 0.3f});
    vase->AddComponent<Rigidbody>();
    auto* drop = vase->AddComponent<Dropable>();
    drop->Clip = AudioClipRef::Named("scare_stinger");
    // The first frame lets Dropable start; the kinematic body and the audio source checked next
    // are there only because of it.
    engine.Frame(kDt);
    ASSERT_TRUE(vase->GetComponent<Rigidbody>()->isKinematic) << "it hangs until let go";
    ASSERT_TRUE(drop->audioSource);
    // The two speeds lie on either side of the strength, which is left at its default. The quiet
    // one goes first: after a loud landing the sound would still be playing and alerts would
    // already be 1.
    struct Case { float speed; bool loud; } cases[] = {{9, false}, {11, true}};
    for (auto c : cases) {
        Collision hit;
        hit.relativeVelocity = {0, c.speed, 0};
        // Called directly instead of dropping the vase, so that the landing speed is exactly the
        // one in the table.
        drop->OnCollisionEnter(hit);
        EXPECT_EQ(drop->audioSource->isPlaying(), c.loud) << c.speed;
        EXPECT_EQ(clown->alerts, c.loud ? 1 : 0) << c.speed;
    }
    EXPECT_EQ(log.Count("Not Enough Power 9"), 1);
    EXPECT_EQ(log.Count("Play 11"), 1);
    EXPECT_EQ(log.Count("Alerting Sounds"), 1);
}

TEST_F(Props, ALetGoObjectFallsIsNoLongerOfferedAndCanAlertAgainOnABounce) {
    PropTestTarget* clown = Clown();
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* vase = Box("Vase", {0, 8, 0}, {0.3f, 0.3f, 0.3f});
    vase->AddComponent<Rigidbody>();
    vase->AddComponent<NVX_InteractObject>()->interactableType = interactType::Dropable;
    vase->AddComponent<Dropable>();
    // Half a second of free fall would take it down more than a metre, so an unchanged height
    // shows that it hangs.
    Run(0.5f);
    EXPECT_NEAR(vase->transform().position().y, 8, 1e-4f);
    vase->SendMessage("InteractDropable");
    // The component is looked for after a whole frame, so its removal need not be immediate.
    engine.Frame(kDt);
    EXPECT_EQ(vase->GetComponent<NVX_InteractObject>(), nullptr);
    // Falling 8 m takes about 1.3 s, so two seconds cover the landing and a bounce; hence at least
    // one alert is asked for, not exactly one.
    Run(2);
    EXPECT_LT(vase->transform().position().y, 1);
    EXPECT_GE(clown->alerts, 1) << "an 8 m fall lands at about 12.5 units per second";
}

TEST_F(Props, ALeverIgnoresPressesWhileItMovesAndSpringsBackOnce) {
    GameObject* g = engine.CreateObject("Lever");
    auto* lever = g->AddComponent<Lever>();
    // The half-second throw sets the times below: 0.3 s after a press the lever is still moving,
    // and after twice that it has arrived.
    lever->animationTime = 0.5f;
    lever->openRotation = {0, 0, 60};
    int on = 0, off = 0;
    lever->OnInteractOn.AddListener([&] { ++on; });
    lever->OnInteractOff.AddListener([&] { ++off; });
    engine.Frame(kDt);
    lever->InteractLever();
    EXPECT_TRUE(lever->isOn);
    EXPECT_EQ(on, 1);
    Run(0.3f);
    lever->InteractLever();   // still moving
    EXPECT_EQ(on, 1);
    EXPECT_EQ(off, 0);
    // The log line is still there once, so the press during the throw was turned away before it
    // was reported.
    EXPECT_EQ(log.Count("Interacting Lever"), 1);
    Run(0.3f);
    EXPECT_NEAR(g->transform().localEulerAngles().z, 60, 0.1f);
    lever->InteractLever();
    EXPECT_EQ(off, 1) << "pressed while on: the off event";
    EXPECT_FALSE(lever->isOn);

    // Lets the return swing finish first; a press during it would be ignored and the spring would
    // never be tried.
    Run(1);
    lever->AutoOffSpring = true;
    lever->InteractLever();
    EXPECT_EQ(on, 2);
    // 35 frames are about 0.547 s, just past the 0.5 s throw: the off event comes when the throw
    // ends, not when the lever is back at rest.
    Run(0.55f);
    EXPECT_EQ(off, 2) << "sprung back after its throw";
    EXPECT_FALSE(lever->isOn);
    // Long enough for several throws, so a spring that kept triggering itself would raise one of
    // the counts.
    Run(2);
    EXPECT_EQ(on, 2);
    EXPECT_EQ(off, 2) << "no second automatic return";
    EXPECT_NEAR(g->transform().localEulerAngles().z, 0, 0.1f);
}

TEST_F(Props, ABombHurtsByDistanceAndExplodesOnceAtTheFirstCountdown) {
    GameObject* g = engine.CreateObject("Bomb");
    auto* bomb = g->AddComponent<NVX_ClockBomb>();
    bomb->timeToExplode = 3;
    // Damage falls in a straight line from 100 at the bomb to 0 at 5 units, so 2.5 gives 50. At 7
    // the line would reach -40; the expected 0 shows that it is held at zero.
    EXPECT_FLOAT_EQ(bomb->DamageAt(0), 100);
    EXPECT_FLOAT_EQ(bomb->DamageAt(2.5f), 50);
    EXPECT_FLOAT_EQ(bomb->DamageAt(5), 0);
    EXPECT_FLOAT_EQ(bomb->DamageAt(7), 0);

    // Targets whose nearest point is at 0 (touching), 2.5 and 5 units.
    auto target = [&](const char* name, float x) {
        GameObject* t = engine.CreateObject(name);
        // The centre lies one radius beyond x, which puts the near side of the sphere at x: Half
        // spans 2.5 to 3.5. Measured to its centre it would be 3 units away and take 40, not 50.
        t->transform().SetPosition({x + 0.5f, 0, 0});
        t->AddComponent<SphereCollider>()->radius = 0.5f;
        return t->AddComponent<PropTestTarget>();
    };
    PropTestTarget* near = target("Near", -0.5f);
    PropTestTarget* half = target("Half", 2.5f);
    // Just inside the 5 unit range, so it is still reached, with a damage of about 0.2 that fits
    // the tolerance below.
    PropTestTarget* edge = target("Edge", 4.99f);
    GameObject* crate = Box("Crate", {0, 0, -2}, {0.5f, 0.5f, 0.5f});
    auto* body = crate->AddComponent<Rigidbody>();
    // Without gravity and off the targets' line, the crate moves along z only if the blast pushes
    // it.
    body->useGravity = false;
    engine.Frame(kDt);

    bomb->attiva();
    Run(1);
    bomb->attiva();   // a second press a second later: the first countdown still decides
    // Both presses start a countdown; they differ only in when they end, at 3 s and at 4 s.
    EXPECT_EQ(bomb->countdowns(), 2);
    // 122 frames bring the time since the first press to about 2.906 s, just short of the 3 s; the
    // 13 frames after the check bring it to about 3.109 s.
    Run(1.9f);
    EXPECT_FALSE(g->IsDestroyed());
    Run(0.2f);
    EXPECT_EQ(log.Count("Bomb Bomb exploded"), 1);
    EXPECT_NEAR(near->taken, 100, 0.5f);
    EXPECT_EQ(near->applied, 100);
    EXPECT_NEAR(half->taken, 50, 0.5f);
    EXPECT_NEAR(edge->taken, 0, 0.5f);
    EXPECT_EQ(near->explosive + near->shakes, 2);
    // Runs past the 4 s mark, where the second countdown would have ended.
    Run(2);
    EXPECT_EQ(log.Count("Bomb Bomb exploded"), 1) << "the second countdown died with the bomb";
    EXPECT_LT(crate->transform().position().z, -2.1f) << "pushed away";
}

TEST_F(Props, CloseDoorShutsOnlyAnOpenDoor) {
    // The shut door is the telling case: a CloseDoor that merely toggled would swing it open.
    for (bool startsOpen : {false, true}) {
        GameObject* g = engine.CreateObject(startsOpen ? "OpenDoor" : "ShutDoor");
        auto* door = g->AddComponent<NVX_NormalDoor>();
        door->animationTime = 0.2f;
        door->isOpen = startsOpen;
        g->AddComponent<CloseDoor>()->Door = door;
        // Leaves time for the start and for the whole 0.2 s swing, so the angle is read at rest.
        Run(0.5f);
        EXPECT_FALSE(door->IsOpen()) << startsOpen;
        EXPECT_NEAR(g->transform().localEulerAngles().y, 0, 0.1f) << "a shut door is not swung open";
    }
    engine.CreateObject("Lost")->AddComponent<CloseDoor>();
    engine.Frame(kDt);
    EXPECT_EQ(log.Count("CloseDoor Lost: no Door to close"), 1);
}

TEST_F(Props, TheKeyUnlocksItsZoneDoorAndIsGone) {
    GameObject* door = Box("ZoneDoor", {5, 1, 0}, {2, 2, 2});
    door->GetComponent<BoxCollider>()->isTrigger = true;
    auto* zone = door->AddComponent<DoorScript>();
    GameObject* key = Box("Key", {0, 1, 0}, {1, 1, 1});
    key->GetComponent<BoxCollider>()->isTrigger = true;
    key->AddComponent<KeyScript>()->Door = door;
    GameObject* player = Box("Player", {0, 1, -5}, {0.5f, 1.8f, 0.5f});
    player->SetTag("Player");
    // Kinematic, the player stays exactly where the test puts him instead of falling between the
    // moves.
    player->AddComponent<Rigidbody>()->isKinematic = true;
    Run(0.2f);
    player->transform().SetPosition({5, 1, -5});   // the locked door first: it stays shut
    // The player is moved by setting his position, so each stop gets six frames for the triggers
    // to notice where he is.
    Run(0.1f);
    player->transform().SetPosition({5, 1, 0});
    Run(0.1f);
    // This visit comes before the key is fetched, so it shows that the lock, and not a missed
    // trigger on the later visit, decides.
    EXPECT_FALSE(zone->isOpen);
    player->transform().SetPosition({0, 1, 0});
    Run(0.1f);
    EXPECT_TRUE(zone->keySystem.isUnlock);
    EXPECT_FALSE(Find("Key")) << "the key is gone";
    // He goes back outside the door's volume before stepping in, so that the door, now unlocked,
    // sees a fresh entry.
    player->transform().SetPosition({5, 1, -5});
    Run(0.1f);
    player->transform().SetPosition({5, 1, 0});
    Run(0.1f);
    EXPECT_TRUE(zone->isOpen);

    // A key whose door has no zone door stays where it is, with a warning.
    GameObject* stray = engine.CreateObject("StrayKey");
    auto* ks = stray->AddComponent<KeyScript>();
    ks->Door = engine.CreateObject("NotADoor");
    // Called directly, so this key needs neither a collider nor a player; its Door is set but
    // carries no DoorScript.
    ks->GetKey();
    // A key destroyed at the end of the frame would be gone by now, so finding it means that it
    // was really kept.
    engine.Frame(kDt);
    EXPECT_TRUE(Find("StrayKey"));
    EXPECT_EQ(log.Count("KeyScript StrayKey: no DoorScript on its Door; the key stays"), 1);
}

TEST_F(Props, TheVehicleHidesThePlayerAndPutsHimOutAtItsSpawnPoint) {
    GameObject* player = Box("Player", {0, 1, -3}, {0.5f, 1.8f, 0.5f});
    player->SetTag("Player");
    player->AddComponent<Rigidbody>()->isKinematic = true;
    // The canvas is not handed to the manager, and neither is the player; it has to find both by
    // itself.
    GameObject* canvas = engine.CreateObject("Canvas");
    GameObject* car = Box("Car", {0, 1, 0}, {3, 2, 3});
    car->GetComponent<BoxCollider>()->isTrigger = true;
    GameObject* wheel = engine.CreateObject("Wheel", car);
    GameObject* spawn = engine.CreateObject("Spawn", car);
    spawn->transform().SetLocalPosition({3, 0, 0});
    auto* vm = car->AddComponent<NVX_VehicleManager>();
    vm->UsedGameObjects = {Ref<GameObject>(wheel)};
    vm->spawnPlayer = spawn;
    Run(0.1f);
    EXPECT_FALSE(wheel->activeSelf());
    EXPECT_EQ(vm->Player.get(), player);
    // The second frame, with the key up, makes the next call a new press instead of a key still
    // held.
    auto pressE = [&] {
        Input::Script().Key(KeyCode::E, true);
        engine.Frame(kDt);
        Input::Script().Key(KeyCode::E, false);
        engine.Frame(kDt);
    };
    pressE();
    EXPECT_FALSE(vm->onCar) << "E outside the entry volume does nothing";
    player->transform().SetPosition({0, 1, 0});
    // Gives the entry volume time to report him; OnTrigger must be set before E can put him in the
    // car.
    Run(0.1f);
    EXPECT_TRUE(vm->OnTrigger);
    pressE();
    EXPECT_TRUE(vm->onCar);
    EXPECT_FALSE(player->activeSelf());
    EXPECT_FALSE(canvas->activeSelf());
    EXPECT_TRUE(wheel->activeSelf());
    EXPECT_FALSE(car->GetComponent<BoxCollider>()->enabled());
    car->transform().SetPosition({20, 1, 0});   // driven away
    // The entry volume is switched off while he drives, so leaving must work without it.
    pressE();
    EXPECT_FALSE(vm->onCar);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_TRUE(canvas->activeSelf());
    // The spawn point is 3 units from the car along x, so with the car at 20 he comes out at 23. A
    // place remembered from when he got in would be 3.
    EXPECT_NEAR(glm::distance(player->transform().position(), Vec3(23, 1, 0)), 0, 1e-4f);
}

TEST_F(Props, StartUpActivatorAndBrokenCamera) {
    GameObject* lamp = engine.CreateObject("Lamp");
    lamp->SetActive(false);
    engine.CreateObject("OnStart")->AddComponent<NVX_ActiveOnStart>()->ToActiveObjects = {Ref<GameObject>(lamp)};
    GameObject* player = Box("Player", {0, 1, -5}, {0.5f, 1.8f, 0.5f});
    player->SetTag("Player");
    player->AddComponent<Rigidbody>()->isKinematic = true;
    auto* cam = engine.CreateObject("Cam", player)->AddComponent<NVX_DigitalCamera>();
    cam->HasCamera = true;
    GameObject* zone = Box("Storm", {0, 1, 0}, {2, 2, 2});
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    zone->AddComponent<NVX_BrokeCamera>();
    engine.Frame(kDt);
    EXPECT_TRUE(lamp->activeSelf());
    player->transform().SetPosition({0, 1, 0});   // walked in with the camera off: nothing
    Run(0.1f);
    EXPECT_FALSE(cam->BrokeIt);
    // He must leave first: the camera is switched on outside, so that the next entry finds it
    // running.
    player->transform().SetPosition({0, 1, -5});
    Run(0.1f);
    cam->SwitchCamera();
    player->transform().SetPosition({0, 1, 0});
    Run(0.1f);
    EXPECT_TRUE(cam->BrokeIt);
    EXPECT_FALSE(cam->usingCamera);
    // Switching is tried once more, because the breakage must also block later attempts and not
    // just turn the camera off once.
    cam->SwitchCamera();
    EXPECT_FALSE(cam->usingCamera) << "a broken camera stays off";
}

TEST_F(Props, StateLinksBalanceTheMachinesCountersOnceItHasStarted) {
    std::string error;
    // Two states joined by one bool, so the test can enter and leave Cinematic at will. The links
    // on that state ask for 1 position and 2 rotation references, different numbers so that
    // swapped counters would show.
    auto controller = AnimatorController::Parse(R"(
parameters:
  - {name: Scripted, type: bool}
states:
  - name: Idle
    transitions:
      - {to: Cinematic, when: [Scripted]}
  - name: Cinematic
    behaviours:
      - NVX_CinematicEnabler: {OnEnter: true, OnExit: false}
      - NVX_RootMotionConfigurator: {_rootPosition: 1, _rootRotation: 2}
    transitions:
      - {to: Idle, when: [not Scripted]}
)", "zombie", "zombie.yaml", error);
    ASSERT_TRUE(controller) << error;
    GameObject* z = engine.CreateObject("Zombie");
    auto* anim = z->AddComponent<Animator>();
    anim->SetController(controller);
    auto* machine = z->AddComponent<NVX_AIStateMachine>();
    Run(0.1f);
    // The second round catches a leak: a reference not given back on the first exit would make the
    // position count 2 here instead of 1.
    for (int round = 0; round < 2; ++round) {
        anim->SetBool("Scripted", true);
        Run(0.1f);
        EXPECT_TRUE(machine->cinematicEnabled());
        EXPECT_EQ(machine->_rootPositionRefCount, 1);
        EXPECT_EQ(machine->_rootRotationRefCount, 2);
        anim->SetBool("Scripted", false);
        Run(0.1f);
        EXPECT_FALSE(machine->cinematicEnabled());
        EXPECT_EQ(machine->_rootPositionRefCount, 0) << "the exit gives back what the entry asked";
        EXPECT_EQ(machine->_rootRotationRefCount, 0);
    }
    // Without a machine the links do nothing.
    GameObject* plain = engine.CreateObject("Puppet");
    auto* a2 = plain->AddComponent<Animator>();
    // The same parsed controller drives a second animator, this time on an object without
    // NVX_AIStateMachine.
    a2->SetController(controller);
    a2->SetBool("Scripted", true);
    Run(0.1f);
    auto* link = a2->GetBehaviour<NVX_RootMotionConfigurator>();
    // The link has to exist, or the check on its flag would say nothing about how it behaves
    // without a machine.
    ASSERT_TRUE(link);
    EXPECT_FALSE(link->_rootMotionProcessed);

    auto* net = engine.CreateObject("Route")->AddComponent<NVX_AIWaypointNetwork>();
    EXPECT_EQ(net->DisplayMode, PathDisplayMode::Connections);
    // The caller keeps the place in the route. From 0 the next marker is 1, which is empty, so the
    // search goes on to W2; from there it wraps round to W0.
    int i = 0;
    EXPECT_EQ(net->Next(i), nullptr) << "an empty route has no next waypoint";
    net->Waypoints = {Ref<GameObject>(engine.CreateObject("W0")), Ref<GameObject>(), Ref<GameObject>(engine.CreateObject("W2"))};
    EXPECT_EQ(net->Next(i)->name(), "W2") << "a missing marker is passed over";
    EXPECT_EQ(net->Next(i)->name(), "W0");
}

}  // namespace
