/*
 * Builds and validates the shared description of an animation state machine: parameters, states,
 * transitions and behaviour setups. It is filled either by the Add methods from code or by Parse
 * from YAML. Both ways name states and parameters by text, and Resolve turns those names into the
 * indices the running machine uses. Finalize checks the whole and must come after the last change
 * to the lists, since stored indices are positions in them. Parse calls it itself, while code that
 * uses the Add methods has to.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <sstream>

#include "engine/anim/StateBehaviour.h"
#include "engine/core/ContentReader.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

// A field value of a state behaviour: plain data only, since the controller is shared content
// and cannot point into any one scene.
Value FieldValue(const ContentReader& r, const YAML::Node& n, const TypeInfo* t) {
    // The field's declared type decides how the node is read, so a number where text is expected
    // goes through the text reader. Whether the field accepts the value is tested afterwards by
    // CheckSetup.
    switch (t->kind) {
        case TypeKind::Bool: return Value(r.Bool(n));
        case TypeKind::Int: return Value(r.Int(n));
        case TypeKind::Float: return Value(r.Float(n));
        case TypeKind::String: return Value(r.TextOrEmpty(n));
        // An enum is carried by its name, and the field's own setter has to recognise it.
        case TypeKind::Enum: return Value::Name(r.Text(n));
        case TypeKind::Asset: return Value(r.Text(n));
        case TypeKind::Vec2:
        case TypeKind::Vec3:
        case TypeKind::Vec4:
        case TypeKind::Color:
        case TypeKind::Quat: {
            // A quaternion is written as three numbers and handed on as a Vec3. Vec4 and Color
            // take four, so a colour must include its last component.
            size_t want = t->kind == TypeKind::Vec2 ? 2 : t->kind == TypeKind::Vec3 || t->kind == TypeKind::Quat ? 3 : 4;
            if (!n.IsSequence() || n.size() != want) r.Fail(n, fmt::format("expected a list of {} numbers", want));
            // The numbers are gathered in a Vec4 whatever the count, then narrowed to the type
            // wanted.
            Vec4 v(0);
            for (size_t i = 0; i < want; ++i) v[int(i)] = r.Float(n[i]);
            if (t->kind == TypeKind::Vec2) return Value(Vec2(v));
            if (t->kind == TypeKind::Vec3 || t->kind == TypeKind::Quat) return Value(Vec3(v));
            if (t->kind == TypeKind::Color) return Value(Color(v.x, v.y, v.z, v.w));
            return Value(v);
        }
        case TypeKind::List: {
            r.ExpectList(n, "a list");
            std::vector<Value> items;
            // Recurses with the element type, so lists of vectors or of lists work and a bad
            // element is reported at its own node.
            for (auto e : n) items.push_back(FieldValue(r, e, t->element));
            return Value::List(std::move(items));
        }
        // Nothing is returned on this path, so it depends on Fail not returning.
        default: r.Fail(n, fmt::format("a state behaviour field of type {} cannot be set in a controller file", t->name));
    }
}

// Creates a throwaway instance to check that every configured value is accepted.
bool CheckSetup(const StateBehaviourSetup& setup, std::string& error) {
    // The setters need a real object to write into. The probe is destroyed on return, and
    // animators create their own instances from the same setup.
    std::unique_ptr<Object> probe(setup.cls->create());
    for (auto& [field, value] : setup.fields)
        if (!field->type->set(field->Ptr(probe.get()), value, error)) {
            // Puts class and field in front of the setter's message, since that alone does not say
            // which field was meant.
            error = fmt::format("{}.{}: {}", setup.cls->name, field->name, error);
            return false;
        }
    return true;
}

}  // namespace

// Returns the controller so calls can be chained. A repeated name is accepted here and refused by
// Finalize.
AnimatorController& AnimatorController::AddParameter(const std::string& n, AnimatorParameterType type) {
    parameters.push_back({n, type});
    return *this;
}

AnimatorState& AnimatorController::AddState(const std::string& n, std::shared_ptr<AnimationClip> clip) {
    AnimatorState s;
    s.name = n;
    s.clip = std::move(clip);
    states.push_back(std::move(s));
    // The reference points into the vector, so finish with it before adding another state, which
    // may move them all.
    return states.back();
}

// An empty `from` makes an any-state transition. An unknown `from` creates that state without a
// clip, so on an empty controller AddTransition("Idle", "Run") makes Idle state 0, the default if
// none is named. The target is not created: Finalize fails if Run is never added.
AnimatorTransition& AnimatorController::AddTransition(const std::string& from, const std::string& to) {
    AnimatorTransition t;
    t.to = to;
    if (from.empty()) return anyState.emplace_back(std::move(t));
    for (auto& s : states)
        if (s.name == from) return s.transitions.emplace_back(std::move(t));
    return AddState(from).transitions.emplace_back(std::move(t));
}

bool AnimatorController::AddBehaviour(const std::string& state, const std::string& className) {
    ClassInfo* cls = Registry::Find(className);
    // A class without a create function cannot be instantiated for each animator, so it is refused
    // together with unknown and unrelated classes.
    if (!cls || !cls->IsA(StateBehaviour::StaticClass()) || !cls->create) return false;
    for (auto& s : states)
        if (s.name == state) {
            s.behaviours.push_back({cls, {}});
            return true;
        }
    // Unlike AddTransition, this does not create a missing state.
    return false;
}

// Returns the position, or -1 if the name is unknown. Positions are what conditions store, so
// reordering the parameters afterwards calls for another Finalize.
int AnimatorController::FindParameter(const std::string& n) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return int(i);
    return -1;
}

int AnimatorController::FindState(const std::string& n) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return int(i);
    return -1;
}

// Fills in the target and parameter indices and checks the transition on the way. `from` is used
// only in the messages. On failure the transition may be left partly resolved and must not be run.
bool AnimatorController::Resolve(AnimatorTransition& t, const std::string& from, std::string& error) const {
    t.toIndex = FindState(t.to);
    if (t.toIndex < 0) {
        error = fmt::format("transition from {} to unknown state \"{}\"", from, t.to);
        return false;
    }
    // Such a transition would pass in every step, as an empty condition list counts as met.
    if (t.conditions.empty() && !t.hasExitTime) {
        error = fmt::format("transition from {} to {} has neither conditions nor an exit time", from, t.to);
        return false;
    }
    // Written as a negated >= so that NaN is refused as well, which a plain < 0 would let through.
    if (!(t.duration >= 0) || !(t.exitTime >= 0)) {
        error = fmt::format("transition from {} to {}: duration and exit time cannot be negative", from, t.to);
        return false;
    }
    for (auto& c : t.conditions) {
        c.parameterIndex = FindParameter(c.parameter);
        if (c.parameterIndex < 0) {
            error = fmt::format("transition from {} to {}: unknown parameter \"{}\"", from, t.to, c.parameter);
            return false;
        }
        auto type = parameters[size_t(c.parameterIndex)].type;
        bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        bool ok = true;
        switch (c.mode) {
            case ConditionMode::If: ok = flag; break;
            // Triggers can only be tested for being set. `not` is kept for bools.
            case ConditionMode::IfNot: ok = type == AnimatorParameterType::Bool; break;
            case ConditionMode::Greater:
            case ConditionMode::Less: ok = !flag; break;
            case ConditionMode::Equals:
            // Equality is limited to ints because Animator::Holds compares only the integer value
            // for these modes.
            case ConditionMode::NotEqual: ok = type == AnimatorParameterType::Int; break;
        }
        if (!ok) {
            error = fmt::format("transition from {} to {}: the condition does not fit the type of \"{}\"", from, t.to, c.parameter);
            return false;
        }
    }
    return true;
}

// Can be called again after changes, because every index is computed afresh. It stops at the first
// problem and describes it in `error`.
bool AnimatorController::Finalize(std::string& error) {
    if (states.empty()) {
        error = "an animator controller needs at least one state";
        return false;
    }
    std::set<std::string> seen;
    for (auto& p : parameters)
        if (p.name.empty() || !seen.insert(p.name).second) {
            error = fmt::format("parameter \"{}\" is empty or declared twice", p.name);
            return false;
        }
    // The set is emptied between the two checks, so a state and a parameter may share a name.
    seen.clear();
    for (auto& s : states)
        if (s.name.empty() || !seen.insert(s.name).second) {
            error = fmt::format("state \"{}\" is empty or declared twice", s.name);
            return false;
        }
    // Without a named default the first state is used.
    defaultIndex = defaultState.empty() ? 0 : FindState(defaultState);
    if (defaultIndex < 0) {
        error = fmt::format("the default state \"{}\" does not exist", defaultState);
        return false;
    }
    for (auto& t : anyState)
        if (!Resolve(t, "any state", error)) return false;
    for (auto& s : states)
        for (auto& t : s.transitions)
            if (!Resolve(t, s.name, error)) return false;
    return true;
}

// Words are split at whitespace, so the spaces around an operator are required. "Speed > 0.5"
// gives Greater with threshold 0.5, "not Grounded" gives IfNot, and "Speed>0.5" is one word and is
// taken as a parameter of that name. Whether the parameter exists is left to the caller.
bool AnimatorController::ParseCondition(const std::string& text, AnimatorCondition& out, std::string& error) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    // Clears anything left in `out` by an earlier use, also when the text turns out to be invalid.
    out = {};
    if (words.size() == 1) {
        out.parameter = words[0];
        out.mode = ConditionMode::If;
        return true;
    }
    if (words.size() == 2 && words[0] == "not") {
        out.parameter = words[1];
        out.mode = ConditionMode::IfNot;
        return true;
    }
    if (words.size() == 3) {
        static const std::pair<const char*, ConditionMode> ops[] = {
            {">", ConditionMode::Greater}, {"<", ConditionMode::Less}, {"==", ConditionMode::Equals}, {"!=", ConditionMode::NotEqual}};
        for (auto& [sym, mode] : ops)
            if (words[1] == sym) {
                char* end = nullptr;
                double d = std::strtod(words[2].c_str(), &end);
                // The whole word must be a number, so "0.5x" fails. The negated comparison also
                // refuses NaN, infinity and values too large for a float. The break leads to the
                // common error below.
                if (end != words[2].c_str() + words[2].size() || !(std::fabs(d) <= std::numeric_limits<float>::max())) break;
                out.parameter = words[0];
                out.mode = mode;
                out.threshold = float(d);
                return true;
            }
    }
    error = fmt::format("\"{}\" is not a condition (Name, not Name, Name > x, Name < x, Name == x, Name != x)", text);
    return false;
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(const std::string& text, const std::string& name,
                                                              const std::string& file, std::string& error) {
    ContentReader r(file);
    auto ctl = std::make_shared<AnimatorController>();
    ctl->name = name;
    // Works in a fixed order: parameters, then states, then transitions. Conditions look up
    // parameters and transitions look up states, so each needs the earlier lists complete.
    bool ok = r.Run(error, [&] {
        YAML::Node root = r.Parse(text);
        r.Keys(root, {"parameters", "default", "states", "anyState"}, "an animator controller file");
        if (YAML::Node ps = root["parameters"]) {
            r.ExpectList(ps, "parameters");
            for (auto p : ps) {
                r.Keys(p, {"name", "type", "default"}, "a parameter");
                AnimatorParameter par;
                par.name = r.Text(r.Required(p, "name", "the parameter's name"));
                par.type = r.Enum<AnimatorParameterType>(r.Required(p, "type", "float, int, bool or trigger"),
                                                         {{"float", AnimatorParameterType::Float},
                                                          {"int", AnimatorParameterType::Int},
                                                          {"bool", AnimatorParameterType::Bool},
                                                          {"trigger", AnimatorParameterType::Trigger}},
                                                         "parameter type");
                if (YAML::Node d = p["default"]) {
                    if (par.type == AnimatorParameterType::Float) par.defaultFloat = r.Float(d);
                    else if (par.type == AnimatorParameterType::Int) par.defaultInt = r.Int(d);
                    else par.defaultBool = r.Bool(d);
                }
                // Finalize would catch this too, but only for the file as a whole. Failing here
                // ties the error to the parameter's own node.
                if (ctl->FindParameter(par.name) >= 0) r.Fail(p, fmt::format("parameter \"{}\" is declared twice", par.name));
                ctl->parameters.push_back(par);
            }
        }
        // Only any-state transitions accept `toSelf`. A state's own transition may lead back to
        // itself without it, since Animator::Pick tests the flag for the any-state list alone.
        auto readTransition = [&](const YAML::Node& t, bool any) {
            if (any) r.Keys(t, {"to", "when", "exitTime", "duration", "toSelf"}, "a transition");
            else r.Keys(t, {"to", "when", "exitTime", "duration"}, "a transition");
            AnimatorTransition tr;
            tr.to = r.Text(r.Required(t, "to", "the state it leads to"));
            if (YAML::Node w = t["when"]) {
                r.ExpectList(w, "a list of conditions");
                for (auto c : w) {
                    AnimatorCondition cond;
                    std::string err;
                    if (!ParseCondition(r.Text(c), cond, err)) r.Fail(c, err);
                    // The index is only tested here, not kept. Resolve looks it up again and
                    // stores it.
                    int pi = ctl->FindParameter(cond.parameter);
                    if (pi < 0) r.Fail(c, fmt::format("unknown parameter \"{}\"", cond.parameter));
                    tr.conditions.push_back(cond);
                }
            }
            if (t["exitTime"]) {
                // Being written at all is what counts, so `exitTime: 0` is enough for a transition
                // without conditions.
                tr.hasExitTime = true;
                tr.exitTime = r.Float(t["exitTime"]);
            }
            if (t["duration"]) tr.duration = r.Float(t["duration"]);
            if (t["toSelf"]) tr.canTransitionToSelf = r.Bool(t["toSelf"]);
            return tr;
        };
        YAML::Node ss = r.Required(root, "states", "a non-empty list of states");
        if (!ss.IsSequence() || ss.size() == 0) r.Fail(ss, "states must be a non-empty list");
        // Holds each state's transition list until all states are known. YAML::Node is a handle to
        // shared data, so storing it does not copy the tree.
        std::vector<std::pair<std::string, YAML::Node>> transitionNodes;
        for (auto s : ss) {
            r.Keys(s, {"name", "clip", "speed", "length", "behaviours", "transitions"}, "a state");
            AnimatorState st;
            st.name = r.Text(r.Required(s, "name", "the state's name"));
            if (ctl->FindState(st.name) >= 0) r.Fail(s, fmt::format("state \"{}\" is declared twice", st.name));
            if (YAML::Node c = s["clip"]) {
                std::string err;
                // Clips are loaded together with the controller, so a missing or broken clip fails
                // the whole file here and not when the state first plays.
                auto p = Assets::Load(AnimationClip::kAssetKind, r.Text(c), err);
                if (!p) r.Fail(c, err);
                // The loader hands back an untyped pointer. The cast is right because the kind
                // asked for is the one AnimationClip registers its loader under.
                st.clip = std::static_pointer_cast<AnimationClip>(p);
            }
            if (s["speed"]) st.speed = r.Float(s["speed"]);
            if (s["length"]) {
                st.length = r.Float(s["length"]);
                if (st.length <= 0) r.Fail(s["length"], "length must be above 0");
            }
            if (YAML::Node bs = s["behaviours"]) {
                r.ExpectList(bs, "behaviours");
                for (auto b : bs) {
                    // Each list item is a map with exactly one entry, whose key is the class and
                    // whose value holds the fields.
                    if (!b.IsMap() || b.size() != 1) r.Fail(b, "a behaviour is written as `- ClassName: {field: value}`");
                    auto kv = *b.begin();
                    std::string cls = r.Key(kv.first);
                    ClassInfo* info = Registry::Find(cls);
                    if (!info || !info->IsA(StateBehaviour::StaticClass()) || !info->create)
                        r.Fail(kv.first, fmt::format("unknown state behaviour class \"{}\"", cls));
                    StateBehaviourSetup setup{info, {}};
                    // `- ClassName:` with nothing after it is a null node and leaves every field
                    // at its default.
                    if (kv.second && !kv.second.IsNull()) {
                        if (!kv.second.IsMap()) r.Fail(kv.second, "the fields of a behaviour are a map");
                        for (auto f : kv.second) {
                            std::string fname = r.Key(f.first);
                            const FieldInfo* fi = info->FindField(fname);
                            if (!fi) r.Fail(f.first, fmt::format("{} has no field \"{}\"", cls, fname));
                            setup.fields.push_back({fi, FieldValue(r, f.second, fi->type)});
                        }
                    }
                    std::string err;
                    // Tested while loading, so a bad value fails the file once at its place
                    // instead of being logged by every animator that builds from it.
                    if (!CheckSetup(setup, err)) r.Fail(kv.first, err);
                    st.behaviours.push_back(std::move(setup));
                }
            }
            if (YAML::Node ts = s["transitions"]) {
                r.ExpectList(ts, "transitions");
                transitionNodes.push_back({st.name, ts});
            }
            ctl->states.push_back(std::move(st));
        }
        // Transitions after all states, so they may point forward; each is checked where it stands.
        auto checkOne = [&](AnimatorTransition& tr, const YAML::Node& node, const std::string& from) {
            // Resolve knows nothing of the file, so its message is passed to Fail with the node it
            // belongs to.
            std::string err;
            if (!ctl->Resolve(tr, from, err)) r.Fail(node, err);
        };
        for (auto& [stateName, ts] : transitionNodes)
            for (auto t : ts) {
                AnimatorTransition tr = readTransition(t, false);
                checkOne(tr, t, stateName);
                // The lookup cannot fail: the name was saved from a state that was then added to
                // this list, and duplicates were refused before.
                ctl->states[size_t(ctl->FindState(stateName))].transitions.push_back(std::move(tr));
            }
        if (YAML::Node as = root["anyState"]) {
            r.ExpectList(as, "anyState, a list of transitions");
            for (auto t : as) {
                AnimatorTransition tr = readTransition(t, true);
                checkOne(tr, t, "any state");
                ctl->anyState.push_back(std::move(tr));
            }
        }
        // Checked here to point at the `default` entry itself. If it is left out, Finalize picks
        // the first state.
        if (YAML::Node d = root["default"]) {
            ctl->defaultState = r.Text(d);
            if (ctl->FindState(ctl->defaultState) < 0) r.Fail(d, fmt::format("no state \"{}\"", ctl->defaultState));
        }
        std::string err;
        // Sets the default index and resolves every transition again, now against the finished
        // lists. It also covers what was not tested above, such as empty names.
        if (!ctl->Finalize(err)) r.Fail(root, err);
    });
    // A controller that failed part way is dropped and never reaches the caller.
    return ok ? ctl : nullptr;
}

// The path found while reading is passed on so that parse errors can name the file.
std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& name, std::string& error) {
    std::string path;
    auto text = ContentReader::ReadContent("animators", name, ".yaml", "AnimatorController", path, error);
    if (!text) return nullptr;
    return Parse(*text, name, path, error);
}

namespace {
// Registers the loader during static initialisation, so controllers can be requested by kind and
// name like other assets.
[[maybe_unused]] const bool registered = [] {
    Assets::RegisterLoader(AnimatorController::kAssetKind, [](const std::string& name, std::string& error) -> std::shared_ptr<void> {
        return AnimatorController::Load(name, error);
    });
    return true;
}();
}  // namespace

}  // namespace eng
