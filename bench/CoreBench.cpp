// The engine core's hot paths, each beside a baseline of the same work in plain C++ so the
// figures read as ratios: the frame loop, messages by name, scheduled calls, template copies
// and timed sequences.
#include <benchmark/benchmark.h>

#include <chrono>
#include <coroutine>
#include <memory>
#include <queue>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/Template.h"

using namespace eng;

namespace {

// ---- behaviours ---------------------------------------------------------------------------

class BenchCoreEmpty : public Behaviour {
    // The class macro also declares the static-looking hook that is defined just below as Bind;
    // this class has nothing to bind, so that body stays empty.
    ENG_CLASS(BenchCoreEmpty, Behaviour)
public:
    // Does no work, so a frame over many of these measures the cost of reaching Update and not of
    // running it.
    void Update() override {}
};
ENG_REGISTER(BenchCoreEmpty)
void BenchCoreEmpty::Bind(ClassBuilder<BenchCoreEmpty>&) {}

class BenchCoreReceiver : public Behaviour {
    ENG_CLASS(BenchCoreReceiver, Behaviour)
public:
    // Each benchmark that calls Poke or Hit reads this after its loop through DoNotOptimize, which
    // keeps the increments from being dropped as unused.
    int hits = 0;
    void Poke() { ++hits; }
    void Hit(int n) { hits += n; }
};
ENG_REGISTER(BenchCoreReceiver)
void BenchCoreReceiver::Bind(ClassBuilder<BenchCoreReceiver>& c) {
    // The message and Invoke benchmarks pass these same strings, so renaming an entry here means
    // renaming it at those calls too.
    c.field("hits", &BenchCoreReceiver::hits).op("Poke", &BenchCoreReceiver::Poke).op("Hit", &BenchCoreReceiver::Hit);
}

// A component with the kinds of fields game behaviours carry, for the copy benchmark.
class BenchCoreData : public Component {
    ENG_CLASS(BenchCoreData, Component)
public:
    // PlainData below carries the same kinds of fields with the same starting values. Change both
    // together, or the two copy figures stop describing the same work.
    int count = 3;
    float speed = 1.5f;
    Vec3 offset{1, 2, 3};
    std::string label = "crate";
    // MakeTemplate points this at another object of the same template, so the copied data includes
    // references between objects.
    Ref<GameObject> target;
    std::vector<int> ids{1, 2, 3};
};
ENG_REGISTER(BenchCoreData)
void BenchCoreData::Bind(ClassBuilder<BenchCoreData>& c) {
    c.field("count", &BenchCoreData::count)
        .field("speed", &BenchCoreData::speed)
        .field("offset", &BenchCoreData::offset)
        .field("label", &BenchCoreData::label)
        .field("target", &BenchCoreData::target)
        .field("ids", &BenchCoreData::ids);
}

class BenchCoreWaiter : public Behaviour {
    ENG_CLASS(BenchCoreWaiter, Behaviour)
public:
    Sequence EveryFrame() {
        // The loop has no exit, so a started sequence goes back to waiting after each resume and
        // the number of live sequences stays constant while timing runs.
        for (;;) co_await NextFrame();
    }
};
ENG_REGISTER(BenchCoreWaiter)
void BenchCoreWaiter::Bind(ClassBuilder<BenchCoreWaiter>&) {}

// ---- frame loop ---------------------------------------------------------------------------

constexpr int kBehaviours = 10000;

}  // namespace

// Outside the anonymous namespace, so the compiler cannot know every override and drop the calls.
namespace corebench {
// The least a behaviour can be: a vtable and one virtual call, with no name, owner or engine state
// behind it.
struct PlainBehaviour {
    virtual ~PlainBehaviour() = default;
    virtual void Update() = 0;
};
struct PlainEmpty : PlainBehaviour {
    // Only declared here; the body sits outside the class so that it can carry the noinline
    // attribute.
    void Update() override;
};
// Empty, but opaque: the compiler may neither inline it nor skip the call as doing nothing.
__attribute__((noinline)) void PlainEmpty::Update() { asm volatile(""); }
}  // namespace corebench

