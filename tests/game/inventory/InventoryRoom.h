#pragma once
// The inventory room (content/scenes/InventoryTest.yaml) loaded for a test, with the player
// turned and the buttons pressed the way the console script does it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Text.h"
#include "game/inventory/NVX_InventoryItem.h"
#include "game/inventory/NVX_InventoryManager.h"
#include "game/inventory/NVX_RaycastManager.h"
#include "game/kit/NVX_MouseLook.h"
#include "game/kit/NVX_PauseManager.h"

namespace invtest {

inline void ClearFlags() {
    NVX_RaycastManager::ExaminingObject = NVX_RaycastManager::ReadingPaper = false;
    NVX_RaycastManager::UsingSecurityCam = NVX_RaycastManager::raycastingObj = false;
    NVX_PauseManager::GamePaused = false;
    NVX_InventoryManager::inventoryOpen = false;
    eng::Time::timeScale = 1;
}

// Records every text the player's message line is asked to show.
class MessageSpy : public eng::Behaviour {
    ENG_CLASS(MessageSpy, eng::Behaviour)
public:
    std::vector<std::string> texts;
    void ShowTextInfo(const std::string& t) { texts.push_back(t); }
    int Count(const std::string& t) const {
        int n = 0;
        for (auto& s : texts) n += s == t;
        return n;
    }
};

// Where the room's objects lie, as bearings from the player; the candy and the radio lie higher
// up, at kHigh degrees above the view.
namespace at {
constexpr float kCellarKey = 0, kCellarDoor = 20, kRounds8 = 40, kRounds12 = 60, kMoreRounds12 = 80, kMedkit = 100,
                kPistol = 120, kNote = 140, kBackpack = 160, kHallDoor = 180, kLamp = 200, kDeadLamp = 220, kKey1 = 240,
                kKey2 = 260, kKeyClear = 280, kKeySubmit = 300, kKeypadDoor = 320, kBatteries = 340, kCandy = 10,
                kRadio = 30, kHigh = 18;
}  // namespace at

struct InventoryRoom : ::testing::Test {
    static constexpr float kDt = 1 / 64.0f;
    eng::LogCapture log;
    eng::Engine engine;
    MessageSpy* messages = nullptr;

    void SetUp() override {
        ClearFlags();
        ASSERT_TRUE(engine.LoadSceneNow("InventoryTest")) << log.Dump();
        messages = Player()->AddComponent<MessageSpy>();
        Frame();
    }
    void TearDown() override {
        eng::Input::Script().Reset();
        ClearFlags();
    }

    void Frame() { engine.Frame(kDt); }
    void Run(float seconds) { engine.RunFrames(int(seconds / kDt + 0.5f), kDt); }
    // Pressed for one frame, then released in the next, so that taps in a row are presses each.
    void Tap(const char* button) {
        eng::Input::Script().Tap(button);
        Frame();
        Frame();
    }
    // Turns the body to a bearing of the room (degrees from +Z) and the view up by `pitch`.
    void Aim(float bearing, float pitch = 0) {
        Player()->transform().SetEulerAngles({0, bearing, 0});
        if (auto* look = Cam()->GetComponent<NVX_MouseLook>()) look->rotationY = pitch;
        Frame();
    }
    // Examines what lies at the bearing until its flight is over, then picks it up.
    void PickUp(float bearing, float pitch = 0) {
        Aim(bearing, pitch);
        Tap("View");
        Run(1.1f);
        Tap("Interact");
    }

    static eng::GameObject* Player() { return eng::Find("Player"); }
    static eng::GameObject* Cam() { return eng::Find("Player/CamHolder/Camera"); }
    static NVX_RaycastManager* Ray() { return Cam()->GetComponent<NVX_RaycastManager>(); }
    static NVX_InventoryManager* Inv() { return eng::FindObjectOfType<NVX_InventoryManager>(); }
    NVX_InventorySlot* Slot(const char* name) {
        eng::GameObject* g = engine.scene().FindPath(std::string("Canvas/Inventory/Panel/") + name, true);
        return g ? g->GetComponent<NVX_InventorySlot>() : nullptr;
    }
    static std::string Line() { return eng::Find("Canvas/itemInteraction")->GetComponent<eng::Text>()->text; }
};

}  // namespace invtest
