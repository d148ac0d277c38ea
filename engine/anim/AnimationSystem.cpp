/*
 * Keeps plain pointers to animators and clip players and advances them once per frame, animators
 * first. Callbacks run during a step may add or remove entries, so removal then only nulls the
 * slot, and the lists are compacted after both loops.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"

namespace eng {

// Null when the component has no scene or the scene has no engine, so callers must check.
AnimationSystem* AnimationSystem::Of(const Component& c) {
    Scene* s = c.gameObject().scene();
    Engine* e = s ? s->engine() : nullptr;
    return e ? e->GetSystem<AnimationSystem>() : nullptr;
}

template <class T>
static void RemoveFrom(std::vector<T*>& list, T* x, bool running, bool& dirty) {
    // Removing an unlisted pointer does nothing. Erasing mid-step would shift later entries under
    // Animate's index and skip one.
    auto it = std::find(list.begin(), list.end(), x);
    if (it == list.end()) return;
    if (running) {
        *it = nullptr;
        dirty = true;
    } else {
        list.erase(it);
    }
}

void AnimationSystem::Add(Animator* a) { animators_.push_back(a); }
void AnimationSystem::Remove(Animator* a) { RemoveFrom(animators_, a, running_, dirty_); }
void AnimationSystem::Add(ClipPlayer* p) { players_.push_back(p); }
void AnimationSystem::Remove(ClipPlayer* p) { RemoveFrom(players_, p, running_, dirty_); }

size_t AnimationSystem::count() const {
    return size_t(std::count_if(animators_.begin(), animators_.end(), [](auto* a) { return a != nullptr; }) +
                  std::count_if(players_.begin(), players_.end(), [](auto* p) { return p != nullptr; }));
}

void AnimationSystem::Animate(float dt) {
    running_ = true;
    // Entries added meanwhile (a state behaviour enabling another animator) start next frame.
    for (size_t i = 0, n = animators_.size(); i < n; ++i)
        if (Animator* a = animators_[i]) a->Advance(dt);
    for (size_t i = 0, n = players_.size(); i < n; ++i)
        if (ClipPlayer* p = players_[i]) p->Advance(dt);
    running_ = false;
    if (dirty_) {
        std::erase(animators_, nullptr);
        std::erase(players_, nullptr);
        dirty_ = false;
    }
}

ENG_SYSTEM(AnimationSystem)

}  // namespace eng
