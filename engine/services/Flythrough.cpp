/*
 * Drives an object along a path of points, frame by frame. A start fills path_ from the points
 * list, Begin puts the object on the first point, and Update then alternates between holding at a
 * point and travelling to the next, until Finish loops or stops. Triggers called on the way may
 * themselves start or stop the flythrough, so run_ is raised at each start and stop, and code that
 * has called a trigger compares it before going on.
 */
#include "engine/services/Flythrough.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {

// leg_ and currentPoint index path_, not points: with A, a missing entry and C, currentPoint 1
// means C.
bool Flythrough::TakePoints() {
    path_.clear();
    for (size_t i = 0; i < points.size(); ++i) {
        if (points[i].get()) path_.push_back(points[i]);
        else Log::Warning("Flythrough {}: point {} is missing and is left out", gameObject().name(), i);
    }
    if (path_.empty()) {
        Log::Error("Flythrough {} has no points of interest; it stays stopped", gameObject().name());
        return false;
    }
    return true;
}

void Flythrough::StartFlythrough() {
    // Raised before anything else, so a trigger loop that led here ends instead of calling on into
    // the new run.
    ++run_;
    if (!TakePoints()) {
        state = FlythroughState::Stopped;
        return;
    }
    state = FlythroughState::Initialising;
    pausedBeforeBegin_ = false;
}

void Flythrough::StartWithoutInit() {
    // The points taken earlier are used again only if there are some and none has since gone;
    // otherwise the list is read afresh.
    bool usable = !path_.empty();
    for (auto& p : path_) usable = usable && p.get();
    if (!usable && !TakePoints()) {
        ++run_;
        state = FlythroughState::Stopped;
        return;
    }
    Begin();
}

// elapsed_ is left alone, so Resume goes on from the same spot. A pause during Initialising is
// remembered, because Update must still run Begin afterwards.
void Flythrough::Pause() {
    if (state == FlythroughState::Started || state == FlythroughState::Initialising) {
        pausedBeforeBegin_ = state == FlythroughState::Initialising;
        state = FlythroughState::Paused;
    }
}

void Flythrough::Resume() {
    if (state != FlythroughState::Paused) return;
    state = pausedBeforeBegin_ ? FlythroughState::Initialising : FlythroughState::Started;
    pausedBeforeBegin_ = false;
}

void Flythrough::Stop() {
    ++run_;
    const bool wasOn = state != FlythroughState::Stopped;
    // Set before the target is switched off: if the target is this object, OnDisable then finds
    // the flythrough stopped and does not call Stop again.
    state = FlythroughState::Stopped;
    pausedBeforeBegin_ = false;
    if (wasOn && activateTarget)
        if (GameObject* g = Moved()) g->SetActive(false);
}

GameObject* Flythrough::Moved() { return target.get() ? target.get() : &gameObject(); }

void Flythrough::Place(Vec3 p, Quat q) {
    if (GameObject* g = Moved()) g->transform().SetPositionAndRotation(p, q);
}

// Needs a path_ that is not empty. The whole state is reset before the first trigger is called, so
// a trigger that pauses or stops the flythrough has the last word.
void Flythrough::Begin() {
    const uint64_t run = ++run_;
    state = FlythroughState::Started;
    pausedBeforeBegin_ = false;
    leg_ = 0;
    phase_ = Leg::Holding;
    elapsed_ = 0;
    currentPoint = 0;
    if (activateTarget)
        if (GameObject* g = Moved()) g->SetActive(true);
    FlythroughPoint* first = path_[0].get();
    Place(first->transform().position(), first->transform().rotation());
    if (!CallStart(0) || run != run_) return;
}

void Flythrough::Finish() {
    const uint64_t run = run_;
    if (!CallEnd(path_.size() - 1) || run != run_) return;
    if (loop) {
        // Update returns after Finish, so a loop whose times are all zero makes one round per
        // frame instead of spinning forever.
        Begin();
        return;
    }
    // Stopping comes first, so a listener of onFinished sees the Stopped state and may start the
    // flythrough again without that being undone here.
    Stop();
    onFinished.Invoke();
}

namespace {
// `run` is the number at the time of the call, `current` a reference to the live run_; callers
// pass run_ for both. They differ as soon as a trigger starts or stops the flythrough, and the
// remaining triggers are then skipped. A pause changes no number, so the rest are still called.
template <class F>
bool CallTriggers(FlythroughPoint* poi, uint64_t run, const uint64_t& current, F call) {
    if (!poi) return run == current;
    for (FlythroughTrigger* t : poi->Triggers()) {
        // Checked just before each call, since an earlier trigger in the list may have destroyed
        // or deactivated this one.
        if (t->IsDestroyed() || !t->gameObject().activeInHierarchy()) continue;
        call(*t, poi);
        if (run != current) return false;
    }
    return true;
}
}  // namespace

bool Flythrough::CallStart(size_t i) {
    return CallTriggers(path_[i].get(), run_, run_, [](FlythroughTrigger& t, FlythroughPoint* p) { t.OnStart(p); });
}

bool Flythrough::CallEnd(size_t i) {
    return CallTriggers(path_[i].get(), run_, run_, [](FlythroughTrigger& t, FlythroughPoint* p) { t.OnEnd(p); });
}

