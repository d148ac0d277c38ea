#pragma once
// Every live instance of a render component, kept by its constructor and destructor, so the
// renderer finds them without walking the scene and never holds one that is gone.
#include <algorithm>
#include <vector>

#include "engine/scene/Engine.h"

namespace eng {

template <class T>
class LiveList {
public:
    static void Add(T* t) { List().push_back(t); }
    static void Remove(T* t) {
        auto& v = List();
        v.erase(std::remove(v.begin(), v.end(), t), v.end());
    }
    // Enabled, on an active object of the current engine's scene, in creation order.
    static std::vector<T*> Active() {
        std::vector<T*> out;
        Engine* e = Engine::CurrentOrNull();
        if (!e) return out;
        const Scene* scene = &e->scene();
        for (T* t : List())
            if (t->isActiveAndEnabled() && t->gameObject().scene() == scene) out.push_back(t);
        return out;
    }
    static const std::vector<T*>& All() { return List(); }

private:
    static std::vector<T*>& List() {
        // Never destroyed: components of templates still cached at exit unregister late.
        static auto* v = new std::vector<T*>();
        return *v;
    }
};

}  // namespace eng
