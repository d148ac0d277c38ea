/*
 * Checks two kinds of shared bookkeeping: static flags that say whether the player's input is
 * taken away, and counters by which an AI state machine decides on root motion. The flags belong
 * to classes and not to objects, so they outlast an engine. The tests that set them therefore
 * clear them again at the end.
 */
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "game/inventory/InteractionFlags.h"
#include "game/inventory/NVX_AIStateMachine.h"

using namespace eng;

namespace {

void ClearFlags() {
    NVX_RaycastManager::ExaminingObject = NVX_RaycastManager::ReadingPaper = NVX_RaycastManager::UsingSecurityCam = false;
    NVX_RaycastManager::raycastingObj = false;
    NVX_PauseManager::GamePaused = false;
    NVX_InventoryManager::inventoryOpen = false;
}

TEST(InteractionFlags, AnyOfTheFirstFiveTakesTheInputAway) {
    // Holding the flag by address lets one loop set each static in turn. The last case is the
    // counter-example: raycastingObj must leave the input alone.
    struct Case {
        bool* flag;
        bool blocks;
    };
    for (Case c : {Case{&NVX_RaycastManager::ExaminingObject, true}, Case{&NVX_RaycastManager::ReadingPaper, true},
                   Case{&NVX_RaycastManager::UsingSecurityCam, true}, Case{&NVX_PauseManager::GamePaused, true},
                   Case{&NVX_InventoryManager::inventoryOpen, true}, Case{&NVX_RaycastManager::raycastingObj, false}}) {
        // Starting from all clear proves that the block comes from this flag and not from one set
        // in an earlier case.
        ClearFlags();
        EXPECT_FALSE(InteractionBlocksInput());
        *c.flag = true;
        EXPECT_EQ(InteractionBlocksInput(), c.blocks);
    }
    ClearFlags();
}

TEST(InteractionFlags, TheRayAndThePauseMenuStartClearOfTheirOldState) {
    Engine engine;
    NVX_RaycastManager::ExaminingObject = NVX_RaycastManager::ReadingPaper = NVX_RaycastManager::UsingSecurityCam = true;
    NVX_PauseManager::GamePaused = true;
    engine.CreateObject("Camera")->AddComponent<NVX_RaycastManager>();
    engine.CreateObject("PauseMenu")->AddComponent<NVX_PauseManager>();
    // Adding the components leaves the flags as they were; the frame below is what resets them.
    EXPECT_TRUE(NVX_RaycastManager::ExaminingObject) << "one flag for the whole process, not per object";
    engine.Frame(1 / 60.f);
    EXPECT_FALSE(NVX_RaycastManager::ExaminingObject);
    EXPECT_FALSE(NVX_PauseManager::GamePaused);
    // A player who died reading a note or at a monitor must not leave the next one's keys dead.
    EXPECT_FALSE(NVX_RaycastManager::ReadingPaper);
    EXPECT_FALSE(NVX_RaycastManager::UsingSecurityCam);
    ClearFlags();
}

TEST(AIStateMachine, RootMotionLastsWhileAnyoneRequestsIt) {
    Engine engine;
    auto* sm = engine.CreateObject("Zombie")->AddComponent<NVX_AIStateMachine>();
    sm->AddRootMotionRequest(1, 0);
    sm->AddRootMotionRequest(1, 1);
    sm->AddRootMotionRequest(-1, -1);
    // The requests add up: 1 + 1 - 1 = 1 keeps the position on, 0 + 1 - 1 = 0 turns the rotation
    // off. Whoever adds a request must take back the same amounts.
    EXPECT_EQ(sm->_rootPositionRefCount, 1);
    EXPECT_EQ(sm->_rootRotationRefCount, 0);
    EXPECT_TRUE(sm->useRootPosition());
    EXPECT_FALSE(sm->useRootRotation());
    std::string error;
    // Looks the operation up by name, so the test also covers its binding to the class.
    ASSERT_TRUE(sm->GetClass().FindOp("cinematicEnabled")->Call(sm, Value(true), error)) << error;
    EXPECT_TRUE(sm->_cinematicEnabled);
}

}  // namespace
