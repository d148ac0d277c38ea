/*
 * Runs a scene frame by frame: clock and input, fixed steps, Start, Update, scheduled calls,
 * sequences, animation, LateUpdate, destruction and scene changes, then rendering and GUI.
 * Register puts behaviours on a list per callback; removal flags them and the lists are swept
 * later, so callbacks may add and destroy while a list is walked. Destruction first marks, which
 * stops calls and sequences at once, then runs the removal callbacks, and last frees the objects.
 * Removals asked for inside an Operation are queued for FreeDeferred. Several engines can exist
 * but share the global Time, so each binds its own clock before it runs.
 */
#include "engine/scene/Engine.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/ContentReader.h"
#include "engine/core/Files.h"
#include "engine/core/Prefs.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/Template.h"

namespace eng {
namespace {
Engine*& CurrentRef() {
    static Engine* e = nullptr;
    return e;
}
Engine*& ClockOwner() {   // the engine whose clock `Time` shows
    static Engine* e = nullptr;
    return e;
}
Engine*& ResumingRef() {
    static Engine* e = nullptr;
    return e;
}
std::vector<Engine*>& LiveEngines() {
    static std::vector<Engine*> v;
    return v;
}
// Built on first use, so a factory can be registered during static initialisation whichever source
// file is initialised first.
std::vector<std::pair<std::string, SystemFactory>>& Factories() {
    static std::vector<std::pair<std::string, SystemFactory>> f;
    return f;
}
// The standard heap functions keep the greatest element in front, so the comparison is reversed: a
// call due at 2.0 ranks below one due at 1.0, and of two calls due together the one scheduled
// first comes out first.
bool InvokeLater(const auto& a, const auto& b) {   // heap order: earliest due, then scheduling order
    if (a.due != b.due) return a.due > b.due;
    return a.order > b.order;
}
}  // namespace

void RegisterSystemFactory(const char* name, SystemFactory f) { Factories().push_back({name, f}); }

// Needs a live engine, since the pointer is dereferenced unchecked; use CurrentOrNull where there
// may be none.
Engine& Engine::Current() { return *CurrentRef(); }
Engine* Engine::CurrentOrNull() { return CurrentRef(); }

// The engine is current, owns the clock and has an empty scene before the systems are made, so a
// factory can already use all three. The stable sort keeps systems of equal Order in the order
// they were registered.
Engine::Engine(EngineOptions opt) : options_(opt) {
    previous_ = CurrentRef();
    CurrentRef() = this;
    LiveEngines().push_back(this);
    BindClock();   // a fresh clock: the previous engine keeps its own
    scene_ = std::make_unique<Scene>("", this);
    for (auto& [name, f] : Factories()) systems_.push_back(f(*this));
    std::stable_sort(systems_.begin(), systems_.end(), [](auto& a, auto& b) { return a->Order() < b->Order(); });
    if (options_.loadPrefs) Prefs::LoadDefault();
}

// Becomes current first, so the OnDisable and OnDestroy callbacks run by RemoveMarked see this
// engine and its time. The systems outlive the scene, so they still exist while its objects are
// torn down.
Engine::~Engine() {
    CurrentRef() = this;
    BindClock();
    for (GameObject* g : scene_->roots()) MarkDestroyed(g);
    RemoveMarked();
    DestroySequenceFrames(true);
    if (options_.loadPrefs) Prefs::SaveIfDirty();
    scene_.reset();
    systems_.clear();
    Assets::ClearCache();
    auto& live = LiveEngines();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // Without this, the BindClock of the next engine would save the global time into an engine
    // that is being destroyed.
    if (ClockOwner() == this) ClockOwner() = nullptr;
    // The engine that was current before this one, if it is still there, else the newest one left.
    Engine* back = std::find(live.begin(), live.end(), previous_) != live.end() ? previous_
                   : live.empty()                                              ? nullptr
                                                                               : live.back();
    // Keeps the chain free of dangling pointers: with engines A, B and C made in that order,
    // destroying B makes A the predecessor of C.
    for (Engine* e : live)
        if (e->previous_ == this) e->previous_ = previous_;
    CurrentRef() = back;
    if (back) back->BindClock();
}

// Swaps the global Time between engines: the owner's values are saved to its clock_, then this
// engine's are loaded. The early return matters, because clock_ goes stale while its engine is the
// owner and loading it again would turn time back.
void Engine::BindClock() {
    Engine*& owner = ClockOwner();
    if (owner == this) return;
    if (owner) owner->clock_ = Time::Save();
    Time::Load(clock_);
    owner = this;
}

void Engine::MakeCurrent() {
    CurrentRef() = this;
    BindClock();
}

// While this engine owns the clock the live values are in Time and clock_ is out of date;
// SetTimeScale makes the same choice.
GameClock Engine::clock() const { return ClockOwner() == this ? Time::Save() : clock_; }

void Engine::SetTimeScale(float scale) {
    if (ClockOwner() == this) Time::timeScale = scale;
    else clock_.timeScale = scale;
}

// Null except while a sequence body is being resumed.
Engine* Engine::Resuming() { return ResumingRef(); }

// ---- registration ----------------------------------------------------------------------

void Engine::Register(Component* c) {
    // Other components are not put on these lists. Each behaviour waits on the start list, while
    // the class flags decide which per-frame lists it joins, so a frame spends nothing on
    // callbacks a class is not flagged for.
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b) return;
    const ClassInfo& cls = b->GetClass();
    startList_.push_back(b);
    b->inStartList_ = true;
    if (cls.hasFixedUpdate) fixedList_.push_back(b);
    if (cls.hasUpdate) updateList_.push_back(b);
    if (cls.hasLateUpdate) lateList_.push_back(b);
    if (cls.hasOnGUI) guiList_.push_back(b);
}

