/*
 * Owns the game objects of one scene and answers lookups by name, path, tag and class. Two lists
 * are kept in step: owned_ holds the ownership and order_ the plain pointers that lookups walk, so
 * Adopt and ReleaseMany must change both. New objects pass through Adopt, are then linked to a
 * parent, and only after that have their active state worked out. The lookups that return a match
 * stop at the first one in walking order, so creation order decides between duplicates.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <unordered_set>

#include "engine/scene/Engine.h"

namespace eng {

Scene::Scene(std::string name, Engine* engine) : name_(std::move(name)), engine_(engine) {}

// The loop fixes the order of destruction, which clearing the vector would leave to the library.
Scene::~Scene() {
    // Children before parents, newest first, so nothing points at a deleted object.
    while (!owned_.empty()) owned_.pop_back();
}

// A null parent makes a root. The returned pointer stays owned by the scene.
GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    auto g = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = g.get();
    Adopt(std::move(g));
    if (parent) {
        raw->transform_.parent_ = parent;
        parent->transform_.children_.push_back(raw);
        raw->transform_.MarkDirty();
    }
    // Runs after the parent link is in place, so the refresh sees the object where it belongs in
    // the hierarchy.
    raw->RefreshActive();
    return raw;
}

// Only takes ownership and records the order; linking to a parent and activation are left to the
// caller.
void Scene::Adopt(std::unique_ptr<GameObject> g) {
    g->scene_ = this;
    // The plain pointer has to be stored before the move on the next line, which leaves g null.
    order_.push_back(g.get());
    owned_.push_back(std::move(g));
}

// Moves the given objects out of the scene and hands ownership to the caller, in the order of
// owned_ rather than of the argument. Pointers this scene doesn't own are ignored. The survivors
// keep their relative order, on which the lookups depend.
std::vector<std::unique_ptr<GameObject>> Scene::ReleaseMany(const std::vector<GameObject*>& objects) {
    std::unordered_set<const GameObject*> gone(objects.begin(), objects.end());
    std::vector<std::unique_ptr<GameObject>> out;
    out.reserve(objects.size());
    auto keep = owned_.begin();
    for (auto it = owned_.begin(); it != owned_.end(); ++it) {
        if (gone.count(it->get())) out.push_back(std::move(*it));
        else *keep++ = std::move(*it);
    }
    owned_.erase(keep, owned_.end());
    order_.erase(std::remove_if(order_.begin(), order_.end(), [&](GameObject* g) { return gone.count(g) != 0; }), order_.end());
    return out;
}

// Resolves the ids anew on each call, so the result can shrink as objects go away.
size_t ObjectList::size() const {
    size_t n = 0;
    for (ObjectId id : ids_) n += Object::Resolve(id) != nullptr;
    return n;
}

ObjectList Scene::objects() const {
    std::vector<ObjectId> ids;
    ids.reserve(order_.size());
    for (const GameObject* g : order_) ids.push_back(g->id());
    return ObjectList(std::move(ids));
}

// Includes inactive roots and those marked destroyed, unlike the lookups below.
std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    for (GameObject* g : order_)
        if (!g->transform_.parentObject()) out.push_back(g);
    return out;
}

GameObject* Scene::FindPath(std::string_view path, bool includeInactive) const {
    ++searches_;
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    // For "A/B/C", first is "A" and rest is "B/C". The loop below then takes "B" and "C" in turn,
    // and an empty rest means the starting object is the result.
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    auto ok = [&](const GameObject* g) { return !g->IsDestroyed() && (includeInactive || g->activeInHierarchy()); };
    // Roots first, then anywhere in the hierarchy.
    for (int pass = 0; pass < 2; ++pass)
        for (GameObject* g : order_) {
            // Pass 0 lets only roots through and pass 1 only objects with a parent, so a root wins
            // even over a nested object created earlier.
            if ((pass == 0) != (g->transform_.parentObject() == nullptr)) continue;
            if (g->name() != first || !ok(g)) continue;
            GameObject* cur = g;
            std::string_view r = rest;
            while (cur && !r.empty()) {
                size_t s = r.find('/');
                std::string_view part = r.substr(0, s);
                GameObject* next = nullptr;
                for (GameObject* c : cur->transform_.children())
                    if (c->name() == part && ok(c)) {
                        next = c;
                        break;
                    }
                cur = next;
                r = s == std::string_view::npos ? std::string_view() : r.substr(s + 1);
            }
            // A path that breaks off leaves cur null, and the search goes on with the next object
            // named first.
            if (cur) return cur;
        }
    return nullptr;
}

GameObject* Scene::Find(std::string_view nameOrPath) const {
    // FindPath counts its own search, so returning before the increment keeps a path lookup at
    // one.
    if (nameOrPath.find('/') != std::string_view::npos) return FindPath(nameOrPath, false);
    ++searches_;
    for (GameObject* g : order_)
        if (!g->IsDestroyed() && g->activeInHierarchy() && g->name() == nameOrPath) return g;
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    ++searches_;
    for (GameObject* g : order_)
        if (!g->IsDestroyed() && g->activeInHierarchy() && g->tag() == tag) return g;
    return nullptr;
}

std::vector<GameObject*> Scene::FindAllWithTag(std::string_view tag) const {
    ++searches_;
    std::vector<GameObject*> out;
    for (GameObject* g : order_)
        if (!g->IsDestroyed() && g->activeInHierarchy() && g->tag() == tag) out.push_back(g);
    return out;
}

Component* Scene::FindObjectOfType(const ClassInfo& cls) const {
    ++searches_;
    for (GameObject* g : order_)
        if (!g->IsDestroyed() && g->activeInHierarchy())
            for (auto& c : g->components())
                if (!c->IsDestroyed() && c->GetClass().IsA(cls)) return c.get();
    return nullptr;
}

}  // namespace eng
