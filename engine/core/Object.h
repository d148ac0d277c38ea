#pragma once
// Every scene object and component is an Object with a handle id. Handles (Ref<T>) look the
// object up by id, so a handle to something removed reads as empty.
#include <cstdint>
#include <string>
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

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : id_(p ? static_cast<const Object*>(p)->id() : 0) {}
    T* get() const { return id_ ? static_cast<T*>(Object::Resolve(id_)) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    ObjectId id() const { return id_; }
    void reset() { id_ = 0; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    static Ref FromId(ObjectId id) { Ref r; r.id_ = id; return r; }

private:
    ObjectId id_ = 0;
};

template <class T>
using RefList = std::vector<Ref<T>>;

}  // namespace eng