// Only flags the component; its pointers stay in the lists. They must be swept or cleared before
// the component is freed, because the sweep reads removed_ through them.
void Engine::Unregister(Component* c) {
    c->removed_ = true;
    listsDirty_ = true;
}

// Shrinks the lists, so it must not run while one of them is being walked by index.
void Engine::CompactLists() {
    if (!listsDirty_) return;
    auto gone = [](Behaviour* b) { return b == nullptr || b->removed_; };
    for (auto* list : {&startList_, &fixedList_, &updateList_, &lateList_, &guiList_})
        list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
    listsDirty_ = false;
}

// ---- the frame ---------------------------------------------------------------------------

#if defined(__GNUC__) && !defined(__clang__)
// The hooks are nearly always overridden: guessing the base's empty one only adds a branch per call.
__attribute__((optimize("no-devirtualize-speculatively")))
#endif
void Engine::Frame(float realDt) {
    CurrentRef() = this;
    BindClock();
    // Enabled on an object active in the hierarchy is what enableNotified_ tracks (OnEnable ran,
    // OnDisable not yet); reading it keeps the per-frame loops off the game objects' memory.
    auto Runnable = [](const Behaviour* b) { return b && b->enableNotified_ && b->started_ && !b->destroyed_; };
    // Written as a negated comparison so that NaN fails it too; a negative, NaN or infinite step
    // counts as zero.
    if (!(realDt >= 0) || !std::isfinite(realDt)) realDt = 0;
    realDt_ = realDt;

    // 1. Time and input.
    phase_ = 1;
    // The cap limits game time but not real time: with a maximum of 0.1 and a scale of 1, a frame
    // of 0.5 s moves time_ by 0.1 and realTime_ by 0.5. A negative scale counts as zero, so game
    // time does not run backwards. The totals are kept as doubles, and the floats in Time are
    // copies, so small steps are not lost in a long session.
    float unscaled = std::min(realDt, Time::maximumDeltaTime);
    float scale = std::max(0.0f, Time::timeScale);
    Time::unscaledDeltaTime = unscaled;
    Time::deltaTime = unscaled * scale;
    time_ += double(Time::deltaTime);
    realTime_ += double(realDt);
    Time::time = float(time_);
    Time::unscaledTime += unscaled;
    Time::realtimeSinceStartup = float(realTime_);
    Time::frameCount += 1;
    for (auto& s : systems_) s->BeginFrame();

    // 2. Physics in fixed steps of game time.
    phase_ = 2;
    // Game time is saved up and spent in whole steps: with 0.05 saved and a step of 0.02, two
    // steps run and 0.01 is left for the next frame.
    fixedAccumulator_ += double(Time::deltaTime);
    float frameDelta = Time::deltaTime;
    const double fdt = std::max(1e-4f, Time::fixedDeltaTime);
    // The small tolerance lets a step run when rounding leaves the total a hair short. The limit
    // of 1000 bounds one frame's work; time not spent stays in the accumulator.
    for (int steps = 0; fixedAccumulator_ + 1e-7 >= fdt && steps < 1000; ++steps) {
        fixedAccumulator_ -= fdt;
        Time::inFixedStep = true;
        // Inside a step deltaTime is the step's length, so the same code works in FixedUpdate and
        // Update; the frame's own value is put back after the loop.
        Time::deltaTime = float(fdt);
        // The size is read once and entries are fetched by index, because a callback may add
        // behaviours and move the vector's storage. Entries removed meanwhile turn null rather
        // than shift, so the index stays good and Runnable skips them.
        size_t n = fixedList_.size();
        for (size_t i = 0; i < n; ++i)
            if (Behaviour* b = fixedList_[i]; Runnable(b)) b->FixedUpdate();
        for (auto& s : systems_) s->FixedStep(float(fdt));
        Time::inFixedStep = false;
    }
    Time::deltaTime = frameDelta;

    // 3. Start.
    phase_ = 3;
    {
        // Behaviours added by a Start wait for the next frame. One that is disabled or inactive
        // stays on the list and is tried again each frame, so its Start runs in the first frame
        // that finds it enabled and active.
        size_t n = startList_.size();
        bool any = false;
        for (size_t i = 0; i < n; ++i) {
            Behaviour* b = startList_[i];
            if (!b || b->removed_ || b->IsDestroyed() || b->started_) continue;
            if (b->enabled() && b->gameObject().activeInHierarchy()) {
                // Set before the call, so the behaviour already counts as started inside its own
                // Start, and its Update can run later in this same frame.
                b->started_ = true;
                b->inStartList_ = false;
                b->Start();
                any = true;
            }
        }
        if (any) {
            // Drops the started entries together with the holes left by removals; those still
            // waiting keep their order.
            startList_.erase(std::remove_if(startList_.begin(), startList_.end(),
                                            [](Behaviour* b) { return !b || b->started_; }),
                             startList_.end());
        }
    }

    // 4. Update, in creation order; behaviours added now update from the next frame on.
    phase_ = 4;
    {
        size_t n = updateList_.size();
        Behaviour** list = updateList_.data();
        for (size_t i = 0; i < n; ++i) {
            Behaviour* b = list[i];
            if (Runnable(b)) b->Update();
            list = updateList_.data();   // Update may add behaviours
        }
    }
    for (auto& s : systems_) s->AfterUpdate();

    // 5. Scheduled calls.  6. Timed sequences.  7. Tweens and animation.
    phase_ = 5;
    // The engine walks none of the behaviour lists while scheduled calls and sequences run, so a
    // DestroyImmediate made there can compact them at once.
    RunInvokes();
    phase_ = 6;
    RunSequences();
    phase_ = 7;
    for (auto& s : systems_) s->Animate(Time::deltaTime);

    // 8. LateUpdate.
    phase_ = 8;
    {
        // As with the other lists, a behaviour added during this pass is not visited until the
        // next frame.
        size_t n = lateList_.size();
        for (size_t i = 0; i < n; ++i)
            if (Behaviour* b = lateList_[i]; Runnable(b)) b->LateUpdate();
    }

    // 9. Destruction and scene changes.
    phase_ = 9;
    if (!delayedDestroys_.empty()) {
        // Moves the entries not yet due to the front and the due ones to the back, both in their
        // old order. Ids are kept instead of pointers because the object may have been destroyed
        // some other way during the delay.
        auto due = std::stable_partition(delayedDestroys_.begin(), delayedDestroys_.end(),
                                         [&](auto& d) { return d.first > time_ + 1e-9; });
        std::vector<std::pair<double, ObjectId>> now(due, delayedDestroys_.end());
        delayedDestroys_.erase(due, delayedDestroys_.end());
        for (auto& [t, id] : now)
            if (auto* g = dynamic_cast<GameObject*>(Object::Resolve(id))) MarkDestroyed(g);
    }
    // All removal and scene changes happen here, when no behaviour list is being walked, so the
    // lists can really shrink. A scene loaded at this point is in place for EndFrame and
    // rendering, but its behaviours get Start, and so their first Update and OnGUI, in the next
    // frame.
    RemoveMarked();
    DestroySequenceFrames(false);
    CompactLists();
    ApplyPendingSceneChange();
    TickAsyncLoad();
    for (auto& s : systems_) s->EndFrame();
    Prefs::SaveIfDirty();

    // 10. Rendering, then the GUI pass (recorded headless too).
    phase_ = 10;
    for (auto& s : systems_) s->Render();
    for (auto& s : systems_) s->BeginGUI();
    {
        size_t n = guiList_.size();
        for (size_t i = 0; i < n; ++i)
            if (Behaviour* b = guiList_[i]; Runnable(b)) b->OnGUI();
    }
    for (auto& s : systems_) s->EndGUI();
    phase_ = 0;
}

