#pragma once
// The engine: the live scene, the ten-step frame, destruction, scheduled calls, timed
// sequences, scene changes and the layers' systems.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Value.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sequence.h"

namespace eng {

class Template;

// A layer's per-engine system (physics world, navigation, audio, input, rendering...). Systems
// are created with each engine from the factories registered with ENG_SYSTEM.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}                 // step 1, after time advanced: sample input
    virtual void FixedStep(float dt) { (void)dt; }   // step 2, after each FixedUpdate pass
    virtual void AfterUpdate() {}                // after step 4
    virtual void Animate(float dt) { (void)dt; } // step 7
    virtual void EndFrame() {}                   // after step 9
    virtual void Render() {}                     // step 10, before the GUI pass
    virtual void BeginGUI() {}
    virtual void EndGUI() {}
    virtual void SceneUnloading() {}
    virtual void SceneLoaded(const Value& settings) { (void)settings; }
    virtual int Order() const { return 0; }      // systems run in ascending order
};

using SystemFactory = std::unique_ptr<EngineSystem> (*)(Engine&);
void RegisterSystemFactory(const char* name, SystemFactory f);

struct EngineOptions {
    bool headless = true;
    bool loadPrefs = false;      // bind the preferences store and the player's bindings to the persistent data folder
};

class AsyncOperation {
public:
    float progress = 0;          // climbs to 0.9 while loading, 1 when activated
    bool isDone = false;
    bool allowSceneActivation = true;
    bool failed = false;
};

class Engine {
public:
    explicit Engine(EngineOptions opt = {});
    ~Engine();
    Engine(const Engine&) = delete;
    static Engine& Current();
    static Engine* CurrentOrNull();

    Scene& scene() { return *scene_; }
    const EngineOptions& options() const { return options_; }

    // One frame of `realDt` seconds (capped at 1/3 s, scaled by the time scale).
    void Frame(float realDt);
    void RunFrames(int n, float dt);

    // Scene changes: LoadScene happens at the end of this frame; LoadSceneNow replaces the scene
    // at once (console, tests). Both keep the current scene when the file does not load.
    void LoadScene(std::string name);
    bool LoadSceneNow(const std::string& name);
    bool LoadSceneFromText(const std::string& text, const std::string& sceneName, const std::string& fileName = "");
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string name);
    const std::string& sceneName() const { return scene_->name(); }

    GameObject* CreateObject(std::string name, GameObject* parent = nullptr) { return scene_->CreateObject(std::move(name), parent); }
    GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent = nullptr);
    GameObject* Instantiate(const Template& t, GameObject* parent = nullptr);
    GameObject* Instantiate(const Template& t, Vec3 position, Quat rotation, GameObject* parent = nullptr);
    void Destroy(GameObject* g, float delay = 0);
    void Destroy(Component* c);
    void DestroyImmediate(GameObject* g);
    void DestroyImmediate(Component* c);
    void DontDestroyOnLoad(GameObject* g);
    void BroadcastToAll(std::string_view op, const Value& arg = {});

    template <class S> S* GetSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<S*>(s.get())) return t;
        return nullptr;
    }

    // The destruction rule: while an operation that calls into components runs (activation,
    // deactivation, adding or enabling a component, a message, a removal), an immediate
    // destruction marks at once (lookups and callbacks skip what it marks) and frees when the
    // outermost such operation has finished. Nothing is freed under a callback's caller.
    class Operation {
    public:
        explicit Operation(Engine* e) : e_(e) {
            if (e_) ++e_->operationDepth_;
        }
        ~Operation() {
            if (e_ && --e_->operationDepth_ == 0) e_->FreeDeferred();
        }
        Operation(const Operation&) = delete;

    private:
        Engine* e_;
    };
    bool inOperation() const { return operationDepth_ > 0; }

    // Internals used by behaviours.
    void ScheduleInvoke(Behaviour* b, const OpInfo* op, float delay, float interval);
    bool IsInvoking(const Behaviour* b, const OpInfo* op) const;
    void CancelInvokes(const Behaviour* b, const OpInfo* op);   // op null: all of b
    SequenceHandle StartSequence(Behaviour* b, Sequence seq);
    void StopSequence(SequenceHandle h);
    void StopSequences(const Behaviour* b);
    bool SequenceRunning(SequenceHandle h) const;
    size_t pendingInvokes() const;
    size_t runningSequences() const;
    double timeD() const { return time_; }
    double realTimeD() const { return realTime_; }
    float realDeltaTime() const { return realDt_; }   // this frame's real time, before the cap
    // This engine's clock; `Time` shows it while this engine runs.
    GameClock clock() const;
    long frameCount() const { return clock().frameCount; }
    void SetTimeScale(float scale);
    void BindClock();   // makes `Time` show this engine's clock (done by Frame and scene loads)
    // Makes this the engine that lookups, queries (`Physics`, `NavMesh`) and `Time` address, as
    // its frames and scene loads do. Code holding two engines binds the one it asks about.
    void MakeCurrent();
    static Engine* Resuming();   // the engine resuming a sequence, if any
    int phase() const { return phase_; }

