/*
 * Moves, turns and scales game objects over time. The Tween functions find the running engine's
 * TweenSystem and pass the request on; Start appends a record, and Animate advances its clock,
 * reads the start value once the delay is over, eases the progress and writes the transform.
 * Stopping, replacing and ending only mark a record dead, and Animate alone erases, after its
 * loop. Completion messages go out after that, when no reference into the list is in use.
 */
#include "engine/services/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace eng {
namespace {

// Used for lookup in both directions and for the reflection names. A new curve needs a row here as
// well as a case in Evaluate; without the row NameOf answers "linear" for it.
constexpr std::pair<const char*, Ease> kEaseNames[] = {
    {"linear", Ease::linear},
    {"easeInQuad", Ease::easeInQuad},   {"easeOutQuad", Ease::easeOutQuad},   {"easeInOutQuad", Ease::easeInOutQuad},
    {"easeInCubic", Ease::easeInCubic}, {"easeOutCubic", Ease::easeOutCubic}, {"easeInOutCubic", Ease::easeInOutCubic},
    {"easeInSine", Ease::easeInSine},   {"easeOutSine", Ease::easeOutSine},   {"easeInOutSine", Ease::easeInOutSine},
    {"easeInExpo", Ease::easeInExpo},   {"easeOutExpo", Ease::easeOutExpo},   {"easeInOutExpo", Ease::easeInOutExpo},
};

// Fields of type Ease or LoopType read their names in scene files.
[[maybe_unused]] const bool enumsNamed = [] {
    EnumInfo& e = EnumInfoOf<Ease>();
    e.name = "Ease";
    for (auto& [n, v] : kEaseNames) e.items.push_back({n, int(v)});
    EnumInfo& l = EnumInfoOf<LoopType>();
    l.name = "LoopType";
    l.items = {{"none", int(LoopType::none)}, {"loop", int(LoopType::loop)}, {"pingPong", int(LoopType::pingPong)}};
    return true;
}();

// Null when no engine runs or it has no tween system. The callers then do nothing, and Count
// answers 0.
TweenSystem* System() {
    Engine* e = Engine::CurrentOrNull();
    TweenSystem* s = e ? e->GetSystem<TweenSystem>() : nullptr;
    if (!s) Log::Error("Tween: no running engine");
    return s;
}

// NaN, infinity and negative values give the fallback. Start passes 0, so a time of -1 becomes a
// tween that reaches its value in its first step after the delay.
float Sanitize(float v, float fallback) { return std::isfinite(v) && v >= 0 ? v : fallback; }

}  // namespace

float Tween::Evaluate(Ease ease, float t) {
    // Written as a negation so that NaN also gives 0. The ends are returned exactly because the
    // formulas can miss them: easeInExpo would give 2^-10, about 0.001, at t = 0.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    constexpr float pi = std::numbers::pi_v<float>;
    switch (ease) {
        case Ease::linear: return t;
        case Ease::easeInQuad: return t * t;
        case Ease::easeOutQuad: return 1 - (1 - t) * (1 - t);
        // The two halves must meet at t = 0.5 or the object would jump: here 2 * 0.25 and 1 - 1 /
        // 2 both give 0.5. The cubic and expo versions join at the same point.
        case Ease::easeInOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::easeInCubic: return t * t * t;
        case Ease::easeOutCubic: return 1 - std::pow(1 - t, 3.0f);
        case Ease::easeInOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::easeInSine: return 1 - std::cos(t * pi / 2);
        case Ease::easeOutSine: return std::sin(t * pi / 2);
        case Ease::easeInOutSine: return -(std::cos(pi * t) - 1) / 2;
        case Ease::easeInExpo: return std::pow(2.0f, 10 * t - 10);
        case Ease::easeOutExpo: return 1 - std::pow(2.0f, -10 * t);
        case Ease::easeInOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    }
    return t;
}

// The match is exact, case included. On false `out` is left as it was, so a default set by the
// caller survives.
bool Tween::EaseFromName(std::string_view name, Ease& out) {
    for (auto& [n, v] : kEaseNames)
        if (name == n) {
            out = v;
            return true;
        }
    return false;
}

const char* Tween::NameOf(Ease ease) {
    for (auto& [n, v] : kEaseNames)
        if (v == ease) return n;
    return "linear";
}