void Engine::RunFrames(int n, float dt) {
    for (int i = 0; i < n; ++i) Frame(dt);
}

// ---- scheduled calls ---------------------------------------------------------------------

void Engine::ScheduleInvoke(Behaviour* b, const OpInfo* op, float delay, float interval) {
    // Calls for a behaviour already marked destroyed are dropped without a message.
    if (!b || b->IsDestroyed()) return;
    if (!std::isfinite(delay)) {
        Log::Error("Invoke {}: the delay is not a number", op->name);
        return;
    }
    // A negative delay counts as zero. The behaviour is stored by id, so a call that outlives it
    // resolves to nothing instead of to freed memory.
    invokes_.push_back({time_ + double(std::max(0.0f, delay)), invokeOrder_++, b->id(), op, interval, false});
    std::push_heap(invokes_.begin(), invokes_.end(), [](auto& a, auto& c) { return InvokeLater(a, c); });
}

// Searches the held calls as well, so an operation that asks while RunInvokes is under way still
// finds its own next repetition.
bool Engine::IsInvoking(const Behaviour* b, const OpInfo* op) const {
    for (auto* list : {&invokes_, &heldInvokes_})
        for (auto& inv : *list)
            if (!inv.cancelled && inv.behaviour == b->id() && (!op || inv.op == op)) return true;
    return false;
}

// Only flags the entries: erasing them would break the heap order and disturb RunInvokes when the
// cancel comes from a running operation. RunInvokes drops them later.
void Engine::CancelInvokes(const Behaviour* b, const OpInfo* op) {
    for (auto* list : {&invokes_, &heldInvokes_})
        for (auto& inv : *list)
            if (inv.behaviour == b->id() && (!op || inv.op == op)) inv.cancelled = true;
}

size_t Engine::pendingInvokes() const {
    size_t n = 0;
    for (auto* list : {&invokes_, &heldInvokes_})
        n += size_t(std::count_if(list->begin(), list->end(), [](auto& i) { return !i.cancelled; }));
    return n;
}

