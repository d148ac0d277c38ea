/*
 * Keeps a scene object's state flags, its transform and the components it owns, and finds
 * components by type on the object itself, down its subtree or up through its parents. The typed
 * lookups use dynamic_cast, so asking for a base class also finds derived ones, and they pass over
 * components marked destroyed, which can still sit in components_. The templates at the end need
 * GameObject to be complete: AdaptTo turns a reference to one object into a related one of another
 * type, and DefineClass fills in the ClassInfo that scene loading reads later.
 */
#pragma once
// A game object: name, tag, layer, own active flag, transform and ordered components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Value.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace eng {

class Scene;
class Engine;

enum class SendOptions { DontRequireReceiver, RequireReceiver };

class GameObject : public Object {
public:
    static const char* StaticClassName() { return "GameObject"; }
    static ClassInfo& StaticClass();
    static Object* AdaptObject(Object* o);
    const ClassInfo& GetClass() const override { return StaticClass(); }
    std::string DisplayName() const override { return name_; }
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    Engine* engine() const;   // the engine running its scene; null on a template
    // A marked object can still be in its scene's lists, which is why the scene lookups test this
    // flag before returning anything.
    bool IsDestroyed() const { return destroyed_; }
    bool isTemplate() const;
    bool persistent() const { return persistent_; }

    Component* AddComponent(const ClassInfo& cls);
    template <class T> T* AddComponent() { return static_cast<T*>(AddComponent(T::StaticClass())); }
    // Returns the first match in component order, or null. Neither the component's enabled flag
    // nor the object's active state is looked at.
    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    Component* GetComponent(std::string_view className) const;
    // The raw list, including components marked destroyed; callers have to skip those themselves,
    // as Scene::FindObjectOfType does.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Messages by name: every component of the object with the operation, in component order,
    // enabled or not; an inactive object receives nothing.
    void SendMessage(std::string_view op, const Value& arg = {}, SendOptions opt = SendOptions::DontRequireReceiver);
    void BroadcastMessage(std::string_view op, const Value& arg = {}, SendOptions opt = SendOptions::DontRequireReceiver);
    void SendMessageUpwards(std::string_view op, const Value& arg = {}, SendOptions opt = SendOptions::DontRequireReceiver);

    std::string Path() const;   // "A/B/C" from the root

private:
    friend class Scene;
    friend class Engine;
    friend class Transform;
    friend class Component;
    friend class SceneBuilder;
    explicit GameObject(std::string name);
    void RefreshActive();
    void Activate();
    void Deactivate();
    void ParentChanged();
    int Deliver(std::string_view op, const Value& arg);
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Starts false although activeSelf_ starts true, so a new object counts as inactive until
    // RefreshActive has run. Scene::CreateObject calls it as its last step.
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    bool persistent_ = false;
    bool removing_ = false;   // being removed now: its removal callbacks have run
    // Not owned. Scene::Adopt sets it, so it is null between construction and adoption.
    Scene* scene_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Depth first: the object's own components come before those of its children. With firstOnly, out
// must be empty on entry, because a non-empty out is what tells the callers up the recursion to
// stop.
template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    // Returning here prunes the whole subtree, so nothing below a destroyed object is reported,
    // even when inactive ones are included.
    if (destroyed_ || (!includeInactive && !activeInHierarchy_)) return;
    for (auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = dynamic_cast<T*>(c.get())) {
                out.push_back(t);
                if (firstOnly) return;
            }
    for (GameObject* ch : transform_.children()) {
        ch->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out[0];
}
template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}
// The search starts at the object itself, so a match here wins over one on a parent. Inactive
// parents are searched too.
template <class T> T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->transform_.parentObject())
        if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
}

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }

// Tries o itself first, then the components of the game object that o is or belongs to. Given one
// component and asked for another class, it returns the first match on the same game object; an
// object that is neither kind gives null.
template <class T> Object* AdaptTo(Object* o) {
    if (!o) return nullptr;
    if (auto* t = dynamic_cast<T*>(o)) return t;
    GameObject* g = dynamic_cast<GameObject*>(o);
    if (!g)
        if (auto* c = dynamic_cast<Component*>(o)) g = &c->gameObject();
    return g ? g->GetComponent<T>() : nullptr;
}

template <class T> void DefineClass() {
    ClassInfo& info = T::StaticClass();
    if constexpr (!std::is_same_v<typename T::Super, void>) info.base = &T::Super::StaticClass();
    // An abstract class keeps create empty. AddComponents reports such a class as an error, and
    // CloneTree skips its components.
    if constexpr (!std::is_abstract_v<T>) info.create = []() -> Object* { return new T(); };
    if constexpr (std::is_base_of_v<class Behaviour, T>) {
        info.isBehaviour = true;
        // A hook counts when some class below Behaviour overrides it.
        info.hasUpdate = !std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;
        // The type of &T::LateUpdate names the class that declares the function. Without an
        // override it is void (Behaviour::*)() and the flag is false; an override in T makes it
        // void (T::*)() and the flag true.
        info.hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>;
        info.hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>;
        info.hasOnGUI = !std::is_same_v<decltype(&T::OnGUI), void (Behaviour::*)()>;
    }
    ClassBuilder<T> b(info);
    T::Bind(b);
}

}  // namespace eng
