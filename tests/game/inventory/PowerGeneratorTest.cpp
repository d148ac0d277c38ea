/*
 * Takes one generator through a start, a second use and a shutdown, and checks what each step does
 * to the power control, the lights, the effects, the sounds and the message line. Generator and
 * control name each other in the scene: starting the generator powers the control and its objects,
 * and disabling from the control stops the generator. The steps share one scene and build on each
 * other, so their order matters.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Text.h"
#include "game/inventory/NVX_PowerGenerator.h"
#include "game/inventory/NVX_UITextManager.h"
#include "game/kit/NVX_PowerControl.h"

using namespace eng;

namespace {

// Smoke starts active and Dust inactive, the reverse of what a stopped generator shows, so the
// start-up code has something to put right.
const char* kScene = R"(
objects:
  - name: Fuse
    components:
      - NVX_PowerControl: {generators: [Generator], poweredObjects: [Lights]}
  - name: Lights
  - name: Generator
    components:
      - NVX_PowerGenerator:
          powerControl: Fuse
          working_fx: [Generator/Smoke]
          not_working_fx: [Generator/Dust]
          initialworkingSound: Generator/Start
          workingSound: Generator/Run
    children:
      - name: Smoke
      - name: Dust
        active: false
      - name: Start
        components:
          - AudioSource: {clip: PgHum, loop: true, playOnAwake: false}
      - name: Run
        components:
          - AudioSource: {clip: PgHum, loop: true, playOnAwake: false}
  - name: Player
    components:
      - NVX_UITextManager: {}
  - name: itemInteraction
    components:
      - Text: {}
)";

TEST(PowerGenerator, StartingPowersTheHouseAndAWorkingGeneratorSaysSo) {
    LogCapture log;
    Engine engine;
    // Both sources loop this clip, so they don't fall silent just because it has run out.
    Assets::Add(AudioClip::kAssetKind, "PgHum", AudioClip::Create("PgHum", 1, 8000, std::vector<float>(8000, 0.2f)));
    ASSERT_TRUE(engine.LoadSceneFromText(kScene, "Power")) << log.Dump();
    engine.Frame(1 / 60.f);
    auto* gen = Find("Generator")->GetComponent<NVX_PowerGenerator>();
    auto* fuse = Find("Fuse")->GetComponent<NVX_PowerControl>();
    auto playing = [](const char* n) { return Find(n)->GetComponent<AudioSource>()->isPlaying(); };
    EXPECT_FALSE(Find("Generator/Smoke")) << "effects match a stopped generator before the first frame";
    EXPECT_TRUE(Find("Generator/Dust"));
    EXPECT_FALSE(Find("Lights"));

    gen->interactGenerator();
    EXPECT_TRUE(gen->isWorking);
    EXPECT_TRUE(fuse->isPowered);
    // A successful start leaves the message line empty; the text belongs to the second use.
    EXPECT_EQ(Find("itemInteraction")->GetComponent<Text>()->text, "");
    EXPECT_TRUE(Find("Lights"));
    EXPECT_TRUE(Find("Generator/Smoke"));
    EXPECT_FALSE(Find("Generator/Dust"));
    EXPECT_TRUE(playing("Generator/Start"));
    EXPECT_FALSE(playing("Generator/Run"));
    // 125 frames are about 2.08 s, enough for the running sound, still silent right after the
    // start, to set in.
    engine.RunFrames(125, 1 / 60.f);
    EXPECT_TRUE(playing("Generator/Run"));

    // Using a generator that already runs is not a toggle: it reports and stays on.
    gen->interactGenerator();
    EXPECT_EQ(Find("itemInteraction")->GetComponent<Text>()->text, "GENERATOR IS WORKING");
    EXPECT_TRUE(gen->isWorking);

    // The shutdown comes from the control's side and has to undo all of the start, including the
    // looping sounds, which would not end by themselves.
    fuse->DisableGenerators();
    EXPECT_FALSE(gen->isWorking);
    EXPECT_FALSE(fuse->isPowered);
    EXPECT_FALSE(Find("Lights"));
    EXPECT_FALSE(playing("Generator/Start"));
    EXPECT_FALSE(playing("Generator/Run"));
    EXPECT_FALSE(Find("Generator/Smoke"));
    EXPECT_TRUE(Find("Generator/Dust"));
}

}  // namespace
