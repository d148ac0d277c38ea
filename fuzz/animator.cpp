// Animator controllers (content/animators/NAME.yaml) are edited by hand: any text must give a
// controller or an error naming the file. Clips named by the text load from the shipped content.
// Whatever is accepted also drives an Animator for a few frames, with every parameter poked.
#include <cmath>
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built on the first input and shared by all later ones, so each run has to remove what it
    // adds. Log echo is turned off before the engine is constructed.
    static eng::Engine* engine = [] {
        eng::Log::SetEcho(false);
        return new eng::Engine();
    }();
    std::string error;
    auto ctl = eng::AnimatorController::Parse(fuzz::Text(data, size), "fuzz", "fuzz.yaml", error);
    if (!ctl) {
        FUZZ_CHECK(fuzz::NamesFile(error, "fuzz.yaml"));
        // The log is cleared on both ways out, so messages do not pile up from one input to the
        // next.
        eng::Log::Clear();
        return 0;
    }
    const int states = int(ctl->states.size());
    // An accepted controller has at least one state, and its default index points into the list.
    FUZZ_CHECK(states > 0 && ctl->defaultIndex >= 0 && ctl->defaultIndex < states);
    // Target indices must lie within the state list, and the times must be finite. The same test
    // serves transitions from a state and from any state.
    auto transitionOk = [&](const eng::AnimatorTransition& t) {
        return t.toIndex >= 0 && t.toIndex < states && std::isfinite(t.exitTime) && std::isfinite(t.duration);
    };
    for (auto& s : ctl->states) {
        FUZZ_CHECK(std::isfinite(s.speed) && std::isfinite(s.length) && s.length > 0);
        for (auto& t : s.transitions) FUZZ_CHECK(transitionOk(t));
    }
    for (auto& t : ctl->anyState) FUZZ_CHECK(transitionOk(t));
    for (auto& p : ctl->parameters) FUZZ_CHECK(std::isfinite(p.defaultFloat));
    for (auto& s : ctl->states)
        for (auto& t : s.transitions)
            for (auto& c : t.conditions) FUZZ_CHECK(std::isfinite(c.threshold));

    eng::GameObject* go = engine->CreateObject("Fuzzed");
    auto* animator = go->AddComponent<eng::Animator>();
    animator->SetController(ctl);
    // Over the four frames floats take -0.5, 0, 0.5 and 1, integers -1, 0, 1 and 2, and booleans
    // alternate from false, so conditions see negative, zero and positive values. Triggers are set
    // again before each frame.
    for (int frame = 0; frame < 4; ++frame) {
        for (auto& p : ctl->parameters) {
            switch (p.type) {
                case eng::AnimatorParameterType::Float: animator->SetFloat(p.name, frame * 0.5f - 0.5f); break;
                case eng::AnimatorParameterType::Int: animator->SetInteger(p.name, frame - 1); break;
                case eng::AnimatorParameterType::Bool: animator->SetBool(p.name, frame % 2 == 1); break;
                case eng::AnimatorParameterType::Trigger: animator->SetTrigger(p.name); break;
            }
        }
        engine->Frame(0.25f);
    }
    // Removed at once, because the engine outlives this call and the next input would otherwise
    // run with this object still present.
    engine->DestroyImmediate(go);
    eng::Log::Clear();
    return 0;
}
