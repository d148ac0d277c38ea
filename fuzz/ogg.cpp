// Ogg Vorbis files come from outside the project's own tools and are decoded by libvorbisfile:
// any bytes must give a clip fit to play or be refused with a reason.
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto clip = eng::AudioClip::FromOgg(fuzz::Text(data, size), "fuzz", error);
    if (!clip) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    FUZZ_CHECK(clip->channels >= 1 && clip->channels <= 8);
    FUZZ_CHECK(clip->frequency >= 1000 && clip->frequency <= 192000);
    FUZZ_CHECK(!clip->data.empty() && clip->data.size() % size_t(clip->channels) == 0);
    for (float v : clip->data) FUZZ_CHECK(v >= -1.0f && v <= 1.0f);   // NaN fails too
    return 0;
}