void Engine::RunInvokes() {
    auto later = [](auto& a, auto& c) { return InvokeLater(a, c); };
    const uint64_t limit = invokeOrder_;   // calls scheduled from here on wait for the next frame
    // Held calls stay visible to IsInvoking and CancelInvoke while the others run.
    heldInvokes_.clear();
    // Runs everything due, earliest first. An operation that schedules itself again with no delay
    // gets an order at or above the limit and is held; without that check this loop would not end.
    while (!invokes_.empty() && invokes_.front().due <= time_ + 1e-9) {
        std::pop_heap(invokes_.begin(), invokes_.end(), later);
        // Copied and taken off the heap before the call, since the operation may schedule more and
        // move the heap's storage.
        Invocation inv = invokes_.back();
        invokes_.pop_back();
        if (inv.cancelled) continue;
        if (inv.order >= limit) {
            heldInvokes_.push_back(inv);
            continue;
        }
        // The id was taken from a behaviour, and ids are never reused: no cast check needed.
        auto* b = static_cast<Behaviour*>(Object::Resolve(inv.behaviour));
        if (!b || b->IsDestroyed()) continue;
        // The next run is counted from the planned time, not from now, so repeats do not drift:
        // due at 1.0 with an interval of 0.5 and run at 1.03, it is next due at 1.5. It is queued
        // before the call, so the operation can cancel its own repetition. Being held, a repeating
        // call runs at most once a frame, and one that has fallen behind catches up over the
        // following frames.
        if (inv.interval >= 0) {
            heldInvokes_.push_back({inv.due + double(std::max(inv.interval, 1e-4f)), invokeOrder_++, inv.behaviour,
                                    inv.op, inv.interval, false});
        }
        std::string error;
        if (!inv.op->Call(b, Value(), error)) Log::Error("Invoke {}: {}", inv.op->name, error);
    }
    // Held calls go back on the heap once the loop is over, except those cancelled in the
    // meantime.
    for (auto& d : heldInvokes_) {
        if (d.cancelled) continue;
        invokes_.push_back(d);
        std::push_heap(invokes_.begin(), invokes_.end(), later);
    }
    heldInvokes_.clear();
    // Drop cancelled calls now and then so the heap does not grow without bound.
    if (invokes_.size() > 64) {
        size_t cancelled = size_t(std::count_if(invokes_.begin(), invokes_.end(), [](auto& i) { return i.cancelled; }));
        // Sweeps only when more than half are cancelled, for instance 51 of 100, so the cost is
        // spread over many cancels. Removing entries breaks the heap order, which has to be
        // rebuilt.
        if (cancelled * 2 > invokes_.size()) {
            invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](auto& i) { return i.cancelled; }), invokes_.end());
            std::make_heap(invokes_.begin(), invokes_.end(), later);
        }
    }
}

// ---- timed sequences ---------------------------------------------------------------------

SequenceHandle Engine::StartSequence(Behaviour* b, Sequence seq) {
    // Ownership of the coroutine frame passes to the engine here. It must be destroyed on each
    // path: below if the start is refused, otherwise by DestroySequenceFrames.
    Sequence::Handle h = seq.Release();
    if (!h) return {};
    if (!b || b->IsDestroyed() || !b->gameObject().activeInHierarchy()) {
        Log::Error("Cannot start a sequence on {}: the object is inactive", b ? b->gameObject().name() : "nothing");
        h.destroy();
        return {};
    }
    uint64_t id = nextSequenceId_++;
    sequences_.push_back({id, h, b->id(), false});
    // Runs the body up to its first wait before returning. A body without waits is finished by
    // then, and the handle returned no longer counts as running.
    ResumeSequence(sequences_.size() - 1);
    return {id};
}

void Engine::ResumeSequence(size_t index) {
    // Id and handle are copied because the body may start other sequences, which can move the
    // vector's storage.
    uint64_t id = sequences_[index].id;
    Sequence::Handle h = sequences_[index].handle;
    // Resumes can nest when a body starts another sequence, so the outer sequence and engine are
    // saved and put back afterwards.
    uint64_t outer = runningSequence_;
    Engine* outerEngine = ResumingRef();
    runningSequence_ = id;
    ResumingRef() = this;   // the body's waits read this engine's time
    h.promise().wait = {};
    h.resume();
    ResumingRef() = outerEngine;
    runningSequence_ = outer;
    // The vector may have grown while the body ran.
    for (size_t i = std::min(index, sequences_.size() - 1);; --i) {
        // New sequences are added at the end and erasing moves entries down, so this one is at its
        // old index or below it. A finished body is only marked; its frame is freed by
        // DestroySequenceFrames.
        if (sequences_[i].id == id) {
            if (h.done()) sequences_[i].stopped = true;
            break;
        }
        if (i == 0) break;
    }
}

// The frame test makes timed waits, NextFrame and Until last past the frame recorded in the wait,
// even for zero seconds. Without it a loop that waits zero seconds could go on within one frame.
// Waiting on another sequence ends when that one finishes, is stopped or is no longer known.
bool Engine::WaitOver(const SequenceWait& w) const {
    switch (w.kind) {
        case SequenceWait::Kind::None: return true;
        case SequenceWait::Kind::Seconds: return frameCount() > w.frame && time_ + 1e-6 >= w.until;
        case SequenceWait::Kind::NextFrame: return frameCount() > w.frame;
        case SequenceWait::Kind::Until: return frameCount() > w.frame && (!w.predicate || w.predicate());
        case SequenceWait::Kind::RealSeconds: return frameCount() > w.frame && realTime_ + 1e-6 >= w.until;
        case SequenceWait::Kind::Sequence: return !SequenceRunning({w.other});
    }
    return true;
}