private:
    friend class GameObject;
    friend class Scene;
    friend class Component;
    friend class SceneBuilder;
    struct Invocation {
        double due;
        uint64_t order;
        ObjectId behaviour;
        const OpInfo* op;
        float interval;
        bool cancelled;
    };
    struct SequenceEntry {
        uint64_t id;
        Sequence::Handle handle;
        ObjectId owner;
        bool stopped = false;
    };
    void Register(Component* c);
    void Unregister(Component* c);
    void MarkDestroyed(GameObject* g);
    void RemoveMarked();
    void RemoveNow(GameObject* g);
    void RemoveBatch(const std::vector<ObjectId>& roots);
    void RemoveComponentNow(Component* c);
    void FreeDeferred();
    void NotifyRemoval(GameObject* g);
    void RunInvokes();
    void RunSequences();
    bool WaitOver(const SequenceWait& w) const;
    void ResumeSequence(size_t index);
    void DestroySequenceFrames(bool all);
    void CompactLists();
    bool ReplaceScene(std::unique_ptr<Scene> staged, const Value& settings);
    GameObject* CloneInto(const GameObject& original, GameObject* parent, const Vec3* pos, const Quat* rot);
    GameObject* CloneTreeInto(const GameObject& original, GameObject* parent, const Vec3* pos, const Quat* rot);
    void TickAsyncLoad();
    void ApplyPendingSceneChange();

    EngineOptions options_;
    std::unique_ptr<Scene> scene_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<Behaviour*> startList_, fixedList_, updateList_, lateList_, guiList_;
    bool listsDirty_ = false;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<std::pair<double, ObjectId>> delayedDestroys_;
    int operationDepth_ = 0;
    std::vector<ObjectId> deferredRemovals_;            // objects, marked, freed when the operation ends
    std::vector<ObjectId> deferredComponentRemovals_;
    std::vector<Invocation> invokes_;   // binary heap by (due, order)
    uint64_t invokeOrder_ = 0;
    std::vector<Invocation> heldInvokes_;   // taken out in step 5 but run next frame at the earliest
    std::vector<SequenceEntry> sequences_;
    uint64_t nextSequenceId_ = 1;
    uint64_t runningSequence_ = 0;
    double time_ = 0;
    double realTime_ = 0;
    float realDt_ = 0;
    double fixedAccumulator_ = 0;
    int phase_ = 0;
    std::optional<std::string> pendingScene_;
    struct AsyncLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
        int stage = 0;
        std::string text;
        std::unique_ptr<Scene> staged;
        Value settings;
    };
    std::unique_ptr<AsyncLoad> asyncLoad_;
    Engine* previous_ = nullptr;
    GameClock clock_;   // kept here while another engine's clock is bound to `Time`
};

// Shorthands on the current engine, as behaviours use them.
GameObject* Find(std::string_view nameOrPath);
GameObject* FindWithTag(std::string_view tag);
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
template <class T> T* FindObjectOfType() { return Engine::Current().scene().FindObjectOfType<T>(); }
template <class T> std::vector<T*> FindObjectsOfType() { return Engine::Current().scene().FindObjectsOfType<T>(); }
GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
GameObject* Instantiate(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent = nullptr);
GameObject* Instantiate(const Template& t, GameObject* parent = nullptr);
GameObject* Instantiate(const Template& t, Vec3 position, Quat rotation, GameObject* parent = nullptr);
void Destroy(GameObject* g, float delay = 0);
void Destroy(Component* c);
void DestroyImmediate(GameObject* g);
void DontDestroyOnLoad(GameObject* g);

}  // namespace eng

#define ENG_SYSTEM(T)                                                                                      \
    namespace {                                                                                            \
    [[maybe_unused]] const bool eng_system_##T = (::eng::RegisterSystemFactory(                            \
        #T, [](::eng::Engine& e) -> std::unique_ptr<::eng::EngineSystem> { return std::make_unique<T>(e); }), true); \
    }