void Tween::MoveTo(GameObject* target, const TweenArgs& args) {
    if (auto* s = System()) s->Start(target, TweenKind::Move, args);
}
void Tween::RotateTo(GameObject* target, const TweenArgs& args) {
    if (auto* s = System()) s->Start(target, TweenKind::Rotate, args);
}
void Tween::ScaleTo(GameObject* target, const TweenArgs& args) {
    if (auto* s = System()) s->Start(target, TweenKind::Scale, args);
}
// The short forms take the remaining defaults of TweenArgs: world space, no delay, no loop and the
// easeOutExpo curve.
void Tween::MoveTo(GameObject* target, Vec3 position, float time) { MoveTo(target, TweenArgs{.value = position, .time = time}); }
void Tween::RotateTo(GameObject* target, Vec3 euler, float time) { RotateTo(target, TweenArgs{.value = euler, .time = time}); }
void Tween::ScaleTo(GameObject* target, Vec3 scale, float time) { ScaleTo(target, TweenArgs{.value = scale, .time = time}); }

void Tween::Stop(GameObject* target) {
    if (auto* s = System()) s->Stop(target, nullptr);
}
void Tween::Stop(GameObject* target, TweenKind kind) {
    if (auto* s = System()) s->Stop(target, &kind);
}
void Tween::StopAll() {
    // Marks the whole list dead, the same as when a scene unloads, so no completion messages
    // follow.
    if (auto* s = System()) s->SceneUnloading();
}
bool Tween::IsTweening(GameObject* target) { return Count(target) > 0; }
int Tween::Count(GameObject* target) {
    auto* s = System();
    return s ? s->Count(target) : 0;
}

// ---- the system ----------------------------------------------------------------------------------

void TweenSystem::Start(GameObject* target, TweenKind kind, const TweenArgs& args) {
    if (!target || target->IsDestroyed()) {
        Log::Warning("Tween: no object to tween");
        return;
    }
    // Keeps at most one live tween per object and kind; a move and a scale on the same object run
    // side by side. Marking instead of erasing leaves the positions in the list as they are.
    for (auto& r : tweens_)
        if (!r.dead && r.kind == kind && r.target.get() == target) r.dead = true;
    Running r{Ref<GameObject>(target), kind, args, Time::frameCount};
    // The record holds its own copy of the arguments, so the caller's are not altered by the
    // clean-up.
    r.args.time = Sanitize(args.time, 0);
    r.args.delay = Sanitize(args.delay, 0);
    if (!math::Finite(args.value)) {
        Log::Warning("Tween on {}: the target value is not a number", target->name());
        return;
    }
    tweens_.push_back(std::move(r));
}

// A null `kind` matches every kind.
void TweenSystem::Stop(GameObject* target, const TweenKind* kind) {
    for (auto& r : tweens_)
        if (r.target.get() == target && (!kind || r.kind == *kind)) r.dead = true;
}

// Dead records may stay in the list until the next Animate, so they are left out here and the
// count is right directly after a Stop.
int TweenSystem::Count(GameObject* target) const {
    return int(std::count_if(tweens_.begin(), tweens_.end(), [&](const Running& r) { return !r.dead && r.target.get() == target; }));
}

void TweenSystem::SceneUnloading() {
    for (auto& r : tweens_) r.dead = true;
}

// Reading this late lets a delayed tween start from where the object is when the delay ends, not
// where it was at the call. The value is read in the space that isLocal names, the same one the
// goal is given in.
void TweenSystem::Begin(Running& r) {
    r.begun = true;
    Transform& t = r.target->transform();
    switch (r.kind) {
        case TweenKind::Move: r.from = r.args.isLocal ? t.localPosition() : t.position(); break;
        case TweenKind::Rotate: r.fromRotation = r.args.isLocal ? t.localRotation() : t.rotation(); break;
        case TweenKind::Scale: r.from = r.args.isLocal ? t.localScale() : t.lossyScale(); break;
    }
}

// `u` is the eased progress from the start value (0) to the target (1); exactly 1 sets the target.
void TweenSystem::Apply(Running& r, float u) {
    Transform& t = r.target->transform();
    const Vec3 goal = r.args.value;
    bool local = r.args.isLocal;
    switch (r.kind) {
        case TweenKind::Move: {
            // The two ends skip the arithmetic and so carry no rounding error. In between, going
            // from 2 to 10 at u = 0.5 gives 2 + 8 * 0.5 = 6.
            Vec3 p = u == 1 ? goal : u == 0 ? r.from : r.from + (goal - r.from) * u;
            local ? t.SetLocalPosition(p) : t.SetPosition(p);
            break;
        }
        case TweenKind::Rotate: {
            // The goal is an orientation, not an amount of turning: 360 degrees about an axis ends
            // in the same orientation as 0.
            Quat end = math::Euler(goal);
            Quat q = u == 1 ? end : u == 0 ? r.fromRotation : math::Slerp(r.fromRotation, end, u);
            local ? t.SetLocalRotation(q) : t.SetRotation(q);
            break;
        }
        case TweenKind::Scale: {
            Vec3 s = u == 1 ? goal : u == 0 ? r.from : r.from + (goal - r.from) * u;
            if (!local)
                if (Transform* p = t.parent()) {
                    Vec3 ps = p->lossyScale();
                    // The result is written as a local scale, so a world scale is divided by the
                    // parent's: 6 under a parent of 2 becomes 3. On an axis where the parent's
                    // scale is 0 the value stays undivided, which avoids a division by zero.
                    for (int i = 0; i < 3; ++i) s[i] = ps[i] != 0 ? s[i] / ps[i] : s[i];
                }
            t.SetLocalScale(s);
            break;
        }
    }
}

