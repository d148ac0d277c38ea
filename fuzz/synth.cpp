// Sound recipes (content/audio/NAME.yaml) are edited by hand: any text must give a clip or an
// error naming the file. A clip is mono at the recipe's rate with every sample in -1..1.
#include <cmath>
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSynth.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto clip = eng::SynthesizeClip(fuzz::Text(data, size), "fuzz", "fuzz.yaml", error);
    if (!clip) {
        FUZZ_CHECK(fuzz::NamesFile(error, "fuzz.yaml"));
        return 0;
    }
    FUZZ_CHECK(clip->channels == 1);
    FUZZ_CHECK(clip->frequency >= 8000 && clip->frequency <= 48000);
    FUZZ_CHECK(clip->Pcm().size() <= size_t(30 * 48000));
    for (size_t i = 0; i < clip->Pcm().size(); ++i) FUZZ_CHECK(clip->Sample(i) >= -1.0f && clip->Sample(i) <= 1.0f);
    return 0;
}
