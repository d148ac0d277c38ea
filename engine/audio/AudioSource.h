#pragma once
// A sound emitter on an object. Game time drives it: a playing source advances by the frame's
// deltaTime × pitch (unscaled time with ignoreTimeScale), from the frame after Play, so it plays
// for exactly its clip's length ÷ pitch, heard or not. A time scale of 0 holds every source
// where it is; Pause holds one. isPlaying is true while the clip or a one-shot plays and not
// paused, as with real output.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace eng {

class AudioSource : public Component {
    ENG_CLASS(AudioSource, Component)
public:
    AudioClipRef clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    float spatialBlend = 0;     // 0: heard flat; 1: positioned and attenuated by distance
    bool playOnAwake = true;    // play when enabled (first of all when created)
    float minDistance = 1;      // full volume up to here
    float maxDistance = 500;    // attenuation stops here
    bool mute = false;
    bool ignoreTimeScale = false;
    // The caption term of what this source plays, over its clips' own (a source whose clips are
    // generic, a generator humming with a plain drone); "-" keeps a captioned clip uncaptioned here.
    std::string caption;

    void Play();
    void Stop();                // the clip and every one-shot
    void Pause();
    void UnPause();
    void PlayOneShot(const AudioClipRef& c, float volumeScale = 1);
    void PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale = 1);
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    float time() const;          // seconds into the clip
    void SetTime(float seconds);

    // One playback of a clip, as the system hands it to the output.
    struct Voice {
        uint64_t id;
        std::shared_ptr<AudioClip> clip;
        double time = 0;
        float volumeScale = 1;
        bool loop = false;
    };
    const Voice* mainVoice() const { return playing_ ? &main_ : nullptr; }
    const std::vector<Voice>& oneShots() const { return oneShots_; }
    bool IsVoicePlaying(uint64_t id) const;   // the clip or a one-shot of that id, paused or not
    void Advance(float gameDt, float realDt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool CanPlay();
    void Captioned(const Voice& v);
    bool playing_ = false, paused_ = false, awake_ = false, warnedNoClip_ = false;
    Voice main_{};
    std::vector<Voice> oneShots_;
    bool registered_ = false;
    void PlayOneShotOp(const AudioClipRef& c) { PlayOneShot(c, 1); }
};

}  // namespace eng
