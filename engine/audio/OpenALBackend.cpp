// Audio output through OpenAL Soft. The sources' model time is the truth; each frame the AL
// sources are made to follow it (created, moved, re-timed, paused, stopped). Loudness and
// direction arrive already worked out, so AL's own distance model is switched off and every
// source sits at its direction around a listener at the origin.
#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

constexpr float kResyncSeconds = 0.1f;

class OpenALBackend : public AudioBackend {
public:
    bool Open(std::string& error) {
        device_ = alcOpenDevice(nullptr);
        if (!device_) {
            error = "no audio device opens";
            return false;
        }
        context_ = alcCreateContext(device_, nullptr);
        if (!context_ || !alcMakeContextCurrent(context_)) {
            error = "no audio context";
            return false;
        }
        alDistanceModel(AL_NONE);
        ALfloat orientation[] = {0, 0, -1, 0, 1, 0};
        alListener3f(AL_POSITION, 0, 0, 0);
        alListenerfv(AL_ORIENTATION, orientation);
        return true;
    }

    ~OpenALBackend() override {
        if (context_) {
            alcMakeContextCurrent(context_);
            for (auto& [id, s] : sources_) {
                alSourceStop(s.source);
                alDeleteSources(1, &s.source);
            }
            for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.buffer);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context_);
        }
        if (device_) alcCloseDevice(device_);
    }

    const char* name() const override { return "OpenAL"; }

    void Sync(float masterVolume, const std::vector<VoiceOut>& voices) override {
        alcMakeContextCurrent(context_);
        alListenerf(AL_GAIN, masterVolume);
        for (auto& [id, s] : sources_) s.seen = false;
        for (const VoiceOut& v : voices) {
            if (!v.clip || v.clip->samples() == 0) continue;
            auto it = sources_.find(v.id);
            if (it == sources_.end()) {
                ALuint buffer = BufferFor(v.clip);
                if (!buffer) continue;
                Src s;
                alGenSources(1, &s.source);
                if (alGetError() != AL_NO_ERROR) continue;
                alSourcei(s.source, AL_BUFFER, ALint(buffer));
                alSourcei(s.source, AL_SOURCE_RELATIVE, AL_TRUE);
                alSourcef(s.source, AL_ROLLOFF_FACTOR, 0);
                s.clip = v.clip;
                it = sources_.emplace(v.id, s).first;
            }
            Src& s = it->second;
            s.seen = true;
            // Engine space (left-handed, z forward) to AL's right-handed space (-z forward).
            alSource3f(s.source, AL_POSITION, v.direction.x, v.direction.y, -v.direction.z);
            alSourcef(s.source, AL_GAIN, v.gain);
            alSourcei(s.source, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
            if (v.pitch > 0) alSourcef(s.source, AL_PITCH, std::clamp(v.pitch, 0.01f, 4.0f));
            ALint state = 0;
            alGetSourcei(s.source, AL_SOURCE_STATE, &state);
            if (v.held) {
                if (state == AL_PLAYING) alSourcePause(s.source);
                continue;
            }
            if (!s.started || state == AL_PAUSED) {
                alSourcef(s.source, AL_SEC_OFFSET, float(v.time));
                alSourcePlay(s.source);
                s.started = true;
                continue;
            }
            if (state == AL_PLAYING) {
                ALfloat at = 0;
                alGetSourcef(s.source, AL_SEC_OFFSET, &at);
                if (std::fabs(at - float(v.time)) > kResyncSeconds) alSourcef(s.source, AL_SEC_OFFSET, float(v.time));
            }
            // A source AL finished a moment before the model did stays finished.
        }
        for (auto it = sources_.begin(); it != sources_.end();) {
            if (it->second.seen) {
                ++it;
                continue;
            }
            alSourceStop(it->second.source);
            alDeleteSources(1, &it->second.source);
            it = sources_.erase(it);
        }
        DropUnusedBuffers();
        alGetError();
    }

private:
    struct Src {
        ALuint source = 0;
        std::shared_ptr<AudioClip> clip;
        bool seen = false;
        bool started = false;
    };
    struct Buf {
        std::weak_ptr<AudioClip> clip;
        ALuint buffer = 0;
    };

    ALuint BufferFor(const std::shared_ptr<AudioClip>& clip) {
        auto it = buffers_.find(clip.get());
        if (it != buffers_.end() && !it->second.clip.expired()) return it->second.buffer;
        if (it != buffers_.end()) {
            alDeleteBuffers(1, &it->second.buffer);
            buffers_.erase(it);
        }
        // 16-bit mono or stereo; other layouts fold down to mono.
        const int ch = clip->channels == 2 ? 2 : 1;
        const size_t frames = size_t(clip->samples());
        std::vector<int16_t> pcm(frames * size_t(ch));
        for (size_t f = 0; f < frames; ++f) {
            if (ch == 2 || clip->channels == 1) {
                for (int c = 0; c < ch; ++c) pcm[f * size_t(ch) + size_t(c)] = int16_t(std::lround(clip->data[f * size_t(ch) + size_t(c)] * 32767.0f));
            } else {
                float sum = 0;
                for (int c = 0; c < clip->channels; ++c) sum += clip->data[f * size_t(clip->channels) + size_t(c)];
                pcm[f] = int16_t(std::lround(std::clamp(sum / float(clip->channels), -1.0f, 1.0f) * 32767.0f));
            }
        }
        ALuint b = 0;
        alGenBuffers(1, &b);
        if (alGetError() != AL_NO_ERROR) return 0;
        alBufferData(b, ch == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(), ALsizei(pcm.size() * sizeof(int16_t)),
                     ALsizei(clip->frequency));
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &b);
            Log::Warning("OpenAL refused the clip {}", clip->name);
            return 0;
        }
        buffers_[clip.get()] = {clip, b};
        return b;
    }

    void DropUnusedBuffers() {
        for (auto it = buffers_.begin(); it != buffers_.end();) {
            if (it->second.clip.expired()) {
                alDeleteBuffers(1, &it->second.buffer);
                it = buffers_.erase(it);
            } else {
                ++it;
            }
        }
    }

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::unordered_map<uint64_t, Src> sources_;
    std::unordered_map<const AudioClip*, Buf> buffers_;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeOpenALBackend(std::string& error) {
    auto b = std::make_unique<OpenALBackend>();
    if (!b->Open(error)) return nullptr;
    return b;
}

}  // namespace eng
