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
    FUZZ_CHECK(!clip->Pcm().empty() && clip->Pcm().size() % size_t(clip->channels) == 0);
    for (size_t i = 0; i < clip->Pcm().size(); ++i) FUZZ_CHECK(clip->Sample(i) >= -1.0f && clip->Sample(i) <= 1.0f);
    return 0;
}
