#pragma once
// A sound in memory: float samples, interleaved by channel. Assets of kind "AudioClip", loaded
// by name from content/audio/: NAME.wav, NAME.ogg, or a synthesis recipe NAME.yaml.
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
    std::vector<float> data;   // interleaved, -1..1
    // The language table's term for what this sound means to a player who cannot hear it
    // ("Heavy footsteps"); empty for sounds that carry no meaning. A recipe's `caption:`.
    std::string caption;

    int samples() const { return channels > 0 ? int(data.size() / size_t(channels)) : 0; }   // per channel
    float length() const { return frequency > 0 ? float(samples()) / float(frequency) : 0.0f; }
    float Peak() const;
    float Rms() const;

    static std::shared_ptr<AudioClip> Create(std::string name, int channels, int frequency, std::vector<float> data);
    static std::shared_ptr<AudioClip> Load(const std::string& name, std::string& error);
    static std::shared_ptr<AudioClip> FromWav(const std::string& bytes, const std::string& name, std::string& error);
    static std::shared_ptr<AudioClip> FromOgg(const std::string& bytes, const std::string& name, std::string& error);
};

using AudioClipRef = AssetRef<AudioClip>;

}  // namespace eng