void TweenSystem::Animate(float dt) {
    struct Call {
        Ref<GameObject> target;
        std::string op;
        Value arg;
    };
    // Each entry holds its own target, name and argument, because a finished tween's record is
    // erased before the messages are sent.
    std::vector<Call> calls;
    for (size_t i = 0, n = tweens_.size(); i < n; ++i) {
        Running& r = tweens_[i];
        if (r.dead) continue;
        if (!r.target || r.target->IsDestroyed()) {
            r.dead = true;
            continue;
        }
        if (r.startedFrame == Time::frameCount) continue;   // started this frame: from the next one on
        r.elapsed += double(r.args.ignoreTimeScale ? Time::unscaledDeltaTime : dt);
        if (r.elapsed < r.args.delay) continue;
        if (!r.begun) Begin(r);
        // Elapsed time includes the delay, so it is taken off here: with a delay of 1 and a time
        // of 2, an elapsed time of 1.5 gives run = 0.5 and a progress of 0.25.
        double run = r.elapsed - r.args.delay;
        double len = r.args.time;
        // The tolerance ends a cycle whose summed frame times fall a rounding error short of the
        // length. A length of 0 also counts as done, which keeps the division below from dividing
        // by zero.
        bool cycleDone = len <= 0 || run >= len - 1e-6;
        if (!cycleDone) {
            float u = Tween::Evaluate(r.args.easeType, float(run / len));
            // On the way back the eased value is mirrored, not the time, so a curve that starts
            // fast starts fast in both directions.
            Apply(r, r.forward ? u : 1 - u);
            continue;
        }
        // A long frame may step past the end, so the end value is set outright: the goal on the
        // way out, the start value on the way back.
        Apply(r, r.forward ? 1.0f : 0.0f);
        if (!r.args.oncomplete.empty()) {
            Ref<GameObject> to = r.args.oncompletetarget.id() ? r.args.oncompletetarget : r.target;
            calls.push_back({to, r.args.oncomplete, r.args.oncompleteparams});
        }
        switch (r.args.loopType) {
            case LoopType::none: r.dead = true; break;
            case LoopType::loop:
                // Carries the overshoot into the next cycle so that timing does not drift: with a
                // delay of 1, a time of 2 and run = 2.3, elapsed becomes 1.3. As the delay is
                // already contained in it, later cycles do not wait again.
                r.elapsed = r.args.delay + (len > 0 ? std::fmod(run, len) : 0);
                Apply(r, 0);
                break;
            case LoopType::pingPong:
                r.elapsed = r.args.delay + (len > 0 ? std::fmod(run, len) : 0);
                // Only the direction turns. The start value and the goal stay, and `begun` remains
                // set, so the start is not read again from the moved object.
                r.forward = !r.forward;
                break;
        }
    }
    // Must come before the messages: a handler that calls Start can make the vector reallocate,
    // which would break a pass still running over it.
    std::erase_if(tweens_, [](const Running& r) { return r.dead; });
    // Completion calls last: they may start new tweens on the same objects.
    for (auto& c : calls)
        if (GameObject* g = c.target.get(); g && !g->IsDestroyed()) g->SendMessage(c.op, c.arg);
}

ENG_SYSTEM(TweenSystem)

void TweenArgs::BindRecord(RecordBuilder<TweenArgs>& r) {
    r.field("value", &TweenArgs::value)
        .field("time", &TweenArgs::time)
        .field("delay", &TweenArgs::delay)
        .field("easeType", &TweenArgs::easeType)
        .field("loopType", &TweenArgs::loopType)
        .field("isLocal", &TweenArgs::isLocal)
        .field("ignoreTimeScale", &TweenArgs::ignoreTimeScale)
        .field("oncomplete", &TweenArgs::oncomplete)
        .field("oncompletetarget", &TweenArgs::oncompletetarget);
}

}  // namespace eng
