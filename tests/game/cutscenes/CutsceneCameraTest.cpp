// A cutscene camera takes the view from the gameplay canvases: nothing on them is drawn while it
// is there, and all of it comes back when the last one goes, whichever order they come and go in.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Value.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/cutscenes/CutsceneCamera.h"
#include "game/inventory/NVX_NormalDoor.h"
#include "tests/game/HouseFixture.h"

using namespace eng;

namespace {

const char* kScene = R"(
objects:
  - name: Hud
    components:
      - RectTransform: {}
      - Canvas: {referenceResolution: [1280, 720]}
    children:
      - name: Hint
        components:
          - RectTransform: {sizeDelta: [600, 40]}
          - Text: {text: "A HINT"}
  - name: Titles
    components:
      - RectTransform: {}
      - Canvas: {sortingOrder: 10}
    children:
      - name: Title
        components:
          - RectTransform: {sizeDelta: [600, 40]}
          - Text: {text: "A TITLE"}
  - name: Opening
    components:
      - Camera: {}
      - CutsceneCamera: {Hide: [Hud]}
  - name: Roof
    active: false
    components:
      - Camera: {depth: 10}
      - CutsceneCamera: {Hide: [Hud]}
  - name: Closeup
    active: false
    components:
      - Camera: {depth: 5}
      - CutsceneCamera: {Hide: [Hud]}
)";

bool Drawn(const std::string& text) {
    for (const Draw2D& d : UI::Collect())
        if (d.text == text && d.textColor.a > 0) return true;
    return false;
}

struct CutsceneCameras : ::testing::Test {
    LogCapture log;
    Engine engine;
    void SetUp() override {
        ASSERT_TRUE(engine.LoadSceneFromText(kScene, "Cutscenes")) << log.Dump();
        engine.Frame(1 / 60.f);
    }
    GameObject* Object(const char* path) { return engine.scene().FindPath(path, true); }   // inactive too
};

TEST_F(CutsceneCameras, TheLastToGoGivesTheViewBack) {
    GameObject* opening = Find("Opening");
    GameObject* roof = Object("Roof");
    GameObject* closeup = Object("Closeup");
    ASSERT_TRUE(opening && roof && closeup);
    EXPECT_FALSE(Drawn("A HINT")) << "hidden from the scene's first frame";
    EXPECT_TRUE(Drawn("A TITLE")) << "a canvas it does not name";

    // One comes as the other goes, then a third over it; they go in another order.
    roof->SetActive(true);
    opening->SetActive(false);
    engine.Frame(1 / 60.f);
    EXPECT_FALSE(Drawn("A HINT")) << "handed from camera to camera";
    closeup->SetActive(true);
    engine.Frame(1 / 60.f);
    roof->SetActive(false);
    engine.Frame(1 / 60.f);
    EXPECT_FALSE(Drawn("A HINT")) << "one camera still has the view";
    closeup->SetActive(false);
    engine.Frame(1 / 60.f);
    EXPECT_TRUE(Drawn("A HINT")) << "the view is the player's again";
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
    EXPECT_EQ(log.Count("CutsceneCamera"), 0) << log.Dump();
}

TEST_F(CutsceneCameras, ACanvasSwitchedOffByItsOwnerStaysOff) {
    Find("Opening")->SetActive(false);
    engine.Frame(1 / 60.f);
    ASSERT_TRUE(Drawn("A HINT"));
    Find("Hud")->GetComponent<Canvas>()->SetEnabled(false);   // as a vehicle's view does
    Object("Roof")->SetActive(true);
    engine.Frame(1 / 60.f);
    Object("Roof")->SetActive(false);
    engine.Frame(1 / 60.f);
    EXPECT_FALSE(Find("Hud")->GetComponent<Canvas>()->enabled());
    EXPECT_FALSE(Drawn("A HINT"));
}

TEST_F(CutsceneCameras, WhatItHidesMayGoWithoutHarm) {
    DestroyImmediate(Find("Hud"));
    Find("Opening")->SetActive(false);
    Destroy(Find("Titles"));
    engine.RunFrames(2, 1 / 60.f);
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
}

// The house's roof escape: the hint line that was up as the player reached the roof door, the
// HUD and the weapon's count leave the screen as the view flies out of the door.
struct HouseEscape : housetest::HouseFixture {};

TEST_F(HouseEscape, TheRoofEscapeCarriesNoHintOrHud) {
    StartLevel(0);
    if (HasFatalFailure()) return;
    Find("ClownEnemy")->SendMessage("applyDamage", Value(100000));
    engine->scene().FindPath("Canvas/Hint", true)->SetActive(true);
    engine->RunFrames(90, 1 / 60.f);
    const std::string hint = "THE PICTURES KNOW THE WAY TO THE BEDROOM.";
    ASSERT_TRUE(Drawn(hint)) << "the hint line is up before the escape";
    ASSERT_TRUE(Drawn("HEALTH"));

    // The roof door opened with its key, and the player at it.
    Find("RoofDoor/Leaf")->GetComponent<NVX_NormalDoor>()->TypeOfSafe = SafeMode::Open;
    engine->scene().FindPath("RoofDoorWatch", true)->SetActive(true);
    engine->RunFrames(60, 1 / 60.f);
    ASSERT_TRUE(Find("Roof/RoofCamera")) << "the escape's view has not come";
    EXPECT_FALSE(Drawn(hint)) << "the hint line over the escape";
    EXPECT_FALSE(Drawn("HEALTH")) << "the HUD over the escape";
}

}  // namespace
