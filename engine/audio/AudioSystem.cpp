#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {

AudioSystem::AudioSystem(Engine& engine) {
    if (!engine.options().headless) {
        std::string error;
        backend_ = MakeOpenALBackend(error);
        if (!backend_) Log::Warning("No audio output ({}); running silent", error);
    }
    if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
}

AudioSystem::~AudioSystem() = default;

AudioSystem* AudioSystem::Of(const Component& c) {
    Scene* s = c.gameObject().scene();
    Engine* e = s ? s->engine() : nullptr;
    return e ? e->GetSystem<AudioSystem>() : nullptr;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

void AudioSystem::Add(AudioSource* s) { sources_.push_back(s); }
void AudioSystem::Remove(AudioSource* s) { std::erase(sources_, s); }
void AudioSystem::Add(AudioListener* l) { listeners_.push_back(l); }
void AudioSystem::Remove(AudioListener* l) { std::erase(listeners_, l); }
AudioListener* AudioSystem::listener() const { return listeners_.empty() ? nullptr : listeners_.front(); }
size_t AudioSystem::sourceCount() const { return sources_.size(); }

void AudioSystem::BeginFrame() {
    for (AudioSource* s : sources_) s->Advance(Time::deltaTime, Time::unscaledDeltaTime);
}

float AudioSystem::Attenuation(float distance, float minDistance, float maxDistance) {
    float lo = std::max(minDistance, 0.01f);
    float d = std::clamp(distance, lo, std::max(lo, maxDistance));
    return lo / d;   // the usual 1/d rolloff, flat inside minDistance and beyond maxDistance
}

std::vector<VoiceOut> AudioSystem::Mix() const {
    std::vector<VoiceOut> out;
    Vec3 lp(0);
    Quat lr(1, 0, 0, 0);
    if (AudioListener* l = listener()) {
        lp = l->transform().position();
        lr = l->transform().rotation();
    }
    const Quat toListener = glm::inverse(lr);
    for (AudioSource* s : sources_) {
        if (!s->isPlaying() && !s->isPaused()) continue;
        Vec3 rel = toListener * (s->transform().position() - lp);
        float d = glm::length(rel);
        float blend = math::Clamp01(std::isfinite(s->spatialBlend) ? s->spatialBlend : 0.0f);
        float att = Attenuation(d, s->minDistance, s->maxDistance);
        float vol = std::isfinite(s->volume) ? std::clamp(s->volume, 0.0f, 1.0f) : 0.0f;
        float gain = s->mute ? 0.0f : vol * (1 - blend + blend * att);
        Vec3 dir = blend > 0 && d > 1e-4f ? rel / d * blend : Vec3(0);
        float rate = s->ignoreTimeScale ? 1.0f : std::max(0.0f, Time::timeScale);
        float pitch = (std::isfinite(s->pitch) ? std::max(0.0f, s->pitch) : 1.0f) * rate;
        bool held = s->isPaused() || pitch <= 0;
        if (const AudioSource::Voice* v = s->mainVoice())
            out.push_back({v->id, v->clip, v->time, gain, pitch, s->loop, held, dir});
        for (const AudioSource::Voice& v : s->oneShots())
            out.push_back({v.id, v.clip, v.time, gain * v.volumeScale, pitch, false, held, dir});
    }
    return out;
}

void AudioSystem::EndFrame() {
    float master = std::isfinite(AudioListener::volume) ? std::clamp(AudioListener::volume, 0.0f, 1.0f) : 1.0f;
    backend_->Sync(master, Mix());
}

ENG_SYSTEM(AudioSystem)

}  // namespace eng
