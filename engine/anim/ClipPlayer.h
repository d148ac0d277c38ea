#pragma once
// Named clips played on an object, the way a weapon model plays "Draw", "Fire" and "Walk".
// Each clip has a playing state (time, speed, weight, layer); Play and CrossFade stop the other
// clips of the same layer (or of all layers). Clips advance in the animation step of the frame,
// from the frame after they were started, so a Once clip plays for exactly its length.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/scene/Component.h"

namespace eng {

enum class PlayMode { StopSameLayer = 0, StopAll = 4 };

// A clip under the name the player knows it by ("Draw"); the name defaults to the asset's.
struct NamedClip {
    std::string name;
    AnimationClipRef clip;
    static void BindRecord(RecordBuilder<NamedClip>& r);
};

class ClipPlayer : public Component {
    ENG_CLASS(ClipPlayer, Component)
public:
    AnimationClipRef clip;                 // the default clip
    std::vector<NamedClip> clips;
    bool playAutomatically = true;         // play the default clip when first active
    WrapMode wrapMode = WrapMode::Default; // anything but Default overrides every clip's own

    bool Play();                           // the default clip
    bool Play(const std::string& name);
    bool Play(const std::string& name, PlayMode mode);
    void CrossFade(const std::string& name, float fadeLength = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
    void Rewind(const std::string& name);
    void Rewind();
    void Stop(const std::string& name);
    void Stop();
    bool IsPlaying(const std::string& name) const;
    bool isPlaying() const;
    float GetClipLength(const std::string& name) const;   // 0 (and a warning) for a missing clip
    bool HasClip(const std::string& name) const;
    void AddClip(std::shared_ptr<AnimationClip> c, const std::string& name);

    // Per-clip state, as a clip player's states are tuned from code.
    void SetSpeed(const std::string& name, float speed);
    void SetLayer(const std::string& name, int layer);
    void SetClipWrapMode(const std::string& name, WrapMode mode);
    void SetTime(const std::string& name, float t);
    float GetTime(const std::string& name) const;
    float GetWeight(const std::string& name) const;

    void Advance(float dt);   // the animation step

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct State {
        std::string name;
        std::shared_ptr<AnimationClip> clip;
        float time = 0;
        float speed = 1;
        float weight = 0;
        float fadeRate = 0;   // weight per second; negative fades out and stops at 0
        int layer = 0;
        WrapMode wrap = WrapMode::Default;
        bool playing = false;
        long startedFrame = -1;
    };
    State* Find(const std::string& name) const;   // states come into being on first use
    State* Require(const std::string& name) const;   // logs a missing clip once per name
    void Start(State& s);
    void Halt(State& s);
    WrapMode ModeOf(const State& s) const;

    mutable std::vector<std::unique_ptr<State>> states_;
    mutable std::set<std::string> warned_;
    bool registered_ = false;
};

}  // namespace eng