void Engine::RunSequences() {
    // Sequences started by a body during this pass have already run to their first wait and are
    // looked at from the next frame on. The second bound in the loop covers the vector getting
    // shorter meanwhile.
    size_t n = sequences_.size();
    for (size_t i = 0; i < n && i < sequences_.size(); ++i) {
        if (sequences_[i].stopped) continue;
        auto* owner = static_cast<Behaviour*>(Object::Resolve(sequences_[i].owner));   // a behaviour's id
        if (!owner || owner->IsDestroyed() || !owner->gameObject().activeInHierarchy()) {
            // An inactive owner ends its sequences for good; they do not resume when it is
            // activated again.
            sequences_[i].stopped = true;
            continue;
        }
        if (WaitOver(sequences_[i].handle.promise().wait)) ResumeSequence(i);
    }
    DestroySequenceFrames(false);
}

void Engine::DestroySequenceFrames(bool all) {
    for (size_t i = 0; i < sequences_.size();) {
        auto& s = sequences_[i];
        // Destroying a coroutine that is executing is undefined, so the running one is kept even
        // when all are to go.
        bool running = s.id == runningSequence_;
        if ((s.stopped || all) && !running) {
            // The entry is erased before the frame is destroyed, because that runs the destructors
            // of the body's locals, which may call back into the engine. The reference s is dead
            // after the erase, hence the copied handle.
            Sequence::Handle h = s.handle;
            sequences_.erase(sequences_.begin() + long(i));
            h.destroy();
        } else {
            ++i;
        }
    }
}

// Only marks the sequence, so one may stop itself: its body goes on to the next wait and is not
// resumed after that.
void Engine::StopSequence(SequenceHandle h) {
    for (auto& s : sequences_)
        if (s.id == h.id) s.stopped = true;
}

void Engine::StopSequences(const Behaviour* b) {
    for (auto& s : sequences_)
        if (s.owner == b->id()) s.stopped = true;
}

// An id not found counts as finished, since ended sequences are erased.
bool Engine::SequenceRunning(SequenceHandle h) const {
    for (auto& s : sequences_)
        if (s.id == h.id) return !s.stopped;
    return false;
}

size_t Engine::runningSequences() const {
    return size_t(std::count_if(sequences_.begin(), sequences_.end(), [](auto& s) { return !s.stopped; }));
}

// ---- destruction -------------------------------------------------------------------------

void Engine::MarkDestroyed(GameObject* g) {
    // Marks the whole subtree without running any callback, and cancels its scheduled calls and
    // sequences at once. Only the root is queued, because RemoveBatch takes the subtree with it. A
    // child destroyed earlier may be queued as well; RemoveBatch skips it if its parent went
    // first.
    if (!g || g->destroyed_) return;
    std::vector<GameObject*> stack{g};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroyed_ = true;
        for (auto& c : o->components_) {
            c->destroyed_ = true;
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                CancelInvokes(b, nullptr);
                StopSequences(b);
            }
        }
        for (GameObject* ch : o->transform_.children()) stack.push_back(ch);
    }
    destroyQueue_.push_back(g);
}

void Engine::Destroy(GameObject* g, float delay) {
    if (!g || g->destroyed_) return;
    if (g->scene_ != scene_.get()) {
        Log::Error("Destroy {}: templates are not destroyed this way", g->name());
        return;
    }
    // Without a delay the object is marked now but stays in memory until the next RemoveMarked, so
    // pointers held by the caller remain usable for the moment.
    if (delay > 0) delayedDestroys_.push_back({time_ + double(delay), g->id()});
    else MarkDestroyed(g);
}

void Engine::Destroy(Component* c) {
    if (!c || c->destroyed_) return;
    // Marked at once, so the frame's loops skip it from here on; its callbacks and the freeing
    // wait for RemoveMarked.
    c->destroyed_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        CancelInvokes(b, nullptr);
        StopSequences(b);
    }
    componentDestroyQueue_.push_back(c);
}

// Tells the children before their parent, and on each object runs OnDisable for all components
// before the first OnDestroy.
void Engine::NotifyRemoval(GameObject* g) {
    g->removing_ = true;
    // A copy, because the callbacks may change the list of children. Components are reached by
    // index for the same reason: a callback may add one and move the storage.
    auto kids = g->transform_.children();
    for (GameObject* ch : kids) NotifyRemoval(ch);
    for (size_t i = 0; i < g->components_.size(); ++i) {
        Component* c = g->components_[i].get();
        if (c->enableNotified_) {
            // Cleared before the call so that OnDisable is not run a second time if the callback
            // disables the component itself.
            c->enableNotified_ = false;
            c->OnDisable();
        }
    }
    for (size_t i = 0; i < g->components_.size(); ++i) {
        Component* c = g->components_[i].get();
        // A component that was not awoken gets no OnDestroy.
        if (c->awoken_ && !c->removed_) c->OnDestroy();
        Unregister(c);
    }
}

void Engine::RemoveNow(GameObject* g) { RemoveBatch({g->id()}); }

