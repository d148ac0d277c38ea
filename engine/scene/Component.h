#pragma once
// Components live on game objects, in the order they were added. Every component class binds
// itself with ENG_CLASS in its declaration and ENG_REGISTER in its source file.
#include <cstddef>
#include <new>
#include <string>
#include <type_traits>

#include "engine/core/Reflection.h"

namespace eng {

class GameObject;
class Transform;
class Engine;

class Component : public Object {
public:
    static const char* StaticClassName() { return "Component"; }
    static ClassInfo& StaticClass();
    static Object* AdaptObject(Object* o);
    const ClassInfo& GetClass() const override { return StaticClass(); }
    std::string DisplayName() const override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    Engine* engine() const;   // the engine running this component's scene; null on a template

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }

    template <class T> T* GetComponent() const;

    // Components come from pools by size, so the per-frame loops walk dense memory instead of
    // hopping between game objects (main thread only, like the scene itself).
    static void* operator new(size_t size);
    static void operator delete(void* p, size_t size) noexcept;
    static void* operator new(size_t size, std::align_val_t a) { return ::operator new(size, a); }
    static void operator delete(void* p, size_t, std::align_val_t a) noexcept { ::operator delete(p, a); }

    // Lifecycle, for engine components and behaviours alike.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Engine;
    friend class Scene;
    friend class SceneBuilder;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableNotified_ = false;   // OnEnable ran without a matching OnDisable
    bool destroyed_ = false;
    bool removed_ = false;
};

// Converts any object to what a Ref<T> holds: the object itself if it is a T, else the first T
// on its game object.
template <class T> Object* AdaptTo(Object* o);

template <class T> void DefineClass();

}  // namespace eng

#define ENG_CLASS(T, Base)                                                             \
public:                                                                                \
    using Super = Base;                                                                \
    static const char* StaticClassName() { return #T; }                                \
    static ::eng::ClassInfo& StaticClass();                                            \
    static ::eng::Object* AdaptObject(::eng::Object* o) { return ::eng::AdaptTo<T>(o); } \
    const ::eng::ClassInfo& GetClass() const override { return StaticClass(); }        \
    static void Bind(::eng::ClassBuilder<T>& c);                                       \
                                                                                       \
private:

#define ENG_REGISTER(T)                                                                   \
    ::eng::ClassInfo& T::StaticClass() {                                                  \
        static ::eng::ClassInfo& info = ::eng::Registry::Declare(#T);                     \
        return info;                                                                      \
    }                                                                                     \
    namespace {                                                                           \
    [[maybe_unused]] const bool eng_registered_##T = (::eng::DefineClass<T>(), true);     \
    }
