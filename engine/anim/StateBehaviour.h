#pragma once
// A behaviour attached to an animation state in the controller file, by class name. Each
// animator makes its own instances; they are told when their state is entered and left.
//
//   class NVX_CinematicEnabler : public eng::StateBehaviour {
//       ENG_CLASS(NVX_CinematicEnabler, eng::StateBehaviour)
//   public:
//       void OnStateEnter(eng::Animator& a, const eng::AnimatorStateInfo& s) override;
//   };
#include <string>

#include "engine/core/Reflection.h"

namespace eng {

class Animator;

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;   // whole loops plus the fraction; 1 at the end of one pass
    float length = 0;           // seconds of one pass
    float speed = 1;
    bool loop = false;
    bool IsName(const std::string& n) const { return name == n; }
};

class StateBehaviour : public Object {
public:
    using Super = void;
    static const char* StaticClassName() { return "StateBehaviour"; }
    static ClassInfo& StaticClass();
    static Object* AdaptObject(Object* o) { return dynamic_cast<StateBehaviour*>(o); }
    const ClassInfo& GetClass() const override { return StaticClass(); }
    std::string DisplayName() const override;
    static void Bind(ClassBuilder<StateBehaviour>&) {}

    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) { (void)animator, (void)state; }
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state) { (void)animator, (void)state; }
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state) { (void)animator, (void)state; }

    Animator* animator() const;   // the animator that owns this instance

private:
    friend class Animator;
    ObjectId animator_ = 0;
};

}  // namespace eng