void Engine::RemoveBatch(const std::vector<ObjectId>& ids) {
    // Callbacks further up the call stack may still be using these objects, so inside an operation
    // only their ids are noted.
    if (inOperation()) {
        deferredRemovals_.insert(deferredRemovals_.end(), ids.begin(), ids.end());
        return;
    }
    Operation op(this);   // what the removal callbacks destroy goes after this batch
    // Every root is told first, then the lists are fixed once and the objects freed in one pass,
    // so tearing down a large scene stays linear.
    std::vector<GameObject*> doomed;
    for (ObjectId id : ids) {
        auto* g = static_cast<GameObject*>(Object::Resolve(id));
        if (!g || g->scene_ != scene_.get() || g->removing_) continue;   // freed, or inside a root removed already
        NotifyRemoval(g);
        // Cuts the link to a surviving parent, which would otherwise keep a pointer to a freed
        // child.
        if (GameObject* p = g->transform_.parentObject()) {
            auto& c = p->transform_.children_;
            c.erase(std::remove(c.begin(), c.end(), g), c.end());
            g->transform_.parent_ = nullptr;
        }
        std::vector<GameObject*> stack{g};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            doomed.push_back(o);
            for (GameObject* ch : o->transform_.children()) stack.push_back(ch);
        }
    }
    if (doomed.empty()) return;
    // While a list is walked (a DestroyImmediate from a callback), clear the entries instead of
    // erasing them; the holes are dropped at the end of the frame.
    if (phase_ == 2 || phase_ == 3 || phase_ == 4 || phase_ == 8 || phase_ == 10) {
        for (auto* list : {&startList_, &fixedList_, &updateList_, &lateList_, &guiList_})
            for (auto& b : *list)
                if (b && b->removed_) b = nullptr;
        listsDirty_ = true;
    } else {
        CompactLists();
    }
    for (GameObject* o : doomed) o->transform_.children_.clear();
    // By now the behaviour lists hold nothing that is about to be freed. That has to come first,
    // because clearing them reads removed_ through the very pointers concerned.
    auto owned = scene_->ReleaseMany(doomed);
    while (!owned.empty()) owned.pop_back();
}

// Takes one component off an object that lives on. Inside an operation it only notes the id, for
// FreeDeferred.
void Engine::RemoveComponentNow(Component* c) {
    if (inOperation()) {
        deferredComponentRemovals_.push_back(c->id());
        return;
    }
    Operation op(this);
    GameObject* g = c->gameObject_;
    if (c->enableNotified_) {
        c->enableNotified_ = false;
        c->OnDisable();
    }
    if (c->awoken_ && !c->removed_) c->OnDestroy();
    Unregister(c);
    // Entries are set to null instead of erased, which is fine even while a list is being walked.
    // Unregister has marked the lists dirty, so the holes go at the next CompactLists.
    for (auto* list : {&startList_, &fixedList_, &updateList_, &lateList_, &guiList_})
        for (auto& b : *list)
            if (b == c) b = nullptr;
    auto& comps = g->components_;
    auto it = std::find_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == c; });
    // Frees the component, so c must not be used after this.
    if (it != comps.end()) comps.erase(it);
}

void Engine::RemoveMarked() {
    // OnDestroy may destroy more; keep going until the queues are empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Taken out of the member first, because the removal callbacks may queue more; those are
        // handled by the next turn of the outer loop. The clear is there because a moved-from
        // vector has no guaranteed content.
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        // Components go first, so none of them belongs to an object removed already.
        for (Component* c : comps)
            if (!c->removed_ && !c->gameObject_->destroyed_) RemoveComponentNow(c);
        // Ids rather than pointers, because a queued object may lie inside another one and be gone
        // before its turn.
        std::vector<ObjectId> ids;
        for (GameObject* g : destroyQueue_) ids.push_back(g->id());
        destroyQueue_.clear();
        RemoveBatch(ids);
    }
}

void Engine::DestroyImmediate(GameObject* g) {
    if (!g) return;
    if (g->scene_ != scene_.get()) {
        Log::Error("DestroyImmediate {}: not in the live scene", g->name());
        return;
    }
    // Marking first stops the scheduled calls and sequences of the whole subtree before any
    // removal callback runs.
    MarkDestroyed(g);
    // Nothing in the subtree may stay queued: the queues would point at freed objects.
    auto inside = [&](const GameObject* o) { return o->transform_.IsChildOf(&g->transform_); };
    destroyQueue_.erase(std::remove_if(destroyQueue_.begin(), destroyQueue_.end(), inside), destroyQueue_.end());
    componentDestroyQueue_.erase(std::remove_if(componentDestroyQueue_.begin(), componentDestroyQueue_.end(),
                                                [&](Component* c) { return inside(c->gameObject_); }),
                                 componentDestroyQueue_.end());
    // Inside an operation this only queues the id, so the object is freed once the operation is
    // over, not on return.
    RemoveNow(g);
}

void Engine::DestroyImmediate(Component* c) {
    // Tests removed_ and not destroyed_, so a component already waiting for the end of the frame
    // can still be removed now. Destroy then does nothing, and the erase takes out the entry from
    // the earlier request.
    if (!c || c->removed_) return;
    Destroy(c);
    componentDestroyQueue_.erase(std::remove(componentDestroyQueue_.begin(), componentDestroyQueue_.end(), c),
                                 componentDestroyQueue_.end());
    RemoveComponentNow(c);
}

