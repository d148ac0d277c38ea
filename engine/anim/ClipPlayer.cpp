/*
 * Plays named clips on one object by keeping a state per clip and blending the playing ones into a
 * pose. Calls such as Play, CrossFade and Stop only change the time, weight and fade rate of these
 * states; Advance later moves them on and applies the blend to the transform. States are created
 * when a name is first looked up and keep their speed, layer and wrap mode between plays. Enabling
 * the component registers it with the AnimationSystem, and disabling it takes it out again.
 */
#include "engine/anim/ClipPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace eng {

namespace {
constexpr float kEndSlack = 1e-5f;   // float steps that land a hair short of the end still end
}

// An existing state wins, so later edits to `clips` or `clip` do not reach a name already looked
// up; AddClip does. Even const queries may append to states_, so don't call this while iterating
// over it. State pointers survive growth because each state is held by its own unique_ptr.
ClipPlayer::State* ClipPlayer::Find(const std::string& name) const {
    for (auto& s : states_)
        if (s->name == name) return s.get();
    // Listed clips come before the default one. An entry named "Draw" answers only to "Draw", not
    // to its asset's name.
    std::shared_ptr<AnimationClip> found;
    for (const NamedClip& c : clips)
        if (c.clip && (c.name.empty() ? c.clip.name : c.name) == name) {
            found = c.clip.ptr;
            break;
        }
    if (!found && clip && clip.name == name) found = clip.ptr;
    if (!found) return nullptr;
    auto s = std::make_unique<State>();
    s->name = name;
    s->clip = std::move(found);
    states_.push_back(std::move(s));
    return states_.back().get();
}

ClipPlayer::State* ClipPlayer::Require(const std::string& name) const {
    State* s = Find(name);
    if (!s && warned_.insert(name).second)
        Log::Warning("ClipPlayer on {}: no clip named \"{}\"", gameObject().name(), name);
    return s;
}

bool ClipPlayer::HasClip(const std::string& name) const { return Find(name) != nullptr; }

// Replacing the clip of a known name keeps its time, weight and settings, so a playing state
// carries on with the new clip.
void ClipPlayer::AddClip(std::shared_ptr<AnimationClip> c, const std::string& name) {
    if (!c) return;
    for (auto& s : states_)
        if (s->name == name) {
            s->clip = std::move(c);
            return;
        }
    auto s = std::make_unique<State>();
    s->name = name;
    s->clip = std::move(c);
    states_.push_back(std::move(s));
}

WrapMode ClipPlayer::ModeOf(const State& s) const {
    if (s.wrap != WrapMode::Default) return s.wrap;
    if (wrapMode != WrapMode::Default) return wrapMode;
    return s.clip->wrapMode == WrapMode::Default ? WrapMode::Once : s.clip->wrapMode;
}

// A state that is already playing is left alone, so repeated Play calls do not restart it.
// Otherwise time goes to 0, which discards a SetTime made before Play.
void ClipPlayer::Start(State& s) {
    if (s.playing) return;
    s.playing = true;
    s.time = 0;
    s.startedFrame = Time::frameCount;
}

void ClipPlayer::Halt(State& s) {
    s.playing = false;
    s.time = 0;
    s.weight = 0;
    s.fadeRate = 0;
}

bool ClipPlayer::Play() {
    if (!clip) {
        Log::Warning("ClipPlayer on {}: no default clip", gameObject().name());
        return false;
    }
    return Play(clip.name, PlayMode::StopSameLayer);
}

bool ClipPlayer::Play(const std::string& name) { return Play(name, PlayMode::StopSameLayer); }

bool ClipPlayer::Play(const std::string& name, PlayMode mode) {
    State* s = Require(name);
    if (!s) return false;
    // The name was resolved first, so a missing clip stops nothing. The target itself is not
    // halted and keeps its time if it was running.
    for (auto& o : states_)
        if (o.get() != s && (mode == PlayMode::StopAll || o->layer == s->layer)) Halt(*o);
    Start(*s);
    s->weight = 1;
    s->fadeRate = 0;
    return true;
}

void ClipPlayer::CrossFade(const std::string& name, float fadeLength, PlayMode mode) {
    // Written as a negation so that NaN, like zero or a negative length, becomes a plain Play
    // instead of a division.
    if (!(fadeLength > 0)) {
        Play(name, mode);
        return;
    }
    State* s = Require(name);
    if (!s) return;
    // The rate scales with the current weight: 0.5 over 0.25 s gives -2 per second and reaches 0
    // on time. The 1e-3 floor keeps the rate negative at weight 0, so Advance still halts that
    // state.
    for (auto& o : states_)
        if (o.get() != s && o->playing && o->fadeRate >= 0 && (mode == PlayMode::StopAll || o->layer == s->layer))
            o->fadeRate = -std::max(o->weight, 1e-3f) / fadeLength;   // once: a repeated call keeps the pace
    if (!s->playing) s->weight = 0;
    Start(*s);
    // A target caught while fading out turns around from its present weight. From 0.5 with a 0.25
    // s fade the rate is 4 per second, so it is full after 0.125 s.
    s->fadeRate = s->weight < 1 ? 1.0f / fadeLength : 0;
}

