#include "engine/audio/AudioClip.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio/AudioSynth.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
constexpr size_t kMaxFileBytes = size_t(64) << 20;
}

float AudioClip::Peak() const {
    float p = 0;
    for (float v : data) p = std::max(p, std::fabs(v));
    return p;
}

float AudioClip::Rms() const {
    if (data.empty()) return 0;
    double sum = 0;
    for (float v : data) sum += double(v) * v;
    return float(std::sqrt(sum / double(data.size())));
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency, std::vector<float> data) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->channels = std::max(1, channels);
    c->frequency = std::max(1, frequency);
    c->data = std::move(data);
    c->data.resize(c->data.size() - c->data.size() % size_t(c->channels));
    return c;
}

std::shared_ptr<AudioClip> AudioClip::FromWav(const std::string& bytes, const std::string& name, std::string& error) {
    PcmData pcm;
    if (!ReadWav(bytes, pcm, error)) return nullptr;
    return Create(name, pcm.channels, pcm.frequency, std::move(pcm.samples));
}

std::shared_ptr<AudioClip> AudioClip::FromOgg(const std::string& bytes, const std::string& name, std::string& error) {
    if (bytes.size() > size_t(INT32_MAX)) {
        error = "the Ogg file is too large";
        return nullptr;
    }
    int channels = 0, rate = 0;
    short* out = nullptr;
    int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()), &channels, &rate, &out);
    if (frames < 0 || !out || channels < 1 || rate < 1) {
        std::free(out);
        error = "not a readable Ogg Vorbis file";
        return nullptr;
    }
    std::vector<float> data(size_t(frames) * size_t(channels));
    for (size_t i = 0; i < data.size(); ++i) data[i] = float(out[i]) / 32768.0f;
    std::free(out);
    return Create(name, channels, rate, std::move(data));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& name, std::string& error) {
    if (!Files::IsSafeName(name)) {
        error = fmt::format("audio clip name \"{}\" is not a plain file name", name);
        return nullptr;
    }
    const std::string base = Files::ContentDir() + "/audio/" + name;
    std::shared_ptr<AudioClip> clip;
    if (auto wav = Files::ReadText(base + ".wav", kMaxFileBytes)) {
        clip = FromWav(*wav, name, error);
        if (!clip) error = fmt::format("{}.wav: {}", base, error);
    } else if (auto ogg = Files::ReadText(base + ".ogg", kMaxFileBytes)) {
        clip = FromOgg(*ogg, name, error);
        if (!clip) error = fmt::format("{}.ogg: {}", base, error);
    } else if (auto recipe = Files::ReadText(base + ".yaml", 1u << 20)) {
        clip = SynthesizeClip(*recipe, name, base + ".yaml", error);
    } else {
        error = fmt::format("AudioClip \"{}\" not found (no {}.wav, .ogg or .yaml)", name, base);
    }
    return clip;
}

namespace {
[[maybe_unused]] const bool registered = [] {
    Assets::RegisterLoader(AudioClip::kAssetKind, [](const std::string& name, std::string& error) -> std::shared_ptr<void> {
        return AudioClip::Load(name, error);
    });
    return true;
}();
}  // namespace

}  // namespace eng
