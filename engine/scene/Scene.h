#pragma once
// A scene holds game objects in creation order. The engine's live scene runs; a template's
// scene only holds objects and never runs.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"

namespace eng {

class Engine;

// The scene's objects as they were when it was taken. Walking it skips every object removed
// since, so callbacks may create and destroy objects (even immediately) while it is walked.
class ObjectList {
public:
    class iterator {
    public:
        iterator(const ObjectId* at, const ObjectId* end) : at_(at), end_(end) { Skip(); }
        GameObject* operator*() const { return static_cast<GameObject*>(Object::Resolve(*at_)); }
        iterator& operator++() {
            ++at_;
            Skip();
            return *this;
        }
        bool operator==(const iterator& o) const { return at_ == o.at_; }

    private:
        void Skip() {
            while (at_ != end_ && !Object::Resolve(*at_)) ++at_;
        }
        const ObjectId* at_;
        const ObjectId* end_;
    };
    explicit ObjectList(std::vector<ObjectId> ids) : ids_(std::move(ids)) {}
    iterator begin() const { return {ids_.data(), ids_.data() + ids_.size()}; }
    iterator end() const { return {ids_.data() + ids_.size(), ids_.data() + ids_.size()}; }
    size_t size() const;   // objects still there
    bool empty() const { return begin() == end(); }

private:
    std::vector<ObjectId> ids_;
};

class Scene {
public:
    Scene(std::string name, Engine* engine);   // engine null: a holder that never runs
    ~Scene();
    Scene(const Scene&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    bool live() const { return engine_ != nullptr; }
    Engine* engine() const { return engine_; }

    // The object is created active; in a live scene its components' Awake and OnEnable run as
    // they are added.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);

    ObjectList objects() const;   // a snapshot in creation order
    std::vector<GameObject*> roots() const;

    // Lookups in creation order; objects marked for destruction are never found.
    GameObject* Find(std::string_view nameOrPath) const;                  // active objects only
    GameObject* FindPath(std::string_view path, bool includeInactive) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    Component* FindObjectOfType(const ClassInfo& cls) const;              // on an active object, enabled or not
    template <class T> T* FindObjectOfType() const {
        ++searches_;
        for (GameObject* g : order_)
            if (!g->IsDestroyed() && g->activeInHierarchy())
                if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType() const {
        ++searches_;
        std::vector<T*> out;
        for (GameObject* g : order_)
            if (!g->IsDestroyed() && g->activeInHierarchy())
                for (T* t : g->GetComponents<T>()) out.push_back(t);
        return out;
    }
    // Every lookup above walks the scene and counts one search: tests and benchmarks show with
    // it that a frame in which nothing happens makes none.
    size_t searches() const { return searches_; }

private:
    friend class Engine;

    friend class GameObject;
    friend class SceneBuilder;
    void Adopt(std::unique_ptr<GameObject> g);
    std::vector<std::unique_ptr<GameObject>> ReleaseMany(const std::vector<GameObject*>& objects);

    std::string name_;
    Engine* engine_;
    std::vector<std::unique_ptr<GameObject>> owned_;
    std::vector<GameObject*> order_;
    mutable size_t searches_ = 0;
};

}  // namespace eng