void ClipPlayer::Rewind(const std::string& name) {
    if (State* s = Require(name)) s->time = 0;
}

void ClipPlayer::Rewind() {
    for (auto& s : states_) s->time = 0;
}

void ClipPlayer::Stop(const std::string& name) {
    if (State* s = Require(name)) Halt(*s);
}

void ClipPlayer::Stop() {
    for (auto& s : states_) Halt(*s);
}

// A clip that is fading out still counts as playing until its weight reaches 0.
bool ClipPlayer::IsPlaying(const std::string& name) const {
    State* s = Find(name);
    return s && s->playing;
}

bool ClipPlayer::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](auto& s) { return s->playing; });
}

float ClipPlayer::GetClipLength(const std::string& name) const {
    State* s = Require(name);
    return s ? s->clip->length : 0.0f;
}

void ClipPlayer::SetSpeed(const std::string& name, float speed) {
    if (State* s = Require(name)) s->speed = std::isfinite(speed) ? speed : 1.0f;
}
void ClipPlayer::SetLayer(const std::string& name, int layer) {
    if (State* s = Require(name)) s->layer = layer;
}
void ClipPlayer::SetClipWrapMode(const std::string& name, WrapMode mode) {
    if (State* s = Require(name)) s->wrap = mode;
}
void ClipPlayer::SetTime(const std::string& name, float t) {
    if (State* s = Require(name)) s->time = std::isfinite(t) ? std::max(0.0f, t) : 0.0f;
}
float ClipPlayer::GetTime(const std::string& name) const {
    State* s = Find(name);
    return s ? s->time : 0.0f;
}
float ClipPlayer::GetWeight(const std::string& name) const {
    State* s = Find(name);
    return s ? s->weight : 0.0f;
}

void ClipPlayer::Advance(float dt) {
    PoseBlender blend;
    for (auto& sp : states_) {
        State& s = *sp;
        if (!s.playing) continue;
        if (s.startedFrame != Time::frameCount) {
            s.time += dt * s.speed;
            // Fades use dt without the clip's speed, so a slowed clip still fades in the requested
            // time.
            if (s.fadeRate != 0) {
                s.weight = std::clamp(s.weight + s.fadeRate * dt, 0.0f, 1.0f);
                if (s.fadeRate < 0 && s.weight <= 0) {
                    Halt(s);
                    continue;
                }
                if (s.fadeRate > 0 && s.weight >= 1) s.fadeRate = 0;
            }
        }
        WrapMode mode = ModeOf(s);
        float len = s.clip->length;
        // Only Once ends by itself. With a length of 2, a time of 1.999995 counts as the end, and
        // the pose is then taken at exactly 2.
        bool ended = mode == WrapMode::Once && s.time >= len - kEndSlack;
        blend.Add(s.clip.get(), ended ? len : s.clip->WrapTime(s.time, mode), s.weight);
        if (ended) {
            s.playing = false;   // the last pose stays; the weight and time go back for the next Play
            s.time = 0;
            s.fadeRate = 0;
        }
    }
    if (!blend.empty()) blend.Apply(transform());
    // Weights are cleared only after the pose is applied, so a clip that ended in this step still
    // contributes its last pose.
    for (auto& sp : states_)
        if (!sp->playing) sp->weight = 0;
}

void ClipPlayer::Awake() {
    if (playAutomatically && clip) Play(clip.name, PlayMode::StopSameLayer);
}

void ClipPlayer::OnEnable() {
    // registered_ pairs each Add with one Remove, and stays false when there is no system to join.
    if (auto* sys = AnimationSystem::Of(*this); sys && !registered_) {
        sys->Add(this);
        registered_ = true;
    }
}

void ClipPlayer::OnDisable() {
    if (auto* sys = AnimationSystem::Of(*this); sys && registered_) sys->Remove(this);
    registered_ = false;
}

ENG_REGISTER(ClipPlayer)

void NamedClip::BindRecord(RecordBuilder<NamedClip>& r) { r.field("name", &NamedClip::name).field("clip", &NamedClip::clip); }

void ClipPlayer::Bind(ClassBuilder<ClipPlayer>& c) {
    c.enumeration<WrapMode>("WrapMode", {{"Default", WrapMode::Default},
                                         {"Once", WrapMode::Once},
                                         {"Loop", WrapMode::Loop},
                                         {"PingPong", WrapMode::PingPong},
                                         {"ClampForever", WrapMode::ClampForever}})
        .field("clip", &ClipPlayer::clip)
        .field("clips", &ClipPlayer::clips)
        .field("playAutomatically", &ClipPlayer::playAutomatically)
        .field("wrapMode", &ClipPlayer::wrapMode)
        .op("Play", static_cast<bool (ClipPlayer::*)(const std::string&)>(&ClipPlayer::Play))
        .op("Stop", static_cast<void (ClipPlayer::*)()>(&ClipPlayer::Stop))
        .op("Rewind", static_cast<void (ClipPlayer::*)()>(&ClipPlayer::Rewind))
        .op("IsPlaying", &ClipPlayer::IsPlaying)
        .op("GetClipLength", &ClipPlayer::GetClipLength);
}

}  // namespace eng
