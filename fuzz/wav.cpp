// WAV files come from outside the project's own tools: any bytes must read or be refused with a
// reason. What reads holds whole frames of samples in -1..1 and survives a write and a re-read.
#include <cmath>
#include <cstdint>

#include "engine/audio/WavFile.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::PcmData pcm;
    std::string error;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!eng::ReadWav(bytes, pcm, error)) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    FUZZ_CHECK(pcm.channels >= 1 && pcm.channels <= 8);
    FUZZ_CHECK(pcm.frequency >= 1000 && pcm.frequency <= 384000);
    FUZZ_CHECK(pcm.samples.size() % size_t(pcm.channels) == 0);
    for (float v : pcm.samples) FUZZ_CHECK(v >= -1.0f && v <= 1.0f);
    eng::PcmData again;
    FUZZ_CHECK(eng::ReadWav(eng::WriteWav16(pcm), again, error));
    FUZZ_CHECK(again.channels == pcm.channels && again.frequency == pcm.frequency);
    FUZZ_CHECK(again.samples.size() == pcm.samples.size());
    return 0;
}
