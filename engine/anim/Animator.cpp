/*
 * Runs an animation state machine for one object. Prepare copies the shared controller's defaults
 * into per-object parameters and behaviour instances, and nearly every public call goes through it
 * first, so a changed controller is picked up lazily. Advance is the frame step: it moves the
 * clocks, finishes a blend, lets Pick choose a transition and Fire start it, updates the
 * behaviours, and poses the clips through a PoseBlender. State behaviours may call back into the
 * machine, so state is changed before they are told, and `callbacks_` blocks a rebuild while they
 * run.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace eng {

// ---- state behaviours --------------------------------------------------------------------------

ClassInfo& StateBehaviour::StaticClass() {
    static ClassInfo& info = Registry::Declare("StateBehaviour");
    return info;
}

std::string StateBehaviour::DisplayName() const { return GetClass().name; }

// The behaviour stores an object id rather than a pointer, and it is resolved again on each call.
Animator* StateBehaviour::animator() const { return dynamic_cast<Animator*>(Object::Resolve(animator_)); }

// ---- the machine -------------------------------------------------------------------------------

namespace {
const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}
}  // namespace

// Returns whether there is a machine to run. It compares the controller pointer with the one last
// built, so it is cheap when nothing changed. A rebuild resets parameters, clocks, behaviours and
// the record of warnings given.
bool Animator::Prepare() {
    if (controller.ptr == active_) return active_ != nullptr;
    // A rebuild here would destroy the behaviour whose callback is on the stack.
    if (callbacks_ > 0) return active_ != nullptr;   // a behaviour swapped the controller: next step
    active_ = controller.ptr;
    params_.clear();
    behaviours_.clear();
    warned_.clear();
    current_ = next_ = -1;
    time_ = nextTime_ = blendElapsed_ = blendDuration_ = 0;
    // The default state is only selected here. Its OnStateEnter waits for the first Advance.
    entered_ = false;
    if (!active_) return false;
    for (auto& p : active_->parameters) params_.push_back({p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
    behaviours_.resize(active_->states.size());
    for (size_t s = 0; s < active_->states.size(); ++s)
        for (auto& setup : active_->states[s].behaviours) {
            // Each animator gets its own behaviour objects, since the controller and its setups
            // are shared.
            std::unique_ptr<StateBehaviour> b(dynamic_cast<StateBehaviour*>(setup.cls->create()));
            if (!b) continue;
            b->animator_ = id();
            for (auto& [field, value] : setup.fields) {
                std::string error;
                // A value that is refused is logged and the field keeps its default. The other
                // fields are still applied.
                if (!field->type->set(field->Ptr(b.get()), value, error))
                    Log::Error("Animator on {}: {}.{}: {}", gameObject().name(), setup.cls->name, field->name, error);
            }
            behaviours_[s].push_back(std::move(b));
        }
    current_ = std::clamp(active_->defaultIndex, 0, int(active_->states.size()) - 1);
    return true;
}

void Animator::SetController(std::shared_ptr<AnimatorController> c) {
    // The name is copied first because `c` is moved from in the next line.
    std::string n = c ? c->name : std::string();
    controller = AnimatorControllerRef(n, std::move(c));
    Prepare();
}

// A parameter of another type counts as missing, as does any name while there is no controller.
// The pointer refers into `params_`, so it must not be kept across a rebuild.
Animator::Param* Animator::Lookup(const std::string& name, AnimatorParameterType type, const char* what) {
    if (Prepare()) {
        int i = active_->FindParameter(name);
        if (i >= 0 && params_[size_t(i)].type == type) return &params_[size_t(i)];
    }
    if (warned_.insert(name).second)
        Log::Warning("Animator on {}: no {} parameter \"{}\"", gameObject().name(), what, name);
    return nullptr;
}

void Animator::SetFloat(const std::string& name, float value) {
    // NaN and infinities are stored as 0, so conditions compare with a finite number.
    if (Param* p = Lookup(name, AnimatorParameterType::Float, "float")) p->f = std::isfinite(value) ? value : 0.0f;
}
float Animator::GetFloat(const std::string& name) {
    Param* p = Lookup(name, AnimatorParameterType::Float, "float");
    return p ? p->f : 0.0f;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (Param* p = Lookup(name, AnimatorParameterType::Int, "int")) p->i = value;
}
int Animator::GetInteger(const std::string& name) {
    Param* p = Lookup(name, AnimatorParameterType::Int, "int");
    return p ? p->i : 0;
}
void Animator::SetBool(const std::string& name, bool value) {
    if (Param* p = Lookup(name, AnimatorParameterType::Bool, "bool")) p->b = value;
}
bool Animator::GetBool(const std::string& name) {
    Param* p = Lookup(name, AnimatorParameterType::Bool, "bool");
    return p && p->b;
}
void Animator::SetTrigger(const std::string& name) {
    // The flag stays set until a transition that has this trigger among its conditions fires, or
    // ResetTrigger clears it.
    if (Param* p = Lookup(name, AnimatorParameterType::Trigger, "trigger")) p->b = true;
}
void Animator::ResetTrigger(const std::string& name) {
    if (Param* p = Lookup(name, AnimatorParameterType::Trigger, "trigger")) p->b = false;
}
bool Animator::HasParameter(const std::string& name) { return Prepare() && active_->FindParameter(name) >= 0; }

bool Animator::IsInState(const std::string& name) {
    return Prepare() && active_->states[size_t(current_)].name == name;
}

std::string Animator::currentStateName() { return Prepare() ? active_->states[size_t(current_)].name : std::string(); }

float Animator::normalizedTime() { return GetCurrentAnimatorStateInfo().normalizedTime; }

AnimatorStateInfo Animator::Info(int state, float time) const {
    const AnimatorState& s = active_->states[size_t(state)];
    AnimatorStateInfo info;
    info.name = s.name;
    info.length = s.Length();
    // The time is not wrapped, so it counts loops: 1.0 seconds into a state of length 0.4 gives
    // 2.5. A state without length counts as finished, so an exit time of up to 1 is met at once.
    info.normalizedTime = info.length > 0 ? time / info.length : 1.0f;
    info.speed = s.speed;
    info.loop = s.Loops();
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() { return Prepare() ? Info(current_, time_) : AnimatorStateInfo{}; }

AnimatorStateInfo Animator::GetNextAnimatorStateInfo() {
    return Prepare() && next_ >= 0 ? Info(next_, nextTime_) : AnimatorStateInfo{};
}

// The parameter index and the fit between mode and type come from AnimatorController::Finalize, so
// neither is checked here.
bool Animator::Holds(const AnimatorCondition& c) const {
    const Param& p = params_[size_t(c.parameterIndex)];
    float v = p.type == AnimatorParameterType::Int ? float(p.i) : p.f;
    switch (c.mode) {
        case ConditionMode::If: return p.b;
        case ConditionMode::IfNot: return !p.b;
        case ConditionMode::Greater: return v > c.threshold;
        case ConditionMode::Less: return v < c.threshold;
        // Equality works on the integer, with the threshold rounded to the nearest whole number:
        // 2.6 compares as 3.
        case ConditionMode::Equals: return p.i == int(std::lround(c.threshold));
        case ConditionMode::NotEqual: return p.i != int(std::lround(c.threshold));
    }
    return false;
}

// Returns the first transition that passes, so list order is priority. With an exit time both the
// time and all conditions must hold. An empty condition list holds by itself, which leaves the
// exit time as the only test.
const AnimatorTransition* Animator::Pick() {
    auto passes = [&](const AnimatorTransition& t) {
        if (t.hasExitTime && Info(current_, time_).normalizedTime < t.exitTime) return false;
        return std::all_of(t.conditions.begin(), t.conditions.end(), [&](auto& c) { return Holds(c); });
    };
    // Without canTransitionToSelf, an any-state transition to the current state would restart it
    // each step for as long as its conditions held.
    for (const AnimatorTransition& t : active_->anyState)
        if ((t.toIndex != current_ || t.canTransitionToSelf) && passes(t)) return &t;
    for (const AnimatorTransition& t : active_->states[size_t(current_)].transitions)
        if (passes(t)) return &t;
    return nullptr;
}

void Animator::Enter(int state, float time) {
    // A counter and not a flag, because a behaviour may call Play here, which nests further Enter
    // and Exit calls.
    ++callbacks_;
    AnimatorStateInfo info = Info(state, time);
    for (size_t i = 0; i < behaviours_[size_t(state)].size(); ++i) behaviours_[size_t(state)][i]->OnStateEnter(*this, info);
    --callbacks_;
}

void Animator::Exit(int state, float time) {
    ++callbacks_;
    AnimatorStateInfo info = Info(state, time);
    for (size_t i = 0; i < behaviours_[size_t(state)].size(); ++i) behaviours_[size_t(state)][i]->OnStateExit(*this, info);
    --callbacks_;
}

void Animator::Fire(const AnimatorTransition& t) {
    // Triggers are used up before any behaviour is told, so one set again inside a callback
    // survives for a later step.
    for (auto& c : t.conditions)
        if (params_[size_t(c.parameterIndex)].type == AnimatorParameterType::Trigger) params_[size_t(c.parameterIndex)].b = false;
    if (t.duration <= 0) {
        // The old state is remembered and the switch made first, so behaviours asking the animator
        // during OnStateExit already see the new state.
        int leaving = current_;
        float leftAt = time_;
        current_ = t.toIndex;
        time_ = 0;
        Exit(leaving, leftAt);
        Enter(current_, time_);
        return;
    }
    // `current_` stays on the old state. Advance makes the swap and calls Exit once the blend has
    // run its duration.
    next_ = t.toIndex;
    nextTime_ = 0;
    blendElapsed_ = 0;
    blendDuration_ = t.duration;
    Enter(next_, nextTime_);
}

void Animator::Play(const std::string& state, float normalized) {
    if (!Prepare()) return;
    int s = active_->FindState(state);
    if (s < 0) {
        if (warned_.insert("state " + state).second)
            Log::Warning("Animator on {}: no state \"{}\"", gameObject().name(), state);
        return;
    }
    // Before the first step no state has been entered, so none may be told it is left.
    int leaving = entered_ ? current_ : -1, blending = entered_ ? next_ : -1;
    float leftAt = time_, blendAt = nextTime_;
    next_ = -1;
    current_ = s;
    // Converts the fraction to seconds: 0.5 of a state of length 0.4 starts at 0.2. Negative and
    // non-finite values start at 0.
    time_ = (std::isfinite(normalized) ? std::max(0.0f, normalized) : 0.0f) * active_->states[size_t(s)].Length();
    // Stops the next Advance from entering the state a second time.
    entered_ = true;
    // During a blend both states have been entered, so both are left, the incoming one first.
    if (blending >= 0) Exit(blending, blendAt);
    if (leaving >= 0) Exit(leaving, leftAt);
    Enter(current_, time_);
}

void Animator::Advance(float dt) {
    if (!Prepare()) return;
    auto hold = active_;   // a behaviour cannot swap it mid-step, but keep it alive regardless
    const AnimatorController& ctl = *hold;
    // No time passes in this first step, so the state shows its starting pose.
    if (!entered_) {   // the default state is entered in the first step
        entered_ = true;
        Enter(current_, time_);
    } else {
        float step = dt * speed;
        time_ += step * ctl.states[size_t(current_)].speed;
        if (next_ >= 0) {
            nextTime_ += step * ctl.states[size_t(next_)].speed;
            blendElapsed_ += step;
            // The incoming state keeps the time it gathered while blending, so its clip does not
            // jump. `next_` is cleared before Exit, so the behaviours no longer see a transition.
            if (blendElapsed_ >= blendDuration_) {
                int leaving = current_;
                float leftAt = time_;
                current_ = next_;
                time_ = nextTime_;
                next_ = -1;
                Exit(leaving, leftAt);
            }
        }
    }
    // Also reached in the step that has just finished a blend, so the new state can move on
    // without losing a frame.
    if (next_ < 0)
        if (const AnimatorTransition* t = Pick()) Fire(*t);
    if (!active_ || current_ < 0) return;
    ++callbacks_;
    AnimatorStateInfo info = Info(current_, time_);
    for (size_t i = 0; i < behaviours_[size_t(current_)].size(); ++i) behaviours_[size_t(current_)][i]->OnStateUpdate(*this, info);
    --callbacks_;

    PoseBlender blend;
    const AnimatorState& cur = ctl.states[size_t(current_)];
    // The incoming share grows linearly: 0.1 into a blend of 0.25 gives 0.4, leaving 0.6 for the
    // current clip. In the step that starts a blend it is 0, and the blender drops that entry.
    float w = next_ >= 0 && blendDuration_ > 0 ? std::clamp(blendElapsed_ / blendDuration_, 0.0f, 1.0f) : 0.0f;
    // If one of the states has no clip, its share goes unclaimed and Apply fills it from the pose
    // the transforms already have.
    if (cur.clip) blend.Add(cur.clip.get(), cur.clip->WrapTime(time_, WrapMode::Default), 1 - w);
    if (next_ >= 0)
        if (const auto& nc = ctl.states[size_t(next_)].clip) blend.Add(nc.get(), nc->WrapTime(nextTime_, WrapMode::Default), w);
    if (!blend.empty()) blend.Apply(transform());
}

void Animator::OnEnable() {
    // `registered_` keeps the animator from being listed, and so advanced, twice.
    if (auto* sys = AnimationSystem::Of(*this); sys && !registered_) {
        sys->Add(this);
        registered_ = true;
    }
}

void Animator::OnDisable() {
    if (auto* sys = AnimationSystem::Of(*this); sys && registered_) sys->Remove(this);
    // Cleared even when no system is found, so a later OnEnable can register again.
    registered_ = false;
}

ENG_REGISTER(Animator)

void Animator::Bind(ClassBuilder<Animator>& c) {
    // Play is bound through PlayOp, which takes the state name alone and starts at time 0.
    c.field("controller", &Animator::controller)
        .field("speed", &Animator::speed)
        .field("applyRootMotion", &Animator::applyRootMotion)
        .op("SetTrigger", &Animator::SetTrigger)
        .op("ResetTrigger", &Animator::ResetTrigger)
        .op("IsInState", &Animator::IsInState)
        .op("currentStateName", &Animator::currentStateName)
        .op("normalizedTime", &Animator::normalizedTime)
        .op("Play", &Animator::PlayOp);
}

}  // namespace eng