bool Flythrough::CallUpdate(size_t i, float progress) {
    return CallTriggers(path_[i].get(), run_, run_, [progress](FlythroughTrigger& t, FlythroughPoint* p) {
        // Only OnUpdate depends on its flag; OnStart and OnEnd are called whatever the flags say.
        if (t.m_triggerOnUpdate) t.OnUpdate(p, progress);
    });
}

Vec3 Flythrough::PathPosition(size_t i, float progress) const {
    const long n = long(path_.size());
    auto point = [&](long k) -> Vec3 {
        k = k < 0 ? 0 : (k >= n ? n - 1 : k);
        FlythroughPoint* p = path_[size_t(k)].get();
        return p ? p->transform().position() : Vec3(0);
    };
    // Beyond the ends the path goes on straight, so the first and last legs do not bow.
    auto at = [&](long k) -> Vec3 {
        // With two points at 0 and 10 the neighbours become -10 and 20, and the curve is a
        // straight line: progress 0.25 gives 2.5. A single point has no direction to extend, so
        // point() clamps to it.
        if (n < 2 || (k >= 0 && k < n)) return point(k);
        return k < 0 ? 2.0f * point(0) - point(1) : 2.0f * point(n - 1) - point(n - 2);
    };
    // Uniform Catmull-Rom through the points: the camera passes every point without a kink.
    const Vec3 p0 = at(long(i) - 1), p1 = at(long(i)), p2 = at(long(i) + 1), p3 = at(long(i) + 2);
    const float t = progress, t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

Quat Flythrough::PathRotation(size_t i, float progress) const {
    FlythroughPoint* a = path_[i].get();
    // The last point has no successor and keeps its own rotation.
    FlythroughPoint* b = i + 1 < path_.size() ? path_[i + 1].get() : a;
    if (!a) return Quat(1, 0, 0, 0);
    if (!b) b = a;
    return math::Slerp(a->transform().rotation(), b->transform().rotation(), progress);
}

void Flythrough::Start() {
    // A flythrough that was started before this call is not restarted.
    if (playOnStart && state == FlythroughState::Stopped) StartFlythrough();
}

void Flythrough::Update() {
    if (state == FlythroughState::Initialising) {
        Begin();
        return;   // the first point's hold counts from the next frame
    }
    if (state != FlythroughState::Started) return;
    const uint64_t run = run_;
    elapsed_ += Time::deltaTime;
    // A long frame may pass several points; every one of them gets its calls in order.
    for (int guard = 0; guard < 1024 && state == FlythroughState::Started && run == run_; ++guard) {
        FlythroughPoint* here = path_[leg_].get();
        if (phase_ == Leg::Holding) {
            // A point that has gone missing counts as zero hold and zero travel, so it is passed
            // at once.
            const double hold = here ? std::max(0.0f, here->holdTime) : 0;
            if (elapsed_ < hold) return;
            elapsed_ -= hold;
            if (leg_ + 1 >= path_.size()) {
                Finish();
                return;
            }
            if (!CallEnd(leg_)) return;
            phase_ = Leg::Travelling;
            continue;
        }
        const double travel = here ? std::max(0.0f, here->travelTime) : 0;
        const float raw = travel <= 0 ? 1.0f : float(std::min(1.0, elapsed_ / travel));
        const float eased = Tween::Evaluate(here ? here->ease : Ease::linear, raw);
        Place(PathPosition(leg_, eased), PathRotation(leg_, eased));
        // Triggers get the plain share of the travel time, while the pose above uses the eased
        // value.
        if (!CallUpdate(leg_, raw)) return;
        if (raw < 1.0f) return;
        elapsed_ -= travel;
        // The new leg is recorded before its start calls, so a trigger that reads currentPoint
        // sees the point just reached.
        ++leg_;
        currentPoint = int(leg_);
        phase_ = Leg::Holding;
        if (!CallStart(leg_)) return;
    }
}

void Flythrough::OnDisable() {
    // A flythrough switched off mid-way would leave its camera hanging between points.
    if (state != FlythroughState::Stopped) Stop();
}

ENG_REGISTER(Flythrough)
void Flythrough::Bind(ClassBuilder<Flythrough>& c) {
    c.enumeration<FlythroughState>("FlythroughState", {{"Stopped", FlythroughState::Stopped},
                                                       {"Initialising", FlythroughState::Initialising},
                                                       {"Started", FlythroughState::Started},
                                                       {"Paused", FlythroughState::Paused}})
        .field("points", &Flythrough::points)
        .field("target", &Flythrough::target)
        .field("playOnStart", &Flythrough::playOnStart)
        .field("loop", &Flythrough::loop)
        .field("activateTarget", &Flythrough::activateTarget)
        .field("onFinished", &Flythrough::onFinished)
        .field("state", &Flythrough::state)
        .field("currentPoint", &Flythrough::currentPoint)
        .op("StartFlythrough", &Flythrough::StartFlythrough)
        .op("StartWithoutInit", &Flythrough::StartWithoutInit)
        .op("Pause", &Flythrough::Pause)
        .op("Resume", &Flythrough::Resume)
        .op("Stop", &Flythrough::Stop)
        .op("IsPlaying", &Flythrough::IsPlaying);
}

}  // namespace eng
