// Animation clips (content/animations/NAME.yaml) are edited by hand: any text must give a clip
// or an error naming the file. A clip's curves are in time order and sampling stays finite.
#include <cmath>
#include <cstdint>

#include "engine/anim/AnimationClip.h"
#include "fuzz/FuzzCheck.h"

namespace {
bool Finite(const eng::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto clip = eng::AnimationClip::Parse(fuzz::Text(data, size), "fuzz", "fuzz.yaml", error);
    if (!clip) {
        FUZZ_CHECK(fuzz::NamesFile(error, "fuzz.yaml"));
        return 0;
    }
    FUZZ_CHECK(std::isfinite(clip->length) && clip->length >= 0);
    for (auto& c : clip->curves) {
        FUZZ_CHECK(!c.keys.empty());
        for (size_t i = 1; i < c.keys.size(); ++i) FUZZ_CHECK(c.keys[i - 1].time < c.keys[i].time);
    }
    for (auto mode : {eng::WrapMode::Once, eng::WrapMode::Loop, eng::WrapMode::PingPong, eng::WrapMode::ClampForever})
        for (float t : {-1.5f, 0.0f, 0.37f, clip->length, clip->length * 2.5f + 1}) {
            float w = clip->WrapTime(t, mode);
            FUZZ_CHECK(std::isfinite(w) && w >= 0 && w <= clip->length);
            for (auto& c : clip->curves) FUZZ_CHECK(Finite(c.Evaluate(w)));
        }
    return 0;
}
