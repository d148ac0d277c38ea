#pragma once
// Advances every enabled animator and clip player in the animation step of the frame.
#include <vector>

#include "engine/scene/Engine.h"

namespace eng {

class Animator;
class ClipPlayer;

class AnimationSystem : public EngineSystem {
public:
    explicit AnimationSystem(Engine&) {}
    void Animate(float dt) override;
    int Order() const override { return 60; }   // after the tweens of the same step

    void Add(Animator* a);
    void Remove(Animator* a);
    void Add(ClipPlayer* p);
    void Remove(ClipPlayer* p);
    size_t count() const;

    // The system of the engine that runs `c`'s scene, if any.
    static AnimationSystem* Of(const Component& c);

private:
    std::vector<Animator*> animators_;     // removals null their entry while the step runs
    std::vector<ClipPlayer*> players_;
    bool running_ = false;
    bool dirty_ = false;
};

}  // namespace eng
