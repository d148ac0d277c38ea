#pragma once
// Every scene object and component is an Object with a handle id. Handles (Ref<T>) look the
// object up by id, so a handle to something removed reads as empty.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace eng {

using ObjectId = uint64_t;   // generation << 32 | slot; 0 is "none"

class ClassInfo;

class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();
    ObjectId id() const { return id_; }
    virtual const ClassInfo& GetClass() const = 0;
    virtual std::string DisplayName() const = 0;

    static Object* Resolve(ObjectId id);
    static size_t LiveCount();

private:
    ObjectId id_;
};

namespace detail {
// An empty handle dereferenced is a programming error: it is logged with the handle's type and
// the program stops here instead of reading through a null pointer.
[[noreturn]] void EmptyRefDereferenced(const char* typeName);
}  // namespace detail

// A handle never turns into a raw pointer by itself: get() says that the caller holds a pointer
// that may go stale, and -> and * check that the object is still there.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : id_(p ? static_cast<const Object*>(p)->id() : 0) {}
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}
    T* get() const { return id_ ? static_cast<T*>(Object::Resolve(id_)) : nullptr; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectId id() const { return id_; }
    void reset() { id_ = 0; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    static Ref FromId(ObjectId id) { Ref r; r.id_ = id; return r; }

private:
    T* Checked() const {
        T* p = get();
        if (!p) {
            if constexpr (requires { T::StaticClassName(); }) detail::EmptyRefDereferenced(T::StaticClassName());
            else detail::EmptyRefDereferenced("object");
        }
        return p;
    }
    ObjectId id_ = 0;
};

template <class T>
using RefList = std::vector<Ref<T>>;

}  // namespace eng
