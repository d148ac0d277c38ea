/*
 * Gathers the enabled sources, reverb zones and listeners and turns them into voices for an output
 * backend. BeginFrame moves every source on by the frame's time. EndFrame then refreshes how many
 * walls stand before each source, sends the reverb if it changed, and passes the mix to the
 * backend. Components add and remove themselves through Of, and the lists hold plain pointers, so
 * a component must be removed before it is destroyed.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"

namespace eng {

AudioSystem::AudioSystem(Engine& engine) {
    if (!engine.options().headless) {
        std::string error;
        backend_ = MakeOpenALBackend(error);
        if (!backend_) Log::Warning("No audio output ({}); running silent", error);
    }
    // backend_ is never left null, here or in SetBackend, so EndFrame calls it without a check.
    if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
}

AudioSystem::~AudioSystem() = default;

// Null when the component is in no scene, the scene has no engine, or the engine has no audio
// system; callers check for it.
AudioSystem* AudioSystem::Of(const Component& c) {
    Scene* s = c.gameObject().scene();
    Engine* e = s ? s->engine() : nullptr;
    return e ? e->GetSystem<AudioSystem>() : nullptr;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    // The new backend has not been given any reverb yet, so the next EndFrame must send it even if
    // it is unchanged.
    reverbSent_ = false;
}

void AudioSystem::Add(AudioSource* s) { sources_.push_back(s); }
void AudioSystem::Remove(AudioSource* s) {
    std::erase(sources_, s);
    // Entries are keyed by address; one left behind could pass its walls on to a later source
    // created at the same address.
    occlusion_.erase(s);
}
void AudioSystem::Add(AudioReverbZone* z) { zones_.push_back(z); }
void AudioSystem::Remove(AudioReverbZone* z) { std::erase(zones_, z); }
void AudioSystem::Add(AudioListener* l) { listeners_.push_back(l); }
void AudioSystem::Remove(AudioListener* l) { std::erase(listeners_, l); }
// The listener enabled earliest is heard from; when it is removed, the next in the list takes
// over.
AudioListener* AudioSystem::listener() const { return listeners_.empty() ? nullptr : listeners_.front(); }
size_t AudioSystem::sourceCount() const { return sources_.size(); }

void AudioSystem::BeginFrame() {
    for (AudioSource* s : sources_) s->Advance(Time::deltaTime, Time::unscaledDeltaTime);
}

float AudioSystem::Attenuation(float distance, float minDistance, float maxDistance) {
    float lo = std::max(minDistance, 0.01f);
    // The floor of 0.01 on lo keeps d above zero. With distances 1 and 500, a source 4 away gets
    // 0.25 and one 1000 away gets 1/500.
    float d = std::clamp(distance, lo, std::max(lo, maxDistance));
    return lo / d;   // the usual 1/d rolloff, flat inside minDistance and beyond maxDistance
}

ReverbOut AudioSystem::ListenerReverb() const {
    AudioListener* l = listener();
    if (!l) return {};
    const Vec3 at = l->transform().position();
    const AudioReverbZone* best = nullptr;
    // Only a strictly smaller zone replaces the best so far, so of two equal ones the zone enabled
    // first stays.
    for (const AudioReverbZone* z : zones_)
        if (z->Contains(at) && (!best || z->Volume() < best->Volume())) best = z;
    return best ? best->Reverb() : ReverbOut{};
}

float AudioSystem::Occlusion(const AudioSource* s) const {
    auto it = occlusion_.find(s);
    // A source without a ray yet counts as having no walls in front of it.
    return it == occlusion_.end() ? 0.0f : std::max(0.0f, it->second.walls);
}

void AudioSystem::UpdateOcclusion(float dt) {
    AudioListener* l = listener();
    if (!l) return;
    const Vec3 ear = l->transform().position();
    // A ray a source every tenth of a second is plenty: walls do not move, doors swing slowly.
    constexpr float kRayEvery = 0.1f, kEndSkip = 0.45f;
    for (AudioSource* s : sources_) {
        // Flat sources need no rays, since blend cancels their occlusion. Writing the test as a
        // negated comparison also skips a NaN blend.
        if (!s->isPlaying() || !(s->spatialBlend > 0)) continue;
        Occluded& o = occlusion_[s];
        o.sinceRay += dt;
        if (o.sinceRay >= kRayEvery) {
            o.sinceRay = 0;
            Vec3 to = s->transform().position() - ear;
            float d = glm::length(to);
            int walls = 0;
            // Closer than this the skipped stretches at both ends cover the whole line. The test
            // also keeps to / d from dividing by zero.
            if (d > 2 * kEndSkip && std::isfinite(d)) {
                // Whatever stands around the ear (the player's own body) or the source (the
                // clown's) is not a wall between them. Skins closer than 0.3 to the last one hit are
                // the same wall (each room papers its own side).
                float last = -1e9f;
                // The spacing test needs hits in order of distance. last moves only on a counted
                // hit: hits at 2.0, 2.2 and 2.5 count as two walls, the second being skipped.
                for (const RaycastHit& h : Physics::RaycastAll(ear, to / d, d, layers::kDefaultRaycastLayers & ~(1 << 23)))
                    if (h.distance > kEndSkip && h.distance < d - kEndSkip && h.distance - last > 0.3f) {
                        ++walls;
                        last = h.distance;
                    }
            }
            o.target = float(std::min(walls, kMaxWalls));
            if (o.walls < 0) o.walls = o.target;   // a sound that starts behind a wall starts muffled
        }
        // Capped at 1 so that a long frame lands on the target and does not overshoot it.
        float step = std::min(1.0f, kOcclusionEase * std::max(0.0f, dt));
        o.walls += (o.target - o.walls) * step;
    }
}

// Gain at distance d, with blend mixing between flat and attenuated sound: at blend 0.5 and
// attenuation 0.25 the volume is multiplied by 0.625. A volume that is not finite is silent.
float AudioSystem::GainAt(const AudioSource& s, float d) const {
    float blend = math::Clamp01(std::isfinite(s.spatialBlend) ? s.spatialBlend : 0.0f);
    float att = Attenuation(d, s.minDistance, s.maxDistance);
    float vol = std::isfinite(s.volume) ? std::clamp(s.volume, 0.0f, 1.0f) : 0.0f;
    float gain = s.mute ? 0.0f : vol * (1 - blend + blend * att);
    // Each wall multiplies the gain by kWallGain once more. The exponent may be a fraction,
    // because the wall count is eased and scaled by blend, so a door opening fades the sound in
    // and flat sounds are not muffled.
    return gain * std::pow(kWallGain, Occlusion(&s) * blend);
}

float AudioSystem::HeardGain(const AudioSource& s) const {
    Vec3 lp(0);
    if (AudioListener* l = listener()) lp = l->transform().position();
    return GainAt(s, glm::length(s.transform().position() - lp));
}

int AudioSystem::AddCaptionHandler(CaptionHandler h) {
    captionHandlers_.emplace_back(++nextCaptionToken_, std::move(h));
    return nextCaptionToken_;
}

void AudioSystem::RemoveCaptionHandler(int token) {
    std::erase_if(captionHandlers_, [&](const auto& p) { return p.first == token; });
}

void AudioSystem::PostCaption(const CaptionEvent& e) {
    // A handler may add or remove handlers: call a copy.
    auto handlers = captionHandlers_;
    for (auto& [token, h] : handlers) h(e);
}

// Builds one entry per main clip and per one-shot, all in the listener's own frame; without a
// listener the ear is at the origin, unturned. The source's voices share gain, pitch and
// direction, and a one-shot's volumeScale multiplies its gain.
std::vector<VoiceOut> AudioSystem::Mix() const {
    std::vector<VoiceOut> out;
    Vec3 lp(0);
    Quat lr(1, 0, 0, 0);
    if (AudioListener* l = listener()) {
        lp = l->transform().position();
        lr = l->transform().rotation();
    }
    const Quat toListener = glm::inverse(lr);
    const ReverbOut reverb = ListenerReverb();
    for (AudioSource* s : sources_) {
        // Paused sources still go out, marked as held, so the output can tell them from voices
        // that have ended.
        if (!s->isPlaying() && !s->isPaused()) continue;
        Vec3 rel = toListener * (s->transform().position() - lp);
        float d = glm::length(rel);
        float blend = math::Clamp01(std::isfinite(s->spatialBlend) ? s->spatialBlend : 0.0f);
        // The length of dir carries the blend, so a half-blended source gets a vector of length
        // 0.5. At the ear itself there is no direction, and the zero vector avoids a division by
        // zero.
        Vec3 dir = blend > 0 && d > 1e-4f ? rel / d * blend : Vec3(0);
        const float gain = GainAt(*s, d);
        const float hf = std::pow(kWallHF, Occlusion(s) * blend);
        // Flat sounds take 0.35 of the zone's reverb and fully positioned ones all of it.
        const float wet = reverb.wet * (0.35f + 0.65f * blend);
        float rate = s->ignoreTimeScale ? 1.0f : std::max(0.0f, Time::timeScale);
        // Slowed game time lowers the pitch too, which keeps the output in step with Advance; a
        // time scale of 0 makes the voice held.
        float pitch = (std::isfinite(s->pitch) ? std::max(0.0f, s->pitch) : 1.0f) * rate;
        bool held = s->isPaused() || pitch <= 0;
        if (const AudioSource::Voice* v = s->mainVoice())
            out.push_back({v->id, v->clip, v->time, gain, pitch, s->loop, held, dir, hf, wet, blend <= 0});
        for (const AudioSource::Voice& v : s->oneShots())
            out.push_back({v.id, v.clip, v.time, gain * v.volumeScale, pitch, false, held, dir, hf, wet, blend <= 0});
    }
    return out;
}

void AudioSystem::EndFrame() {
    float master = std::isfinite(AudioListener::volume) ? std::clamp(AudioListener::volume, 0.0f, 1.0f) : 1.0f;
    // Runs before Mix, which reads the eased wall counts, and on unscaled time so that easing goes
    // on while game time stands still.
    UpdateOcclusion(Time::unscaledDeltaTime);
    ReverbOut r = ListenerReverb();
    if (!reverbSent_ || !(r == lastReverb_)) {
        backend_->SetReverb(r);
        lastReverb_ = r;
        reverbSent_ = true;
    }
    backend_->Sync(master * kHeadroom, Mix());
}

ENG_SYSTEM(AudioSystem)

}  // namespace eng