// Carries out the removals noted during an operation. It must run with none open: RemoveBatch and
// RemoveComponentNow would queue the same ids again and the loop would not end. Ids are resolved
// one by one, because an earlier removal may have freed the object meanwhile.
void Engine::FreeDeferred() {
    // Components first, so none of them belongs to an object freed already; removing may defer more.
    while (!deferredRemovals_.empty() || !deferredComponentRemovals_.empty()) {
        auto comps = std::move(deferredComponentRemovals_);
        deferredComponentRemovals_.clear();
        for (ObjectId id : comps)
            if (auto* c = static_cast<Component*>(Object::Resolve(id)); c && !c->removed_ && !c->gameObject_->destroyed_)
                RemoveComponentNow(c);
        auto ids = std::move(deferredRemovals_);
        deferredRemovals_.clear();
        RemoveBatch(ids);
    }
}

void Engine::DontDestroyOnLoad(GameObject* g) {
    if (!g) return;
    GameObject* root = &*g;
    while (root->transform_.parentObject()) root = root->transform_.parentObject();
    // ReplaceScene looks at this flag on root objects only, so it is set on the topmost parent and
    // keeps the whole tree, not just g.
    root->persistent_ = true;
}

void Engine::BroadcastToAll(std::string_view op, const Value& arg) {
    // Holds removals back, so a receiver that calls DestroyImmediate does not take an entry out of
    // the roots being walked.
    Operation guard(this);
    for (GameObject* g : scene_->roots()) g->BroadcastMessage(op, arg);
}

// ---- templates -----------------------------------------------------------------------------

GameObject* Engine::CloneInto(const GameObject& original, GameObject* parent, const Vec3* pos, const Quat* rot) {
    Ref<GameObject> result;
    {
        // The inner scope closes the operation before the Ref is read. A removal asked for by the
        // copy's own callbacks is held back at least until then, so CloneTreeInto can finish with
        // its pointer.
        Operation op(this);
        result = CloneTreeInto(original, parent, pos, rot);
    }
    return result.get();   // null when its own callbacks destroyed the copy
}

GameObject* Engine::CloneTreeInto(const GameObject& original, GameObject* parent, const Vec3* pos, const Quat* rot) {
    Remap remap;
    // Activation is put off so that parent, position and rotation are set before Awake and
    // OnEnable run; otherwise those callbacks would see the copy in the wrong place.
    GameObject* copy = SceneBuilder::CloneTree(original, *scene_, nullptr, remap, /*deferActivation=*/true);
    if (!copy) return nullptr;
    if (parent) copy->transform_.SetParent(&parent->transform_, false);
    if (pos) copy->transform_.SetPosition(*pos);
    if (rot) copy->transform_.SetRotation(*rot);
    copy->activeSelf_ = original.activeSelf_;
    copy->RefreshActive();   // Awake and OnEnable run here
    return copy;
}

GameObject* Engine::Instantiate(const GameObject& original, GameObject* parent) { return CloneInto(original, parent, nullptr, nullptr); }
GameObject* Engine::Instantiate(const GameObject& original, Vec3 p, Quat r, GameObject* parent) { return CloneInto(original, parent, &p, &r); }
GameObject* Engine::Instantiate(const Template& t, GameObject* parent) { return CloneInto(t.root(), parent, nullptr, nullptr); }
GameObject* Engine::Instantiate(const Template& t, Vec3 p, Quat r, GameObject* parent) { return CloneInto(t.root(), parent, &p, &r); }

// ---- scenes --------------------------------------------------------------------------------

void Engine::LoadScene(std::string name) { pendingScene_ = std::move(name); }

// Checks the name before building a path from it, so a scene name cannot lead outside the scenes
// folder; "menu" becomes scenes/menu.yaml under the content folder. The path goes back to the
// caller, which uses it as the file name when building the scene.
static std::optional<std::string> SceneText(const std::string& name, std::string& path) {
    if (!Files::IsSafeName(name)) {
        Log::Error("Scene name \"{}\" is not a plain file name", name);
        return std::nullopt;
    }
    path = Files::ContentDir() + "/scenes/" + name + ".yaml";
    std::string error;
    auto text = ContentReader::ReadPath(path, fmt::format("Scene \"{}\"", name), error);
    if (!text) Log::Error("{}", error);
    return text;
}

bool Engine::LoadSceneNow(const std::string& name) {
    std::string path;
    auto text = SceneText(name, path);
    if (!text) return false;
    return LoadSceneFromText(*text, name, path);
}

bool Engine::LoadSceneFromText(const std::string& text, const std::string& sceneName, const std::string& fileName) {
    // The engine becomes current before anything is built, so code run by the load sees this
    // engine and its time.
    CurrentRef() = this;
    BindClock();
    std::string error;
    Value settings;
    // The new scene is built completely on the side, so text that fails to build leaves the
    // running scene as it was.
    auto staged = SceneBuilder::BuildScene(text, fileName.empty() ? sceneName + ".yaml" : fileName, error, settings);
    if (!staged) {
        Log::Error("Scene \"{}\" not loaded: {}", sceneName, error);
        return false;
    }
    staged->SetName(sceneName);
    return ReplaceScene(std::move(staged), settings);
}

