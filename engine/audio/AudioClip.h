#pragma once
// A sound in memory: 16-bit samples, interleaved by channel. Assets of kind "AudioClip", loaded
// by name from content/audio/: NAME.wav, NAME.ogg, or a synthesis recipe NAME.yaml.
// 16 bits is what the output is handed anyway; floats would hold every clip at twice the bytes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"

namespace eng {

class AudioClip {
public:
    static constexpr const char* kAssetKind = "AudioClip";

    std::string name;
    int channels = 1;
    int frequency = 44100;
    // The language table's term for what this sound means to a player who cannot hear it
    // ("Heavy footsteps"); empty for sounds that carry no meaning. A recipe's `caption:`.
    std::string caption;

    int samples() const { return frames_; }   // per channel
    // The samples, interleaved; full scale is 32768. Made again from the clip's file or recipe
    // if they were released (empty if that fails now).
    const std::vector<int16_t>& Pcm() const;
    // Sample i of the interleaved data, -1 to just under 1.
    float Sample(size_t i) const { return float(Pcm()[i]) * (1.0f / 32768.0f); }
    // Frees the samples of a clip that can make them again (loaded by name): an output that
    // holds its own copy keeps no second one. Clips made in memory keep theirs.
    void ReleaseSamples() const;
    bool SamplesHeld() const { return !released_; }
    float length() const { return frequency > 0 ? float(samples()) / float(frequency) : 0.0f; }
    float Peak() const;
    float Rms() const;

    // -1..1 to 16 bits, rounded to the nearest step; beyond full scale clips, NaN is silence.
    static int16_t Quantize(float x);

    static std::shared_ptr<AudioClip> Create(std::string name, int channels, int frequency, const std::vector<float>& data);
    static std::shared_ptr<AudioClip> Create(std::string name, int channels, int frequency, std::vector<int16_t> pcm);
    static std::shared_ptr<AudioClip> Load(const std::string& name, std::string& error);
    static std::shared_ptr<AudioClip> FromWav(const std::string& bytes, const std::string& name, std::string& error);
    static std::shared_ptr<AudioClip> FromOgg(const std::string& bytes, const std::string& name, std::string& error);

private:
    mutable std::vector<int16_t> pcm_;
    mutable bool released_ = false;
    int frames_ = 0;
    bool loaded_ = false;   // by Load, from content/audio/
};

using AudioClipRef = AssetRef<AudioClip>;

}  // namespace eng