namespace {
using corebench::PlainBehaviour;
using corebench::PlainEmpty;

void BM_FrameLoop_PlainVirtualCalls(benchmark::State& state) {
    // Each object gets its own heap allocation and is reached through a pointer, so the loop pays
    // for an indirection per call as a list of behaviours would.
    std::vector<std::unique_ptr<PlainBehaviour>> owned;
    std::vector<PlainBehaviour*> list;
    for (int i = 0; i < kBehaviours; ++i) {
        owned.push_back(std::make_unique<PlainEmpty>());
        PlainBehaviour* b = owned.back().get();
        benchmark::DoNotOptimize(b);   // its type is unknown to the loop below
        list.push_back(b);
    }
    for (auto _ : state) {
        for (PlainBehaviour* b : list) b->Update();
        // Makes the compiler assume memory was read and written, so one pass over the list cannot
        // be merged with the next.
        benchmark::ClobberMemory();
    }
    state.SetLabel("10,000 virtual Update calls");
}
BENCHMARK(BM_FrameLoop_PlainVirtualCalls);

// The same 10,000 behaviour objects the engine runs, called from a plain loop: what is left
// between this and the engine's frame is the engine's own cost.
void BM_FrameLoop_PlainLoopOverTheSameBehaviours(benchmark::State& state) {
    // The engine only creates the objects here. Frame is not called in this benchmark, so the
    // timed loop contains direct calls alone.
    Engine engine;
    std::vector<Behaviour*> list;
    for (int i = 0; i < kBehaviours; ++i) list.push_back(engine.CreateObject("B")->AddComponent<BenchCoreEmpty>());
    // Taken by reference so that the list's own pointers are what the compiler must treat as
    // changed; with a copy it could still reason about the stored ones.
    for (Behaviour*& b : list) benchmark::DoNotOptimize(b);
    for (auto _ : state) {
        for (Behaviour* b : list) b->Update();
        benchmark::ClobberMemory();
    }
    state.SetLabel("10,000 virtual Update calls on the engine's behaviour objects");
}
BENCHMARK(BM_FrameLoop_PlainLoopOverTheSameBehaviours);

void BM_FrameLoop_Engine(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < kBehaviours; ++i) engine.CreateObject("B")->AddComponent<BenchCoreEmpty>();
    // Runs before timing so that the work of a behaviour's first frame stays out of the measured
    // ones.
    engine.Frame(1 / 60.f);   // Start
    for (auto _ : state) engine.Frame(1 / 60.f);
    state.SetLabel("10,000 behaviours with an empty Update, one frame");
}
BENCHMARK(BM_FrameLoop_Engine);

// Subtract this figure from the 10,000-behaviour frame and divide by 10,000 to get the engine's
// cost per behaviour.
void BM_FrameLoop_EngineEmptyScene(benchmark::State& state) {
    Engine engine;
    for (auto _ : state) engine.Frame(1 / 60.f);
    state.SetLabel("the frame's fixed cost: no objects");
}
BENCHMARK(BM_FrameLoop_EngineEmptyScene);

// ---- messages -----------------------------------------------------------------------------

void BM_Message_DirectCall(benchmark::State& state) {
    Engine engine;
    auto* r = engine.CreateObject("R")->AddComponent<BenchCoreReceiver>();
    // The pointer itself is volatile, so it is loaded again on each iteration. Without that the
    // compiler could fold the whole loop into a single addition to hits.
    auto* volatile target = r;
    for (auto _ : state) target->Poke();
    benchmark::DoNotOptimize(r->hits);
    state.SetLabel("a plain member call");
}
BENCHMARK(BM_Message_DirectCall);

void BM_Message_SendMessage(benchmark::State& state) {
    Engine engine;
    GameObject* g = engine.CreateObject("R");
    auto* r = g->AddComponent<BenchCoreReceiver>();
    // The name is passed as text on each iteration, so finding the method from it is part of the
    // figure.
    for (auto _ : state) g->SendMessage("Poke");
    benchmark::DoNotOptimize(r->hits);
    state.SetLabel("by name, one receiver");
}
BENCHMARK(BM_Message_SendMessage);

void BM_Message_SendMessageWithInt(benchmark::State& state) {
    Engine engine;
    GameObject* g = engine.CreateObject("R");
    auto* r = g->AddComponent<BenchCoreReceiver>();
    // The Value is built inside the loop, so wrapping the int is timed along with the send. Hit
    // adds 1, the same effect as Poke.
    for (auto _ : state) g->SendMessage("Hit", Value(1));
    benchmark::DoNotOptimize(r->hits);
    state.SetLabel("by name with an int, one receiver");
}
BENCHMARK(BM_Message_SendMessageWithInt);

// ---- scheduled calls ------------------------------------------------------------------------

constexpr int kCalls = 100000;

