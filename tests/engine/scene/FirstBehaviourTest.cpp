// The first behaviour of docs/engine.md, whole: a game keeps the class in game/<subsystem>/Blink.h
// and .cpp; here it sits beside its test so the page's example always builds and works.
#include <gtest/gtest.h>

#include "engine/render/Light.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Engine.h"

// Switches a light off for a moment now and then.
class Blink : public eng::Behaviour {
    ENG_CLASS(Blink, eng::Behaviour)
public:
    float every = 3;             // seconds between blinks
    eng::Ref<eng::Light> lamp;   // a handle, never a raw pointer kept across frames

    void Start() override { InvokeRepeating("Off", every, every); }

private:
    void Off() {
        if (eng::Light* l = lamp.get()) l->SetEnabled(false);   // get(): the lamp may be gone
        Invoke("On", 0.125f);
    }
    void On() {
        if (lamp) lamp->SetEnabled(true);   // -> on an empty handle stops the program: check first
    }
};

ENG_REGISTER(Blink)
void Blink::Bind(eng::ClassBuilder<Blink>& c) {
    c.field("every", &Blink::every).field("lamp", &Blink::lamp).op("Off", &Blink::Off).op("On", &Blink::On);
}

TEST(FirstBehaviour, TheLampGoesOffForAMomentThenComesBack) {
    eng::LogCapture log;
    eng::Engine engine;
    ASSERT_TRUE(engine.LoadSceneFromText(R"(
objects:
  - name: Lamp
    components:
      - Light: {intensity: 2}
      - Blink: {every: 1, lamp: Lamp}
)", "FirstBehaviour")) << log.Dump();
    auto* light = engine.scene().Find("Lamp")->GetComponent<eng::Light>();
    engine.RunFrames(34, 1.0f / 32);   // Start ran in the first frame; a second after it, off
    EXPECT_FALSE(light->enabled());
    engine.RunFrames(4, 1.0f / 32);    // 0.125 s later: on again
    EXPECT_TRUE(light->enabled());
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
}
