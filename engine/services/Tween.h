#pragma once
// Tweens: move, rotate or scale an object to a value over a time with a named easing curve,
// optionally looping, then call an operation by name on a target object.
//
//   Tween::RotateTo(door, {.value = openRotation, .time = animationTime, .isLocal = true});
//   Tween::MoveTo(picture, {.value = InPosition, .time = 1, .easeType = Ease::easeOutExpo,
//                           .isLocal = true, .oncomplete = "Arrived"});
//
// Tweens advance in the animation step of the frame with game time (or real time with
// ignoreTimeScale), from the frame after they were started. A tween that ends sets exactly its
// target value and then makes its completion call once (a looping tween makes it at the end of
// every cycle). Starting a tween of the same kind (move, rotate, scale) on an object that is
// already tweening it replaces the running one without its completion call. A tween whose
// object is gone is dropped.
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/Value.h"
#include "engine/scene/Engine.h"

namespace eng {

enum class Ease {
    linear,
    easeInQuad, easeOutQuad, easeInOutQuad,
    easeInCubic, easeOutCubic, easeInOutCubic,
    easeInSine, easeOutSine, easeInOutSine,
    easeInExpo, easeOutExpo, easeInOutExpo,
};
enum class LoopType { none, loop, pingPong };
enum class TweenKind { Move, Rotate, Scale };

struct TweenArgs {
    Vec3 value{0};                  // position, Euler angles (degrees) or scale to reach
    float time = 1;                 // seconds
    float delay = 0;
    Ease easeType = Ease::easeOutExpo;
    LoopType loopType = LoopType::none;
    bool isLocal = false;           // local or world space (a world scale is divided by the parent's)
    bool ignoreTimeScale = false;
    std::string oncomplete;         // operation called by message; empty: none
    Ref<GameObject> oncompletetarget;   // empty: the tweened object
    Value oncompleteparams;         // the message's argument, if any

    static void BindRecord(RecordBuilder<TweenArgs>& r);
};

class Tween {
public:
    static void MoveTo(GameObject* target, const TweenArgs& args);
    static void RotateTo(GameObject* target, const TweenArgs& args);
    static void ScaleTo(GameObject* target, const TweenArgs& args);
    static void MoveTo(GameObject* target, Vec3 position, float time);
    static void RotateTo(GameObject* target, Vec3 eulerAngles, float time);
    static void ScaleTo(GameObject* target, Vec3 scale, float time);
    static void Stop(GameObject* target);                  // every tween on the object, no completion calls
    static void Stop(GameObject* target, TweenKind kind);
    static void StopAll();
    static bool IsTweening(GameObject* target);
    static int Count(GameObject* target);

    // The easing curves: f(0) = 0 and f(1) = 1.
    static float Evaluate(Ease ease, float t);
    static bool EaseFromName(std::string_view name, Ease& out);
    static const char* NameOf(Ease ease);
};

// The per-engine list of running tweens.
class TweenSystem : public EngineSystem {
public:
    explicit TweenSystem(Engine&) {}
    void Animate(float dt) override;
    void SceneUnloading() override;
    int Order() const override { return 50; }   // before the animators of the same step

    void Start(GameObject* target, TweenKind kind, const TweenArgs& args);
    void Stop(GameObject* target, const TweenKind* kind);
    int Count(GameObject* target) const;
    size_t size() const { return tweens_.size(); }

private:
    struct Running {
        Ref<GameObject> target;
        TweenKind kind;
        TweenArgs args;
        long startedFrame;
        double elapsed = 0;         // seconds since the start, delay included
        bool begun = false;         // the start value is taken when the delay is over
        bool forward = true;        // ping-pong direction
        Vec3 from{0};
        Quat fromRotation{1, 0, 0, 0};
        bool dead = false;
    };
    void Apply(Running& r, float eased);
    void Begin(Running& r);
    std::vector<Running> tweens_;
};

}  // namespace eng
