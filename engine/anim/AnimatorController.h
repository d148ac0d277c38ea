#pragma once
// An animation state machine as content: named parameters, states with clips and state
// behaviours, transitions on parameter conditions. Assets of kind "AnimatorController", loaded
// from content/animators/NAME.yaml or built in code (then Finalize()).
//
//   parameters:
//     - {name: Speed, type: float}            # float, int, bool, trigger; default: 0 / false
//     - {name: Attack, type: bool, default: false}
//   default: Idle                             # else the first state
//   states:
//     - name: Idle
//       clip: clown_idle                      # an AnimationClip asset; none: `length` seconds (1)
//       speed: 1
//       behaviours:
//         - NVX_CinematicEnabler: {OnEnter: true, OnExit: false}
//       transitions:
//         - {to: Walk, when: [Speed > 0.1]}
//         - {to: Bow, exitTime: 0.9, duration: 0.25}
//   anyState:
//     - {to: Attack, when: [Attack], duration: 0.1}
//
// Conditions: `Name` (bool true or trigger set), `not Name`, `Name > x`, `Name < x`, and for
// ints `Name == x`, `Name != x`. A transition fires when all of its conditions hold and, with an
// exit time, once the state's normalized time has reached it; the triggers it used are consumed.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Assets.h"
#include "engine/core/Value.h"

namespace eng {

class ClassInfo;
struct FieldInfo;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
    int parameterIndex = -1;   // set by Finalize
};

struct AnimatorTransition {
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;            // normalized time of the source state
    float duration = 0;            // seconds of blending
    bool canTransitionToSelf = false;   // any-state transitions only
    int toIndex = -1;              // set by Finalize
};

// A state behaviour to create for each animator: its class and configured field values.
struct StateBehaviourSetup {
    const ClassInfo* cls = nullptr;
    std::vector<std::pair<const FieldInfo*, Value>> fields;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1;
    float length = 1;              // without a clip
    std::vector<AnimatorTransition> transitions;
    std::vector<StateBehaviourSetup> behaviours;
    float Length() const { return clip ? clip->length : length; }
    bool Loops() const { return clip && (clip->wrapMode == WrapMode::Loop || clip->wrapMode == WrapMode::PingPong); }
};

class AnimatorController {
public:
    static constexpr const char* kAssetKind = "AnimatorController";

    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyState;
    std::string defaultState;      // empty: the first state
    int defaultIndex = 0;          // set by Finalize

    // Building in code.
    AnimatorController& AddParameter(const std::string& n, AnimatorParameterType type);
    AnimatorState& AddState(const std::string& n, std::shared_ptr<AnimationClip> clip = nullptr);
    AnimatorTransition& AddTransition(const std::string& from, const std::string& to);   // from "" : any state
    bool AddBehaviour(const std::string& state, const std::string& className);
    // Resolves names and checks the machine; false with the reason.
    bool Finalize(std::string& error);

    int FindParameter(const std::string& n) const;
    int FindState(const std::string& n) const;

    static std::shared_ptr<AnimatorController> Parse(const std::string& text, const std::string& name,
                                                     const std::string& file, std::string& error);
    static std::shared_ptr<AnimatorController> Load(const std::string& name, std::string& error);
    // Parses "Speed > 0.1", "Attack", "not Attack", "Mode == 2".
    static bool ParseCondition(const std::string& text, AnimatorCondition& out, std::string& error);

private:
    bool Resolve(AnimatorTransition& t, const std::string& from, std::string& error) const;
};

using AnimatorControllerRef = AssetRef<AnimatorController>;

}  // namespace eng
