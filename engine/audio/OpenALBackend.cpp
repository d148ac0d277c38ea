// Audio output through OpenAL Soft. The sources' model time is the truth; each frame the AL
// sources are made to follow it (created, moved, re-timed, paused, stopped). Loudness and
// direction arrive already worked out, so AL's own distance model is switched off and every
// source sits at its direction around a listener at the origin. Walls (a low-pass on each
// source) and the room's reverb (one auxiliary slot every source sends to) go through EFX when
// the device has it; OpenAL Soft's output limiter keeps the mix from clipping. A mono source
// in the middle comes out some 4.5 dB down on each side (the pan law), so a voice that is not
// positioned at all plays a two-channel copy of its clip straight to the left and right outputs
// (AL_SOFT_direct_channels where the library has it; a plain stereo buffer otherwise).
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <vector>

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
        const bool efx = alcIsExtensionPresent(device_, "ALC_EXT_EFX");
        std::vector<ALCint> attrs;
        if (alcIsExtensionPresent(device_, "ALC_SOFT_output_limiter")) attrs.insert(attrs.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE});
        if (efx) attrs.insert(attrs.end(), {ALC_MAX_AUXILIARY_SENDS, 1});
        attrs.push_back(0);
        context_ = alcCreateContext(device_, attrs.data());
        if (!context_ || !alcMakeContextCurrent(context_)) {
            error = "no audio context";
            return false;
        }
        if (efx) LoadEfx();
        directChannels_ = alIsExtensionPresent("AL_SOFT_direct_channels");
        if (alcIsExtensionPresent(device_, "ALC_SOFT_device_clock"))
            getInteger64_ = reinterpret_cast<LPALCGETINTEGER64VSOFT>(alcGetProcAddress(device_, "alcGetInteger64vSOFT"));
        if (!directChannels_) Log::Info("OpenAL has no direct channels; flat sounds play as plain stereo");
        alDistanceModel(AL_NONE);
        ALfloat orientation[] = {0, 0, -1, 0, 1, 0};
        alListener3f(AL_POSITION, 0, 0, 0);
        alListenerfv(AL_ORIENTATION, orientation);
        return true;
    }

    ~OpenALBackend() override {
        if (context_) {
            alcMakeContextCurrent(context_);
            for (auto& [id, s] : sources_) DeleteSource(s);
            if (efx_) {
                efx_->alDeleteAuxiliaryEffectSlots(1, &slot_);
                efx_->alDeleteEffects(1, &effect_);
            }
            for (auto& [clip, b] : buffers_) DeleteBuffers(b);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context_);
        }
        if (device_) alcCloseDevice(device_);
    }

    const char* name() const override { return efx_ ? "OpenAL with EFX" : "OpenAL"; }

    double OutputClock() const override { return syncClock_; }

    void SetReverb(const ReverbOut& r) override {
        if (!efx_) return;
        alcMakeContextCurrent(context_);
        const Efx& e = *efx_;
        e.alEffectf(effect_, AL_REVERB_DENSITY, r.density);
        e.alEffectf(effect_, AL_REVERB_DIFFUSION, r.diffusion);
        e.alEffectf(effect_, AL_REVERB_GAIN, r.gain);
        e.alEffectf(effect_, AL_REVERB_GAINHF, r.gainHF);
        e.alEffectf(effect_, AL_REVERB_DECAY_TIME, r.decayTime);
        e.alEffectf(effect_, AL_REVERB_REFLECTIONS_GAIN, r.reflections);
        e.alEffectf(effect_, AL_REVERB_LATE_REVERB_DELAY, r.lateDelay);
        // The slot reads the effect when it is (re)attached.
        e.alAuxiliaryEffectSloti(slot_, AL_EFFECTSLOT_EFFECT, ALint(effect_));
        e.alAuxiliaryEffectSlotf(slot_, AL_EFFECTSLOT_GAIN, std::clamp(r.wet, 0.0f, 1.0f));
        alGetError();
    }

    void Sync(float masterVolume, const std::vector<VoiceOut>& voices) override {
        if (getInteger64_) {
            ALCint64SOFT ns = 0;
            getInteger64_(device_, ALC_DEVICE_CLOCK_SOFT, 1, &ns);
            syncClock_ = double(ns) * 1e-9;
        }
        alcMakeContextCurrent(context_);
        alListenerf(AL_GAIN, masterVolume);
        for (auto& [id, s] : sources_) s.seen = false;
        for (const VoiceOut& v : voices) {
            if (!v.clip || v.clip->samples() == 0) continue;
            auto it = sources_.find(v.id);
            if (it != sources_.end() && it->second.flat != v.flat) {
                // Positioned now, or no longer: the other buffer, picked up where it was.
                DeleteSource(it->second);
                sources_.erase(it);
                it = sources_.end();
            }
            if (it == sources_.end()) {
                ALuint buffer = BufferFor(v.clip, v.flat);
                if (!buffer) continue;
                Src s;
                alGenSources(1, &s.source);
                if (alGetError() != AL_NO_ERROR) continue;
                alSourcei(s.source, AL_BUFFER, ALint(buffer));
                alSourcei(s.source, AL_SOURCE_RELATIVE, AL_TRUE);
                alSourcef(s.source, AL_ROLLOFF_FACTOR, 0);
                if (v.flat && directChannels_) alSourcei(s.source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
                s.flat = v.flat;
                if (efx_) {
                    efx_->alGenFilters(1, &s.direct);
                    efx_->alGenFilters(1, &s.send);
                    efx_->alFilteri(s.direct, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
                    efx_->alFilteri(s.send, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
                }
                s.clip = v.clip;
                it = sources_.emplace(v.id, s).first;
            }
            Src& s = it->second;
            s.seen = true;
            // Engine space (left-handed, z forward) to AL's right-handed space (-z forward).
            alSource3f(s.source, AL_POSITION, v.direction.x, v.direction.y, -v.direction.z);
            alSourcef(s.source, AL_GAIN, v.gain);
            if (efx_ && (std::fabs(s.gainHF - v.gainHF) > 0.01f || std::fabs(s.wet - v.wet) > 0.01f)) {
                const Efx& e = *efx_;
                const float hf = std::clamp(v.gainHF, 0.0f, 1.0f), wet = std::clamp(v.wet, 0.0f, 1.0f);
                e.alFilterf(s.direct, AL_LOWPASS_GAIN, 1);
                e.alFilterf(s.direct, AL_LOWPASS_GAINHF, hf);
                alSourcei(s.source, AL_DIRECT_FILTER, ALint(s.direct));
                e.alFilterf(s.send, AL_LOWPASS_GAIN, wet);
                e.alFilterf(s.send, AL_LOWPASS_GAINHF, hf);
                alSource3i(s.source, AL_AUXILIARY_SEND_FILTER, ALint(slot_), 0, ALint(s.send));
                s.gainHF = v.gainHF;
                s.wet = v.wet;
            }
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
            DeleteSource(it->second);
            it = sources_.erase(it);
        }
        DropUnusedBuffers();
        alGetError();
    }

private:
    struct Src {
        ALuint source = 0;
        ALuint direct = 0, send = 0;   // EFX low-pass filters
        float gainHF = -1, wet = -1;   // what the filters were last set to
        std::shared_ptr<AudioClip> clip;
        bool seen = false;
        bool started = false;
        bool flat = false;             // plays the two-channel copy
    };

    // EFX entry points, looked up once.
    struct Efx {
        LPALGENEFFECTS alGenEffects;
        LPALDELETEEFFECTS alDeleteEffects;
        LPALEFFECTI alEffecti;
        LPALEFFECTF alEffectf;
        LPALGENFILTERS alGenFilters;
        LPALDELETEFILTERS alDeleteFilters;
        LPALFILTERI alFilteri;
        LPALFILTERF alFilterf;
        LPALGENAUXILIARYEFFECTSLOTS alGenAuxiliaryEffectSlots;
        LPALDELETEAUXILIARYEFFECTSLOTS alDeleteAuxiliaryEffectSlots;
        LPALAUXILIARYEFFECTSLOTI alAuxiliaryEffectSloti;
        LPALAUXILIARYEFFECTSLOTF alAuxiliaryEffectSlotf;
    };

    template <class F> static bool Get(F& f, const char* name) {
        f = reinterpret_cast<F>(alGetProcAddress(name));
        return f != nullptr;
    }

    void LoadEfx() {
        Efx e{};
        bool ok = Get(e.alGenEffects, "alGenEffects") && Get(e.alDeleteEffects, "alDeleteEffects") &&
                  Get(e.alEffecti, "alEffecti") && Get(e.alEffectf, "alEffectf") && Get(e.alGenFilters, "alGenFilters") &&
                  Get(e.alDeleteFilters, "alDeleteFilters") && Get(e.alFilteri, "alFilteri") &&
                  Get(e.alFilterf, "alFilterf") && Get(e.alGenAuxiliaryEffectSlots, "alGenAuxiliaryEffectSlots") &&
                  Get(e.alDeleteAuxiliaryEffectSlots, "alDeleteAuxiliaryEffectSlots") &&
                  Get(e.alAuxiliaryEffectSloti, "alAuxiliaryEffectSloti") &&
                  Get(e.alAuxiliaryEffectSlotf, "alAuxiliaryEffectSlotf");
        if (!ok) return;
        alGetError();
        e.alGenAuxiliaryEffectSlots(1, &slot_);
        e.alGenEffects(1, &effect_);
        e.alEffecti(effect_, AL_EFFECT_TYPE, AL_EFFECT_REVERB);
        if (alGetError() != AL_NO_ERROR) {
            Log::Warning("OpenAL has EFX but no reverb; rooms sound dry");
            return;
        }
        efx_ = e;
    }

    void DeleteSource(Src& s) {
        alSourceStop(s.source);
        alDeleteSources(1, &s.source);
        if (efx_) {
            if (s.direct) efx_->alDeleteFilters(1, &s.direct);
            if (s.send) efx_->alDeleteFilters(1, &s.send);
        }
    }
    struct Buf {
        std::weak_ptr<AudioClip> clip;
        ALuint buffer = 0;   // as the clip is (mono or stereo)
        ALuint wide = 0;     // two channels for flat voices; the same buffer for a stereo clip
    };

    static void DeleteBuffers(Buf& b) {
        if (b.wide && b.wide != b.buffer) alDeleteBuffers(1, &b.wide);
        if (b.buffer) alDeleteBuffers(1, &b.buffer);
        b.buffer = b.wide = 0;
    }

    // Mono or stereo as the clip is, handed over without a copy; other layouts fold down to
    // mono, and `wide` doubles mono into both channels.
    static ALuint MakeBuffer(const AudioClip& clip, bool wide) {
        const bool stereo = clip.channels == 2;
        const int ch = stereo || wide ? 2 : 1;
        const std::vector<int16_t>& held = clip.Pcm();
        const size_t frames = held.size() / size_t(std::max(1, clip.channels));
        if (frames == 0) return 0;
        std::vector<int16_t> folded;
        const int16_t* pcm = held.data();
        size_t count = held.size();
        if (!stereo && (wide || clip.channels != 1)) {
            folded.resize(frames * size_t(ch));
            for (size_t f = 0; f < frames; ++f) {
                int sum = 0;
                for (int c = 0; c < clip.channels; ++c) sum += held[f * size_t(clip.channels) + size_t(c)];
                const int16_t m = int16_t(sum / clip.channels);
                for (int c = 0; c < ch; ++c) folded[f * size_t(ch) + size_t(c)] = m;
            }
            pcm = folded.data();
            count = folded.size();
        }
        ALuint b = 0;
        alGenBuffers(1, &b);
        if (alGetError() != AL_NO_ERROR) return 0;
        alBufferData(b, ch == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm, ALsizei(count * sizeof(int16_t)),
                     ALsizei(clip.frequency));
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &b);
            Log::Warning("OpenAL refused the clip {}", clip.name);
            return 0;
        }
        return b;
    }

    ALuint BufferFor(const std::shared_ptr<AudioClip>& clip, bool flat) {
        auto it = buffers_.find(clip.get());
        if (it != buffers_.end() && it->second.clip.expired()) {
            DeleteBuffers(it->second);
            buffers_.erase(it);
            it = buffers_.end();
        }
        if (it == buffers_.end()) it = buffers_.emplace(clip.get(), Buf{clip}).first;
        Buf& b = it->second;
        if (clip->channels == 2) {
            if (!b.buffer) b.wide = b.buffer = MakeBuffer(*clip, false);
            if (b.buffer) clip->ReleaseSamples();
            return b.buffer;
        }
        ALuint& want = flat ? b.wide : b.buffer;
        if (!want) want = MakeBuffer(*clip, flat);
        // OpenAL holds the samples now; a clip loaded by name makes them again if the other
        // form is ever asked for.
        if (want) clip->ReleaseSamples();
        return want;
    }

    void DropUnusedBuffers() {
        for (auto it = buffers_.begin(); it != buffers_.end();) {
            if (it->second.clip.expired()) {
                DeleteBuffers(it->second);
                it = buffers_.erase(it);
            } else {
                ++it;
            }
        }
    }

    std::optional<Efx> efx_;
    bool directChannels_ = false;
    LPALCGETINTEGER64VSOFT getInteger64_ = nullptr;   // the device clock, where there is one
    double syncClock_ = -1;                            // it, as the last Sync began
    ALuint slot_ = 0, effect_ = 0;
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
