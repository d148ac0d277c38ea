// Rooms in the mix: a wall between the ear and a positioned source muffles it (less gain, fewer
// highs) and a doorway does not; the room the listener stands in sets the reverb.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioReverbZone.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Engine.h"

using namespace eng;

namespace {

struct Room : ::testing::Test {
    Engine engine;
    AudioSystem* audio = engine.GetSystem<AudioSystem>();
    AudioSource* source = nullptr;

    void SetUp() override {
        engine.CreateObject("Ear")->AddComponent<AudioListener>();
        std::vector<float> tone(22050, 0.25f);
        source = engine.CreateObject("Speaker")->AddComponent<AudioSource>();
        source->clip = AudioClipRef("tone", AudioClip::Create("tone", 1, 22050, tone));
        source->loop = true;
        source->spatialBlend = 1;
        source->transform().SetPosition({0, 0, 6});
        source->Play();
    }
    GameObject* Wall(Vec3 at, Vec3 size) {
        GameObject* w = engine.CreateObject("Wall");
        w->transform().SetPosition(at);
        w->transform().SetLocalScale(size);
        w->AddComponent<BoxCollider>();
        return w;
    }
    VoiceOut Heard() {
        engine.RunFrames(30, 1 / 30.0f);   // a second: the occlusion eases in
        auto voices = audio->Mix();
        EXPECT_EQ(voices.size(), 1u);
        return voices.empty() ? VoiceOut{} : voices[0];
    }
};

TEST_F(Room, AWallMufflesAndADoorwayDoesNot) {
    const VoiceOut open = Heard();
    EXPECT_FLOAT_EQ(open.gainHF, 1);
    // Two skins back to back are one wall.
    std::vector<GameObject*> walls{Wall({0, 0, 2.95f}, {4, 3, 0.1f}), Wall({0, 0, 3.05f}, {4, 3, 0.1f})};
    const VoiceOut walled = Heard();
    EXPECT_NEAR(audio->Occlusion(source), 1, 0.01);
    EXPECT_NEAR(walled.gain, open.gain * AudioSystem::kWallGain, 0.01 * open.gain);
    EXPECT_NEAR(walled.gainHF, AudioSystem::kWallHF, 0.01);
    // A second wall further on muffles more, up to the limit.
    walls.push_back(Wall({0, 0, 4.5f}, {4, 3, 0.1f}));
    walls.push_back(Wall({0, 0, 5.0f}, {4, 3, 0.1f}));
    Heard();
    EXPECT_NEAR(audio->Occlusion(source), AudioSystem::kMaxWalls, 0.01);
    // The same walls with a gap on the line: heard as in the open again.
    for (GameObject* g : walls) g->transform().SetPosition(g->transform().position() + Vec3(3, 0, 0));
    const VoiceOut doorway = Heard();
    EXPECT_NEAR(doorway.gain, open.gain, 0.01 * open.gain);
    EXPECT_NEAR(doorway.gainHF, 1, 0.01);
}

TEST_F(Room, TheSmallestZoneAroundTheListenerSetsTheReverb) {
    EXPECT_EQ(audio->ListenerReverb().wet, 0) << "dry outside every zone";
    EXPECT_EQ(Heard().wet, 0);
    auto* house = engine.CreateObject("House")->AddComponent<AudioReverbZone>();
    house->size = {40, 10, 40};
    house->decayTime = 2;
    auto* hall = engine.CreateObject("Hall")->AddComponent<AudioReverbZone>();
    hall->size = {4, 3, 4};
    hall->decayTime = 0.5f;
    hall->gain = 7;   // out of range: clamped
    ReverbOut r = audio->ListenerReverb();
    EXPECT_FLOAT_EQ(r.decayTime, 0.5f);
    EXPECT_FLOAT_EQ(r.gain, 1);
    EXPECT_FLOAT_EQ(r.wet, 1);
    EXPECT_GT(Heard().wet, 0.9f);
    hall->transform().SetPosition({10, 0, 0});
    EXPECT_FLOAT_EQ(audio->ListenerReverb().decayTime, 2);
    house->SetEnabled(false);
    hall->SetEnabled(false);
    engine.RunFrames(1, 1 / 30.0f);
    EXPECT_EQ(audio->ListenerReverb().wet, 0);
}

}  // namespace