// Keeps the Scene object and swaps its content: roots that are not persistent are removed with
// their callbacks, then the staged objects move in beside the persistent ones.
bool Engine::ReplaceScene(std::unique_ptr<Scene> staged, const Value& settings) {
    for (auto& s : systems_) s->SceneUnloading();
    for (GameObject* g : scene_->roots())
        if (!g->persistent_) MarkDestroyed(g);
    RemoveMarked();
    DestroySequenceFrames(false);
    CompactLists();
    scene_->SetName(staged->name());
    std::vector<GameObject*> newRoots;
    // Ownership leaves the staged scene object by object, and its order_ is cleared so that it
    // keeps no pointers to objects it no longer owns.
    auto owned = std::move(staged->owned_);
    staged->order_.clear();
    for (auto& g : owned) {
        GameObject* raw = g.get();
        if (!raw->transform_.parentObject()) newRoots.push_back(raw);
        scene_->Adopt(std::move(g));
        for (auto& c : raw->components_) Register(c.get());
    }
    // Activation waits until all new objects are adopted and registered, so an Awake can find any
    // other object of the scene. Only the new roots are refreshed, as the persistent ones were in
    // the scene already. The systems hear of the scene after that.
    for (GameObject* g : newRoots) g->RefreshActive();
    for (auto& s : systems_) s->SceneLoaded(settings);
    return true;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(std::string name) {
    auto op = std::make_shared<AsyncOperation>();
    asyncLoad_ = std::make_unique<AsyncLoad>();
    asyncLoad_->name = std::move(name);
    asyncLoad_->op = op;
    return op;
}

// Does one stage per frame to spread the cost. If LoadSceneAsync is called during Update of frame
// 10, the text is read in frame 10, the scene is built in 11, progress shows 0.9 in 12, and the
// swap comes in 13 if activation is allowed.
void Engine::TickAsyncLoad() {
    if (!asyncLoad_) return;
    AsyncLoad& a = *asyncLoad_;
    // Sets isDone as well as failed, so code that waits for isDone also ends on an error. The
    // reset destroys the load that a refers to, which is why callers return straight away.
    auto fail = [&] {
        a.op->failed = true;
        a.op->isDone = true;
        asyncLoad_.reset();
    };
    switch (a.stage) {
        case 0: {
            std::string path;
            auto text = SceneText(a.name, path);
            if (!text) return fail();
            a.text = std::move(*text);
            a.op->progress = 0.3f;
            a.stage = 1;
            return;
        }
        case 1: {
            std::string error;
            a.staged = SceneBuilder::BuildScene(a.text, a.name + ".yaml", error, a.settings);
            if (!a.staged) {
                Log::Error("Scene \"{}\" not loaded: {}", a.name, error);
                return fail();
            }
            a.staged->SetName(a.name);
            a.op->progress = 0.6f;
            a.stage = 2;
            return;
        }
        case 2:
            a.op->progress = 0.9f;
            a.stage = 3;
            return;
        default:
            // The finished scene stays staged, with progress at 0.9, until allowSceneActivation is
            // set.
            if (!a.op->allowSceneActivation) return;
            {
                // Everything needed is moved or copied out before the reset, after which a is
                // invalid. Resetting ahead of the swap means a LoadSceneAsync made by the new
                // scene's callbacks is kept instead of wiped.
                auto staged = std::move(a.staged);
                Value settings = a.settings;
                auto op = a.op;
                asyncLoad_.reset();
                ReplaceScene(std::move(staged), settings);
                op->progress = 1.0f;
                op->isDone = true;
            }
    }
}

void Engine::ApplyPendingSceneChange() {
    // LoadScene only stores a name, so of several requests in one frame the last one counts. The
    // name is taken out before loading, so a request made by the new scene's Awake survives and is
    // served in the next frame.
    if (!pendingScene_) return;
    std::string name = std::move(*pendingScene_);
    pendingScene_.reset();
    LoadSceneNow(name);
}

// ---- shorthands ------------------------------------------------------------------------------

GameObject* Find(std::string_view nameOrPath) { return Engine::Current().scene().Find(nameOrPath); }
GameObject* FindWithTag(std::string_view tag) { return Engine::Current().scene().FindWithTag(tag); }
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) { return Engine::Current().scene().FindAllWithTag(tag); }
GameObject* Instantiate(const GameObject& o, GameObject* parent) { return Engine::Current().Instantiate(o, parent); }
GameObject* Instantiate(const GameObject& o, Vec3 p, Quat r, GameObject* parent) { return Engine::Current().Instantiate(o, p, r, parent); }
GameObject* Instantiate(const Template& t, GameObject* parent) { return Engine::Current().Instantiate(t, parent); }
GameObject* Instantiate(const Template& t, Vec3 p, Quat r, GameObject* parent) { return Engine::Current().Instantiate(t, p, r, parent); }
// Frame makes its engine current before running anything, so from a callback these reach the
// engine that is running it, unless another has been made current since.
void Destroy(GameObject* g, float delay) { Engine::Current().Destroy(g, delay); }
void Destroy(Component* c) { Engine::Current().Destroy(c); }
void DestroyImmediate(GameObject* g) { Engine::Current().DestroyImmediate(g); }
void DontDestroyOnLoad(GameObject* g) { Engine::Current().DontDestroyOnLoad(g); }

}  // namespace eng
