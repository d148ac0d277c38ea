#pragma once
// Advances every playing source with game time (step 1 of the frame) and hands what should be
// heard to the output backend after the frame's destruction step. Headless the backend is the
// null one: the same sources and state, nothing heard. Windowed it is OpenAL.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioReverbZone.h"

#include "engine/core/Math.h"
#include "engine/scene/Engine.h"

namespace eng {

class AudioClip;
class AudioListener;
class AudioReverbZone;
class AudioSource;

// One voice as the output should play it: its loudness and direction already worked out.
struct VoiceOut {
    uint64_t id;
    std::shared_ptr<AudioClip> clip;
    double time;            // seconds into the clip
    float gain;             // volume × one-shot scale × distance attenuation; 0 when muted
    float pitch;            // the source's pitch × the rate its time advances at
    bool loop;
    bool held;              // paused, or time stands still
    Vec3 direction;         // listener space (x right, y up, z forward), length ≤ 1; zero: centred
    float gainHF = 1;       // what walls between leave of the highs (a low-pass), 0 to 1
    float wet = 0;          // the send into the room's reverb, 0 to 1
    bool flat = false;      // not positioned at all (spatialBlend 0): the same in both ears, at full level
};

// A sound that means something started (a captioned clip or source played), or a line of
// speech: what a caption display shows. The term is the language table's; `source` is empty for
// lines posted without one.
struct CaptionEvent {
    std::string term;
    AudioSource* source = nullptr;   // valid during the call only: keep a handle to it
    uint64_t voice = 0;              // the source's voice that sounds it; 0: none
    float seconds = 0;               // how long it sounds; below 0: a loop, for as long as it plays
    bool spoken = false;             // a spoken line (a subtitle) rather than a sound
};
using CaptionHandler = std::function<void(const CaptionEvent&)>;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    // Called once per frame with every voice that should sound; voices not listed stop.
    virtual void Sync(float masterVolume, const std::vector<VoiceOut>& voices) = 0;
    // The room the listener is in; called before Sync whenever it changes.
    virtual void SetReverb(const ReverbOut&) {}
    // Seconds of sound the output had played out, by its own clock, as the last Sync began: the
    // voices that Sync started are heard from there (within one mixing period). Read then, not
    // later, since an output that fell behind catches up in a burst. Below 0 where the output
    // keeps no clock.
    virtual double OutputClock() const { return -1; }
};

class NullAudioBackend : public AudioBackend {
public:
    const char* name() const override { return "null"; }
    void Sync(float, const std::vector<VoiceOut>&) override {}
};

// OpenAL Soft on the default device; null when no device opens.
std::unique_ptr<AudioBackend> MakeOpenALBackend(std::string& error);

class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;
    void BeginFrame() override;
    void EndFrame() override;
    int Order() const override { return 90; }

    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    void Add(AudioSource* s);
    void Remove(AudioSource* s);
    void Add(AudioListener* l);
    void Remove(AudioListener* l);
    void Add(AudioReverbZone* z);
    void Remove(AudioReverbZone* z);
    AudioListener* listener() const;   // the first enabled one
    size_t sourceCount() const;

    // What the output gets this frame (the tests read it headless).
    std::vector<VoiceOut> Mix() const;
    static float Attenuation(float distance, float minDistance, float maxDistance);
    // The room the listener hears: the smallest zone holding it, dry outside all of them.
    ReverbOut ListenerReverb() const;
    // Walls between the listener and a positioned source, by a ray, eased over time; the
    // output gets kWallGain and kWallHF per wall, at most kMaxWalls.
    static constexpr float kWallGain = 0.6f, kWallHF = 0.4f;
    static constexpr int kMaxWalls = 2;
    static constexpr float kOcclusionEase = 6;   // per second
    // The mix bus: everything goes out this much down, so that the loudest event (a shot, which
    // flat voices play at full level in both ears) peaks near -3 dBFS, clear of the limiter.
    static constexpr float kHeadroom = 0.7f;
    float Occlusion(const AudioSource* s) const;  // walls as the mix hears them now, eased
    // The source's gain at the listener as the mix has it (volume, distance, walls), mute 0.
    float HeardGain(const AudioSource& s) const;

    // Captions: every handler hears every captioned sound as it starts, and every posted line.
    int AddCaptionHandler(CaptionHandler h);
    void RemoveCaptionHandler(int token);
    void PostCaption(const CaptionEvent& e);
    static AudioSystem* Of(const Component& c);

private:
    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    std::vector<AudioReverbZone*> zones_;
    struct Occluded {
        float walls = -1;      // eased; below 0 until the first ray
        float target = 0;      // from the last ray
        float sinceRay = 1e9f; // seconds
    };
    std::unordered_map<const AudioSource*, Occluded> occlusion_;
    std::vector<std::pair<int, CaptionHandler>> captionHandlers_;
    int nextCaptionToken_ = 0;
    ReverbOut lastReverb_{};
    bool reverbSent_ = false;
    void UpdateOcclusion(float dt);
    float GainAt(const AudioSource& s, float distance) const;
};

}  // namespace eng
