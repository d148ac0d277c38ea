#pragma once
// An animation state machine on an object: the controller's named parameters, the current
// state and its transitions, the state clips posed onto the object, and state behaviours told
// when their state is entered and left. It advances in the animation step of the frame, so a
// parameter written in Update is seen by the transitions of the same frame.
//
// A transition of zero duration switches at once: the old state's behaviours get OnStateExit,
// then the new state's OnStateEnter. A blended transition enters the new state at its start
// and leaves the old one at its end; the current state is the old one until then, and no other
// transition starts meanwhile. Any-state transitions are checked first, then the state's own,
// in order; at most one fires per step. An unknown parameter name logs a warning once per name
// and changes nothing.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/scene/Component.h"

namespace eng {

class Animator : public Component {
    ENG_CLASS(Animator, Component)
public:
    AnimatorControllerRef controller;
    float speed = 1;
    bool applyRootMotion = false;   // kept for the behaviours that read it

    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name);
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool HasParameter(const std::string& name);

    bool IsInState(const std::string& name);
    std::string currentStateName();
    float normalizedTime();
    AnimatorStateInfo GetCurrentAnimatorStateInfo();
    bool IsInTransition() const { return next_ >= 0; }
    AnimatorStateInfo GetNextAnimatorStateInfo();
    // Jumps to a state at once (exit and enter are told), cancelling any transition.
    void Play(const std::string& state, float normalizedTime = 0);
    // Uses this controller from now on; the machine starts over in its default state.
    void SetController(std::shared_ptr<AnimatorController> c);

    template <class T> std::vector<T*> GetBehaviours() {
        Prepare();
        std::vector<T*> out;
        for (auto& list : behaviours_)
            for (auto& b : list)
                if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
        return out;
    }
    template <class T> T* GetBehaviour() {
        auto all = GetBehaviours<T>();
        return all.empty() ? nullptr : all.front();
    }

    void Advance(float dt);   // the animation step

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Param {
        AnimatorParameterType type;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    bool Prepare();   // (re)builds the runtime machine when the controller changed
    Param* Lookup(const std::string& name, AnimatorParameterType type, const char* what);
    bool Holds(const AnimatorCondition& c) const;
    const AnimatorTransition* Pick();
    void Fire(const AnimatorTransition& t);
    void Enter(int state, float time);
    void Exit(int state, float time);
    void PlayOp(const std::string& state) { Play(state, 0); }
    AnimatorStateInfo Info(int state, float time) const;

    std::shared_ptr<AnimatorController> active_;
    std::vector<Param> params_;
    std::vector<std::vector<std::unique_ptr<StateBehaviour>>> behaviours_;   // per state
    int current_ = -1, next_ = -1;
    float time_ = 0, nextTime_ = 0, blendElapsed_ = 0, blendDuration_ = 0;
    bool entered_ = false;
    int callbacks_ = 0;   // inside state behaviour callbacks: no rebuild
    std::set<std::string> warned_;
    bool registered_ = false;
};

}  // namespace eng