void BM_Invoke_PlainQueue(benchmark::State& state) {
    struct Call {
        double due;
        // Breaks ties between equal due times, because a priority queue gives no order among equal
        // elements.
        uint64_t order;
        BenchCoreReceiver* target;
        void (BenchCoreReceiver::*fn)();
        // With std::greater this puts the earliest call on top. Calls 0 and 7 are both due at 0,
        // so the lower order, 0, runs first; call 8 is due at 0.001 and waits for all those due at
        // 0.
        bool operator>(const Call& o) const { return due != o.due ? due > o.due : order > o.order; }
    };
    Engine engine;
    auto* r = engine.CreateObject("R")->AddComponent<BenchCoreReceiver>();
    for (auto _ : state) {
        // Built anew on each iteration, so growing the queue's storage is timed too.
        std::priority_queue<Call, std::vector<Call>, std::greater<>> q;
        // Delays cycle through 0 to 0.006 seconds, so calls arrive out of due order and the heap
        // has real sorting to do.
        for (int i = 0; i < kCalls; ++i) q.push({double(i % 7) * 1e-3, uint64_t(i), r, &BenchCoreReceiver::Poke});
        while (!q.empty()) {
            // Copied out before pop, which destroys the top element and would leave a reference
            // dangling.
            Call c = q.top();
            q.pop();
            (c.target->*c.fn)();
        }
    }
    benchmark::DoNotOptimize(r->hits);
    // Lets the report show calls per second: 5 iterations count as 500,000 items.
    state.SetItemsProcessed(int64_t(state.iterations()) * kCalls);
    state.SetLabel("100,000 calls through a priority queue");
}
BENCHMARK(BM_Invoke_PlainQueue)->Unit(benchmark::kMillisecond);

void BM_Invoke_Engine(benchmark::State& state) {
    Engine engine;
    auto* r = engine.CreateObject("R")->AddComponent<BenchCoreReceiver>();
    for (auto _ : state) {
        // The same delays as the plain queue. The longest, 0.006 s, is shorter than the 1/60 s
        // (about 0.0167 s) frame that follows; a delay beyond the frame would leave calls pending
        // and let them pile up over the iterations.
        for (int i = 0; i < kCalls; ++i) r->Invoke("Poke", float(i % 7) * 1e-3f);
        engine.Frame(1 / 60.f);
    }
    benchmark::DoNotOptimize(r->hits);
    state.SetItemsProcessed(int64_t(state.iterations()) * kCalls);
    state.SetLabel("100,000 Invoke calls scheduled and fired in one frame");
}
BENCHMARK(BM_Invoke_Engine)->Unit(benchmark::kMillisecond);

// ---- templates ------------------------------------------------------------------------------

// 100 objects (a root, 9 children, 90 grandchildren), 3 components each.
std::unique_ptr<Template> MakeTemplate() {
    auto holder = std::make_unique<Scene>("template:Bench", nullptr);
    GameObject* root = holder->CreateObject("Root");
    std::vector<GameObject*> all{root};
    for (int i = 0; i < 9; ++i) {
        GameObject* mid = holder->CreateObject("Mid", root);
        all.push_back(mid);
        for (int k = 0; k < 10; ++k) all.push_back(holder->CreateObject("Leaf", mid));
    }
    for (GameObject* g : all) {
        // Points each object at its parent, and the root, which has none, at itself, so no
        // reference leads out of the template.
        g->AddComponent<BenchCoreData>()->target = g->transform().parent() ? g->transform().parent()->gameObject() : g;
        g->AddComponent<BenchCoreEmpty>();
        g->AddComponent<BenchCoreReceiver>();
    }
    // Moving the holder hands over the pointer and leaves the Scene where it is, so root still
    // points at a live object inside it.
    return std::make_unique<Template>("Bench", std::move(holder), root);
}

struct PlainComp {
    virtual ~PlainComp() = default;
    // Virtual, so a node can copy its components without knowing their types.
    virtual std::unique_ptr<PlainComp> Clone() const = 0;
};
struct PlainData final : PlainComp {
    int count = 3;
    float speed = 1.5f;
    Vec3 offset{1, 2, 3};
    std::string label = "crate";
    void* target = nullptr;
    std::vector<int> ids{1, 2, 3};
    // The copy constructor duplicates the string and the vector but copies target as a bare
    // pointer, with no remapping.
    std::unique_ptr<PlainComp> Clone() const override { return std::make_unique<PlainData>(*this); }
};
// Stands in for both small engine components, which is why fill adds two of these per node.
struct PlainMark final : PlainComp {
    int hits = 0;
    std::unique_ptr<PlainComp> Clone() const override { return std::make_unique<PlainMark>(*this); }
};
struct PlainNode {
    std::string name;
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};
    glm::mat4 world{1};
    std::vector<std::unique_ptr<PlainComp>> comps;
    std::vector<std::unique_ptr<PlainNode>> children;
    // Copies the node's own values, then its components, then its children by recursion. The world
    // matrix is not carried over: the copy keeps the identity it starts with.
    std::unique_ptr<PlainNode> Clone() const {
        auto n = std::make_unique<PlainNode>();
        n->name = name;
        n->position = position;
        n->rotation = rotation;
        n->scale = scale;
        for (auto& c : comps) n->comps.push_back(c->Clone());
        for (auto& ch : children) n->children.push_back(ch->Clone());
        return n;
    }
};

