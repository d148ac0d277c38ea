/*
 * Keeps the playback state of one emitter: a main voice for its clip and a list of one-shots, each
 * with its own position in seconds. Play and PlayOneShot start voices and announce their captions,
 * Advance moves them on and drops those that reach their end, and the audio system reads what
 * remains to build its mix. A single paused_ flag holds the main voice and the one-shots together.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace eng {

namespace {
// Counts up from 1 across all sources, so replaying the same clip still gives a new id and an old
// id never matches the new playback.
uint64_t NextVoiceId() {
    static uint64_t id = 0;
    return ++id;
}
constexpr double kEndSlack = 1e-6;   // float steps that land a hair short of the end still end

// Negative pitch becomes 0, so playback stands still and never runs backwards; NaN or infinity
// plays at normal speed.
float Rate(float pitch) { return std::isfinite(pitch) ? std::max(0.0f, pitch) : 1.0f; }
}  // namespace

bool AudioSource::CanPlay() {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source ({})", gameObject().name());
        return false;
    }
    return true;
}

void AudioSource::Play() {
    if (!CanPlay()) return;
    if (!clip) {
        if (!warnedNoClip_) Log::Warning("AudioSource on {}: no clip to play", gameObject().name());
        warnedNoClip_ = true;
        return;
    }
    main_ = Voice{NextVoiceId(), clip.ptr, 0, 1, loop};
    playing_ = true;
    paused_ = false;
    Captioned(main_);
}

void AudioSource::Captioned(const Voice& v) {
    // The source's own term wins over the clip's, and "-" ends up posting nothing.
    const std::string& term = caption.empty() ? v.clip->caption : caption;
    if (term.empty() || term == "-") return;
    // A looping voice has no end, so its duration is sent as -1. Otherwise pitch shortens or
    // stretches it: a 2 second clip at pitch 2 is captioned for 1 second.
    if (auto* sys = AudioSystem::Of(*this)) sys->PostCaption({term, this, v.id, v.loop ? -1.0f : v.clip->length() / Rate(pitch), false});
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    main_.time = 0;
    oneShots_.clear();
}

void AudioSource::Pause() {
    // An idle source ignores Pause, so isPaused stays false when there is nothing to hold.
    if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(const AudioClipRef& c, float volumeScale) { PlayOneShot(c.ptr, volumeScale); }

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale) {
    if (!CanPlay()) return;
    if (!c) {
        Log::Warning("AudioSource on {}: PlayOneShot without a clip", gameObject().name());
        return;
    }
    float scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 1.0f;
    oneShots_.push_back(Voice{NextVoiceId(), std::move(c), 0, scale, false});
    // The flag is shared, so a new one-shot also resumes a paused main clip and earlier one-shots.
    paused_ = false;
    Captioned(oneShots_.back());
}

bool AudioSource::IsVoicePlaying(uint64_t id) const {
    if (playing_ && main_.id == id) return true;
    for (const Voice& v : oneShots_)
        if (v.id == id) return true;
    return false;
}

bool AudioSource::isPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }

float AudioSource::time() const { return playing_ ? float(main_.time) : 0.0f; }

void AudioSource::SetTime(float seconds) {
    if (!playing_ || !main_.clip) return;
    // The position is kept within the clip, and a value that is not finite goes to the start.
    main_.time = std::clamp(std::isfinite(seconds) ? double(seconds) : 0.0, 0.0, double(main_.clip->length()));
}

void AudioSource::Advance(float gameDt, float realDt) {
    if (paused_) return;
    const double step = double(ignoreTimeScale ? realDt : gameDt) * Rate(pitch);
    if (playing_) {
        // Taken afresh on each step, so changing the loop field affects a clip already playing.
        main_.loop = loop;
        const double len = main_.clip->length();
        main_.time += step;
        if (loop && len > 0) {
            // The overshoot is carried into the next round to keep the loop in time: 1.9 plus a
            // step of 0.3 in a 2 second clip lands at 0.2.
            main_.time = std::fmod(main_.time, len);
        } else if (main_.time >= len - kEndSlack) {
            playing_ = false;
            main_.time = 0;
        }
    }
    for (Voice& v : oneShots_) v.time += step;
    // One-shots ignore the loop field and leave the list at their end, which is how isPlaying
    // turns false.
    std::erase_if(oneShots_, [](const Voice& v) { return v.time >= double(v.clip->length()) - kEndSlack; });
}

void AudioSource::Awake() {}

void AudioSource::OnEnable() {
    if (auto* sys = AudioSystem::Of(*this); sys && !registered_) {
        sys->Add(this);
        registered_ = true;
    }
    // This runs on each enable, and OnDisable has stopped everything, so the clip starts again
    // from its beginning.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (auto* sys = AudioSystem::Of(*this); sys && registered_) sys->Remove(this);
    registered_ = false;
}

ENG_REGISTER(AudioSource)

void AudioSource::Bind(ClassBuilder<AudioSource>& c) {
    c.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("spatialBlend", &AudioSource::spatialBlend)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("minDistance", &AudioSource::minDistance)
        .field("maxDistance", &AudioSource::maxDistance)
        .field("mute", &AudioSource::mute)
        .field("ignoreTimeScale", &AudioSource::ignoreTimeScale)
        .field("caption", &AudioSource::caption)
        .op("Play", static_cast<void (AudioSource::*)()>(&AudioSource::Play))
        .op("Stop", &AudioSource::Stop)
        .op("Pause", &AudioSource::Pause)
        .op("UnPause", &AudioSource::UnPause)
        .op("PlayOneShot", &AudioSource::PlayOneShotOp)
        .op("isPlaying", &AudioSource::isPlaying)
        .op("time", &AudioSource::time)
        .op("SetTime", &AudioSource::SetTime);
}

}  // namespace eng
