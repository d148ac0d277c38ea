/*
 * Runs on-screen helpers over time in a scene loaded from text: a fade that moves a canvas group's
 * alpha, a message line that empties itself, and a hiding zone that sets the player's state and
 * fades an icon. Calls set a direction or start a timer, and the rest happens as frames run, so
 * the tests alternate between calls and stretches of time. Objects are found by name, which ties
 * the tests to the names in the scene text.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/inventory/NVX_Hiding.h"
#include "game/inventory/NVX_HidingZone.h"
#include "game/inventory/NVX_UIFade.h"
#include "game/inventory/NVX_UITextManager.h"

using namespace eng;

namespace {

// Player and Visitor both start well outside the wardrobe's trigger and differ in the Player tag.
// The message line starts with text in it so that its clearing can be seen.
const char* kScene = R"(
objects:
  - name: Panel
    components:
      - CanvasGroup: {alpha: 0.5}
      - NVX_UIFade: {speed: 1.5}
  - name: itemInteraction
    components:
      - Text: {text: left over}
  - name: icon_hiding
    components:
      - CanvasGroup: {alpha: 0}
      - NVX_UIFade: {}
  - name: Wardrobe
    position: [0, 1, 0]
    components:
      - BoxCollider: {isTrigger: true, size: [3, 3, 3]}
      - NVX_HidingZone: {ShowGUI: true}
  - name: Player
    tag: Player
    position: [10, 1, 0]
    components:
      - CharacterController: {}
      - NVX_Hiding: {}
      - NVX_UITextManager: {}
  - name: Visitor
    position: [10, 1, 6]
    components:
      - CharacterController: {}
)";

struct Panels : ::testing::Test {
    LogCapture log;
    Engine engine;
    void SetUp() override {
        ASSERT_TRUE(engine.LoadSceneFromText(kScene, "Panels")) << log.Dump();
        engine.Frame(1 / 60.f);
    }
    // Adding a half rounds to the nearest whole frame; a product just under 6 for 0.1 s would
    // otherwise be cut to 5.
    void Run(float s) { engine.RunFrames(int(s * 60 + 0.5f), 1 / 60.f); }
    static float Alpha(const char* name) { return Find(name)->GetComponent<CanvasGroup>()->alpha; }
    static std::string Line() { return Find("itemInteraction")->GetComponent<Text>()->text; }
};

TEST_F(Panels, TheLastCallOfAFrameSetsTheFadeDirection) {
    struct Case {
        bool inThenOut, any;
        float after;   // alpha 0.5 after 0.1 s at 1.5 a second
    };
    // A tenth of a second moves the alpha by 0.15, to 0.35 or 0.65. In the last case neither
    // method is called, and the alpha stays put because a new fade has no direction.
    for (Case c : {Case{true, true, 0.35f}, Case{false, true, 0.65f}, Case{false, false, 0.5f}}) {
        // The scene is loaded again for each case, so objects are looked up inside the loop and
        // not kept from the pass before.
        SetUp();
        auto* fade = Find("Panel")->GetComponent<NVX_UIFade>();
        Find("Panel")->GetComponent<CanvasGroup>()->alpha = 0.5f;
        if (c.any && c.inThenOut) {
            fade->FadeIn();
            fade->FadeOut();
        } else if (c.any) {
            fade->FadeOut();
            fade->FadeIn();
        }
        Run(0.1f);
        EXPECT_NEAR(Alpha("Panel"), c.after, 1e-4f) << c.inThenOut << c.any;
    }
}

TEST_F(Panels, AFadeStaysWithinBoundsAndKeepsWinning) {
    auto* fade = Find("Panel")->GetComponent<NVX_UIFade>();
    fade->FadeOut();
    // A full second would move the alpha by 1.5, three times what is left, so an exact 0 shows
    // that it is clamped.
    Run(1);
    EXPECT_EQ(Alpha("Panel"), 0);
    EXPECT_TRUE(fade->TextOut) << "the direction outlives the fade";
    Find("Panel")->GetComponent<CanvasGroup>()->alpha = 1;   // someone else shows the panel
    // The fade-out is still in force and pulls the alpha down from 1 by 0.15.
    Run(0.1f);
    EXPECT_NEAR(Alpha("Panel"), 0.85f, 1e-4f);
    fade->FadeIn();
    Run(1);
    EXPECT_EQ(Alpha("Panel"), 1);
}

TEST_F(Panels, EachMessageClearsTheLineTwoSecondsAfterItsOwnStart) {
    EXPECT_EQ(Line(), "") << "cleared before the first frame";
    Find("Player")->SendMessage("ShowTextInfo", Value("THE DOOR IS LOCKED"));
    EXPECT_EQ(Line(), "THE DOOR IS LOCKED");
    Run(1);
    Find("Player")->SendMessage("ShowTextInfo", Value("GENERATOR IS WORKING"));
    EXPECT_EQ(Line(), "GENERATOR IS WORKING");
    Run(0.9f);
    EXPECT_EQ(Line(), "GENERATOR IS WORKING");
    // Now 2.05 s after the first message and 1.05 s after the second: the first timer fires and
    // empties the line whatever it holds.
    Run(0.15f);
    EXPECT_EQ(Line(), "") << "the first message's clear also clears the second";
    // Lets the second message's own clear, due at 3 s, go by; it would otherwise cut the next
    // message short.
    Run(1.5f);
    Find("Player")->SendMessage("ShowTextInfo", Value("AGAIN"));
    Run(1.9f);
    EXPECT_EQ(Line(), "AGAIN");
    Run(0.15f);
    EXPECT_EQ(Line(), "");
}

TEST_F(Panels, AHidingZoneHidesOnlyThePlayer) {
    for (bool withGUI : {true, false}) {
        SetUp();
        Find("Wardrobe")->GetComponent<NVX_HidingZone>()->ShowGUI = withGUI;
        auto* hiding = Find("Player")->GetComponent<NVX_Hiding>();
        auto* icon = Find("icon_hiding")->GetComponent<NVX_UIFade>();
        // The visitor stays inside for the rest of the pass, so the later checks depend on the
        // player's moves and not on the zone being empty.
        Find("Visitor")->transform().SetPosition({0, 1, 0});
        Run(0.1f);
        EXPECT_FALSE(hiding->Hiding) << "not the player";
        Find("Player")->transform().SetPosition({0, 1, 0.5f});
        Run(0.1f);
        EXPECT_TRUE(hiding->Hiding);
        // Without ShowGUI the icon gets no fade call in either direction, while the hiding state
        // changes just the same.
        EXPECT_EQ(icon->TextIn, withGUI);
        Find("Player")->transform().SetPosition({10, 1, 0});
        Run(0.1f);
        EXPECT_FALSE(hiding->Hiding);
        EXPECT_EQ(icon->TextOut, withGUI);
    }
}

}  // namespace