void BM_Instantiate_PlainDeepCopy(benchmark::State& state) {
    PlainNode root;
    root.name = "Root";
    // Three components per node; with 1 + 9 + 90 nodes that makes the 300 in the label.
    auto fill = [](PlainNode& n) {
        n.comps.push_back(std::make_unique<PlainData>());
        n.comps.push_back(std::make_unique<PlainMark>());
        n.comps.push_back(std::make_unique<PlainMark>());
    };
    fill(root);
    for (int i = 0; i < 9; ++i) {
        auto mid = std::make_unique<PlainNode>();
        mid->name = "Mid";
        fill(*mid);
        for (int k = 0; k < 10; ++k) {
            auto leaf = std::make_unique<PlainNode>();
            leaf->name = "Leaf";
            fill(*leaf);
            mid->children.push_back(std::move(leaf));
        }
        root.children.push_back(std::move(mid));
    }
    for (auto _ : state) {
        // The copy is released at the end of each iteration, so memory does not grow, and the
        // figure covers that release as well as the copying.
        auto copy = root.Clone();
        benchmark::DoNotOptimize(copy.get());
    }
    state.SetLabel("100 nodes, 300 components, copied in plain C++");
}
BENCHMARK(BM_Instantiate_PlainDeepCopy)->Unit(benchmark::kMicrosecond);

void BM_Instantiate_Engine(benchmark::State& state) {
    Engine engine;
    auto t = MakeTemplate();
    for (auto _ : state) {
        // Only Instantiate sits between the two clock readings. The result goes to
        // SetIterationTime in seconds, and it counts because the registration below asks for
        // UseManualTime.
        auto start = std::chrono::steady_clock::now();
        GameObject* copy = engine.Instantiate(*t);
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        // Removing the copy each time keeps the scene the same size, so later iterations do not
        // run against a growing number of objects.
        engine.DestroyImmediate(copy);   // not timed
    }
    state.SetLabel("template of 100 objects and 300 components, Awake and OnEnable included");
}
BENCHMARK(BM_Instantiate_Engine)->UseManualTime()->Unit(benchmark::kMicrosecond);

// ---- timed sequences ------------------------------------------------------------------------

constexpr int kSequences = 10000;

struct PlainTask {
    struct promise_type {
        PlainTask get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
        // The body does not start when the coroutine is created; the first resume runs it up to
        // its first co_await.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    // A plain handle with no destructor to free it: whoever takes it must call destroy.
    std::coroutine_handle<promise_type> h;
};
PlainTask PlainEveryFrame() {
    for (;;) co_await std::suspend_always{};
}

void BM_Sequences_PlainCoroutines(benchmark::State& state) {
    std::vector<std::coroutine_handle<>> handles;
    // The temporary PlainTask dies at the end of this statement, but the coroutine frame lives on
    // because only the handle owns access to it.
    for (int i = 0; i < kSequences; ++i) handles.push_back(PlainEveryFrame().h);
    for (auto _ : state)
        for (auto h : handles) h.resume();
    // The coroutines never finish, so their frames must be freed by hand. This is valid because
    // each one is suspended at its co_await.
    for (auto h : handles) h.destroy();
    state.SetLabel("10,000 bare coroutines resumed once");
}
BENCHMARK(BM_Sequences_PlainCoroutines)->Unit(benchmark::kMicrosecond);

void BM_Sequences_Engine(benchmark::State& state) {
    Engine engine;
    // 100 objects with 100 sequences each make the 10,000. The division rounds down, so a count
    // such as 10,050 would still start 10,000.
    for (int i = 0; i < kSequences / 100; ++i) {
        auto* w = engine.CreateObject("W")->AddComponent<BenchCoreWaiter>();
        for (int k = 0; k < 100; ++k) w->StartSequence(w->EveryFrame());
    }
    // An untimed frame first, so that start-up work is not counted in the measured frames.
    engine.Frame(1 / 60.f);
    for (auto _ : state) engine.Frame(1 / 60.f);
    state.SetLabel("10,000 sequences each waiting a frame, one frame");
}
BENCHMARK(BM_Sequences_Engine)->Unit(benchmark::kMicrosecond);

}  // namespace
