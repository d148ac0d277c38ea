/*
 * Keeps each object's effective active state in step with its ancestors and scene, drives the
 * components' lifecycle callbacks from it, and delivers messages. SetActive and ParentChanged both
 * end in RefreshActive, which runs Activate or Deactivate on a change, and those refresh the
 * children in turn. Callbacks and messages run inside an Engine::Operation, so pointers held here
 * outlive an immediate destruction made by a receiver.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

namespace eng {

ClassInfo& GameObject::StaticClass() {
    static ClassInfo& info = Registry::Declare("GameObject");
    return info;
}

Object* GameObject::AdaptObject(Object* o) {
    if (!o) return nullptr;
    if (auto* g = dynamic_cast<GameObject*>(o)) return g;
    if (auto* c = dynamic_cast<Component*>(o)) return &c->gameObject();
    return nullptr;
}

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() = default;

// An object that belongs to no scene is not a template either.
bool GameObject::isTemplate() const { return scene_ && !scene_->live(); }

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("Layer {} of {} is outside 0 to 31; kept {}", layer, name_, layer_);
        return;
    }
    layer_ = layer;
}

// Under an inactive parent this only records the wish; RefreshActive finds no effective change,
// and the object wakes when the parent does.
void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    RefreshActive();
}

Engine* GameObject::engine() const { return scene_ ? scene_->engine() : nullptr; }

void GameObject::RefreshActive() {
    GameObject* p = transform_.parentObject();
    bool want = activeSelf_ && !destroyed_ && scene_ && scene_->live() && (p ? p->activeInHierarchy_ : true);
    // Ends the recursion too: children are visited only when this object's own effective state
    // flips.
    if (want == activeInHierarchy_) return;
    Engine::Operation op(engine());
    // Set before the callbacks, since they and the children's RefreshActive read it.
    activeInHierarchy_ = want;
    if (want) Activate();
    else Deactivate();
}

void GameObject::Activate() {
    // Awake and OnEnable component by component; a component added meanwhile is handled by AddComponent.
    for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        // Marked before the call so that a nested activation can't repeat Awake. Deactivate leaves
        // the flag set, so switching the object off and on brings a new OnEnable but no second
        // Awake.
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        // Checked afresh because Awake may have deactivated the object, disabled or destroyed the
        // component, or already caused its OnEnable.
        if (activeInHierarchy_ && c->enabled_ && !c->enableNotified_ && !c->destroyed_) {
            c->enableNotified_ = true;
            c->OnEnable();
        }
    }
    if (!activeInHierarchy_) return;
    // A copy, as callbacks may add or move children during the loop.
    auto kids = transform_.children();
    for (GameObject* ch : kids) ch->RefreshActive();
}

void GameObject::Deactivate() {
    Engine* e = engine();
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        // OnDisable goes only to components that had their OnEnable, which keeps the two paired.
        if (c->enableNotified_) {
            c->enableNotified_ = false;
            c->OnDisable();
        }
        // Comes after OnDisable, so a sequence started in that callback is stopped as well.
        // Disabled behaviours lose their sequences too.
        if (e)
            if (auto* b = dynamic_cast<Behaviour*>(c)) e->StopSequences(b);
    }
    auto kids = transform_.children();
    for (GameObject* ch : kids) ch->RefreshActive();
}

void GameObject::ParentChanged() { RefreshActive(); }

Component* GameObject::AddComponent(const ClassInfo& cls) {
    if (!cls.create) {
        Log::Error("Cannot add {} to {}: the class is abstract", cls.name, name_);
        return nullptr;
    }
    if (destroyed_) return nullptr;
    Object* o = cls.create();
    auto* c = dynamic_cast<Component*>(o);
    if (!c) {
        delete o;
        Log::Error("{} is not a component", cls.name);
        return nullptr;
    }
    c->gameObject_ = this;
    components_.emplace_back(c);
    Engine* e = engine();
    if (e) e->Register(c);
    // On an inactive object the callbacks wait for Activate.
    if (!activeInHierarchy_) return c;
    // Closing the operation below may free the component, so the result is looked up through this
    // reference and not through c.
    Ref<Component> added(c);
    {
        Engine::Operation op(e);
        c->awoken_ = true;
        c->Awake();
        if (activeInHierarchy_ && c->enabled_ && !c->destroyed_ && !c->enableNotified_) {
            c->enableNotified_ = true;
            c->OnEnable();
        }
    }
    return added.get();   // null when its own callbacks destroyed it
}

Component* GameObject::GetComponent(std::string_view className) const {
    for (auto& c : components_)
        if (!c->destroyed_ && c->GetClass().IsA(className)) return c.get();
    return nullptr;
}

int GameObject::Deliver(std::string_view op, const Value& arg) {
    // Runs inside the message's operation: a receiver's immediate destruction only marks, so this
    // object and its components stay until the message is delivered.
    int received = 0;
    // Indexing with a fresh size keeps the loop valid when a receiver adds components; those added
    // are reached by the same message.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        const OpInfo* info = c->GetClass().FindOp(op);
        if (!info) continue;
        // Counted before the call, so a failing call logs its own error and not a missing receiver
        // as well.
        ++received;
        std::string error;
        if (!info->Call(c, arg, error)) Log::Error("SendMessage {} to {}: {}", op, name_, error);
    }
    return received;
}

void GameObject::SendMessage(std::string_view op, const Value& arg, SendOptions opt) {
    // An inactive object drops the message silently, even when a receiver is required.
    if (!activeInHierarchy_ || destroyed_) return;
    Engine::Operation guard(engine());
    int n = Deliver(op, arg);
    if (n == 0 && opt == SendOptions::RequireReceiver) Log::Error("SendMessage {} has no receiver!", op);
}

void GameObject::BroadcastMessage(std::string_view op, const Value& arg, SendOptions opt) {
    if (!activeInHierarchy_ || destroyed_) return;
    Engine::Operation guard(engine());
    int n = 0;
    std::vector<GameObject*> todo{this};
    while (!todo.empty()) {
        GameObject* g = todo.back();
        todo.pop_back();
        if (g->destroyed_ || !g->activeInHierarchy_) continue;
        n += g->Deliver(op, arg);
        auto& kids = g->transform_.children();
        // Pushed in reverse so that the first child is popped first: with children A and B, all of
        // A's subtree is served before B. The list is read after delivery, so children added by a
        // receiver are included.
        todo.insert(todo.end(), kids.rbegin(), kids.rend());
    }
    if (n == 0 && opt == SendOptions::RequireReceiver) Log::Error("SendMessage {} has no receiver!", op);
}

void GameObject::SendMessageUpwards(std::string_view op, const Value& arg, SendOptions opt) {
    if (!activeInHierarchy_ || destroyed_) return;
    Engine::Operation guard(engine());
    int n = 0;
    // The parent is read after delivery, so a receiver that moves the object changes the rest of
    // the route.
    for (GameObject* g = this; g; g = g->transform_.parentObject())
        if (!g->destroyed_ && g->activeInHierarchy_) n += g->Deliver(op, arg);
    if (n == 0 && opt == SendOptions::RequireReceiver) Log::Error("SendMessage {} has no receiver!", op);
}

std::string GameObject::Path() const {
    std::string p = name_;
    // Prepends each ancestor in turn: Hand under Arm under Body gives Body/Arm/Hand.
    for (GameObject* g = transform_.parentObject(); g; g = g->transform_.parentObject()) p = g->name_ + "/" + p;
    return p;
}

}  // namespace eng
