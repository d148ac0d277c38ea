#pragma once
// RIFF/WAVE reading and writing. The reader is strict: every size is checked against the
// bytes that are really there, so a truncated or inconsistent file is refused with a reason.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct PcmData {
    int channels = 1;
    int frequency = 44100;
    std::vector<float> samples;   // interleaved, -1..1
    size_t frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
};

// PCM 8, 16, 24 or 32 bit, or 32/64-bit float, plain or in the extensible format.
bool ReadWav(std::string_view bytes, PcmData& out, std::string& error);
// 16-bit PCM.
std::string WriteWav16(const PcmData& pcm);

}  // namespace eng
