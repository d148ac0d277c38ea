/*
 * Turns C++ members into tables that code can walk at run time through untyped pointers. The
 * builders store, for a member, its name, an accessor and the TypeInfo from TypeOf, which is made
 * on first use and then shared. A caller looks up a FieldInfo or OpInfo in a ClassInfo, gets the
 * storage address with Ptr, and reads or writes it as a Value through the get and set of the
 * TypeInfo. The untyped pointers carry no tag, so the owner handed in must be an instance of the
 * class or record the entry was bound for.
 */
#pragma once
// Reflection: every component class binds its fields, operations and enumerations by name.
// One registry serves messages, scheduled calls, configured events, scene files, template
// copies, the console and the inspector.
//
//   void Spinner::Bind(ClassBuilder<Spinner>& c) {
//       c.field("speed", &Spinner::speed).op("Reverse", &Spinner::Reverse);
//   }
#include <fmt/format.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Value.h"

namespace eng {

enum class TypeKind { Bool, Int, Float, String, Vec2, Vec3, Vec4, Quat, Color, Enum, Object, Asset, Record, List, Event };

// NameOf may return null for a number without a listed name, so callers test for that; the
// enumeration getter below then hands out the number itself.
struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> items;
    const char* NameOf(int v) const;
    bool ValueOf(std::string_view n, int& out) const;
};

// Old-to-new ids of a template copy: handles inside the copy are pointed at the copies.
struct Remap {
    std::unordered_map<ObjectId, ObjectId> ids;
    // An id that is not in the map comes back unchanged, so a handle to something outside the
    // template still points there. With ids {5: 12}, 5 becomes 12 and 7 stays 7.
    ObjectId operator()(ObjectId id) const {
        auto it = ids.find(id);
        return it == ids.end() ? id : it->second;
    }
};

struct RecordInfo;

// Which pointers are filled depends on kind. MakeTypeInfo sets enumInfo for enumerations, record
// for records, adapt and targetClass for object handles, and element, size, at and resize for
// lists. Look at kind before calling through one of these, since the others stay null.
struct TypeInfo {
    TypeKind kind;
    std::string name;
    const EnumInfo* enumInfo = nullptr;
    const RecordInfo* record = nullptr;
    const TypeInfo* element = nullptr;      // List
    std::string assetKind;                  // Asset
    std::string targetClass;                // Object: the class a handle points to
    // Object handles: converts whatever object is given to what the handle holds (a game
    // object's component of the right kind, a component's game object), or null.
    Object* (*adapt)(Object*) = nullptr;

    Value (*get)(const void* storage) = nullptr;
    // Returns false and puts the reason in error when the value does not fit. The enumeration,
    // handle and list setters below work on a temporary and leave the storage as it was on
    // failure.
    bool (*set)(void* storage, const Value& v, std::string& error) = nullptr;
    // Goes from storage to storage without building a Value. Lists and records hand remap on to
    // their parts, so a handle nested inside them is redirected too.
    void (*copy)(void* dst, const void* src, const Remap& remap) = nullptr;
    // Lists
    size_t (*size)(const void*) = nullptr;
    // The address points into the vector's own buffer: the index must be below size, and a later
    // resize can make the pointer stale.
    void* (*at)(void*, size_t) = nullptr;
    void (*resize)(void*, size_t) = nullptr;
};

struct FieldInfo {
    std::string name;
    const TypeInfo* type = nullptr;
    // For a class field the void pointer must have been made from an Object pointer, not from the
    // derived type: the accessor casts it back to Object first, and with several bases the two
    // addresses can differ.
    std::function<void*(void*)> access;     // owner storage (Object* for classes) to field storage
    void* Ptr(void* owner) const { return access(owner); }
};

struct RecordInfo {
    std::string name;
    std::vector<FieldInfo> fields;
    const FieldInfo* Find(std::string_view n) const;
};

struct OpInfo {
    std::string name;
    // The conversion uses this type's set, so an operation accepts the same values as a field of
    // the parameter's type.
    const TypeInfo* param = nullptr;        // null: no parameter
    // Converts the argument to the parameter (calling nothing when it does not convert) and calls.
    std::function<bool(Object*, const Value*, Value*, std::string&)> invoke;
    // Calls with `arg` (None for no argument) converted to the parameter; false with the reason on mismatch.
    bool Call(Object* target, const Value& arg, std::string& error, Value* result = nullptr) const;
};

// Together with std::equal_to<> this lets a string-keyed map be searched with a string_view,
// without building a std::string for the lookup.
struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Holds what was bound for one class and links to its base. Entries live by value in vectors, so a
// pointer to a FieldInfo or OpInfo goes stale if its vector grows; binding has to be complete
// before such pointers are kept.
class ClassInfo {
public:
    std::string name;
    const ClassInfo* base = nullptr;
    Object* (*create)() = nullptr;          // null for abstract classes
    std::vector<FieldInfo> fields;          // own fields, in binding order
    std::vector<OpInfo> ops;
    // Points at the static tables of EnumInfoOf, so two classes that bind the same C++ enumeration
    // share one table.
    std::vector<const EnumInfo*> enums;
    bool isBehaviour = false;
    bool hasFixedUpdate = false, hasUpdate = false, hasLateUpdate = false, hasOnGUI = false;

    bool IsA(const ClassInfo& other) const;
    bool IsA(std::string_view className) const;
    const FieldInfo* FindField(std::string_view n) const;
    const OpInfo* FindOp(std::string_view n) const;
    std::vector<const FieldInfo*> AllFields() const;   // base class fields first
    const EnumInfo* FindEnum(std::string_view n) const;

private:
    // Maps names to OpInfo entries held elsewhere, so adding operations after it is filled can
    // leave its pointers dangling. Both members are mutable so that const methods can fill them.
    mutable std::unordered_map<std::string, const OpInfo*, StringHash, std::equal_to<>> opIndex_;
    mutable bool indexed_ = false;
};

class Registry {
public:
    static ClassInfo* Find(std::string_view name);
    static const std::vector<ClassInfo*>& All();
    static ClassInfo& Declare(const char* name);
    static const EnumInfo* FindEnum(std::string_view name);
};

// ---- type descriptions ---------------------------------------------------------------

template <class T, class = void> struct TypeTraits;   // specialised per kind below
template <class T> const TypeInfo* TypeOf();

template <class T> struct AssetRef;
class Event;

namespace detail {
// These traits take a handle, vector or asset type apart. The member `type` exists only in the
// matching specialisation, so it may be read only once value is known to be true.
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using type = T; };
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type { using type = T; };
template <class T> struct IsAsset : std::false_type {};
template <class T> struct IsAsset<AssetRef<T>> : std::true_type { using type = T; };

bool SetBasic(TypeKind kind, void* storage, const Value& v, std::string& error);
Value GetBasic(TypeKind kind, const void* storage);
bool SetEnum(const EnumInfo* e, int& storage, const Value& v, std::string& error);
bool SetRecord(const RecordInfo* r, void* storage, const Value& v, std::string& error);
Value GetRecord(const RecordInfo* r, const void* storage);
void CopyRecord(const RecordInfo* r, void* dst, const void* src, const Remap& remap);
bool SetObject(const TypeInfo* t, ObjectId& storage, const Value& v, std::string& error);
std::string TypeError(const TypeInfo* t, const Value& v);
}  // namespace detail

// Collects the fields of a plain struct. It keeps a reference to the RecordInfo it fills, which
// has to outlive it.
template <class T>
class RecordBuilder {
public:
    explicit RecordBuilder(RecordInfo& info) : info_(info) {}
    template <class M>
    RecordBuilder& field(const char* name, M T::*member) {
        // The accessor casts straight to T, so it expects the address of the T itself. TypeOf<M>()
        // runs during binding, so a record must not reach its own type through its fields, for
        // instance by holding a list of itself: that would re-enter a static still being
        // initialised.
        info_.fields.push_back({name, TypeOf<M>(), [member](void* p) -> void* { return &(static_cast<T*>(p)->*member); }});
        return *this;
    }

private:
    RecordInfo& info_;
};

// Records bind with: static void BindRecord(RecordBuilder<T>& r);
template <class T>
concept BindableRecord = requires(RecordBuilder<T>& r) { T::BindRecord(r); };

// Left undefined for other types, which is what makes the Basic concept below false for them.
template <class T>
struct BasicKind;
template <> struct BasicKind<bool> { static constexpr TypeKind kind = TypeKind::Bool; static constexpr const char* name = "bool"; };
template <> struct BasicKind<int> { static constexpr TypeKind kind = TypeKind::Int; static constexpr const char* name = "int"; };
template <> struct BasicKind<float> { static constexpr TypeKind kind = TypeKind::Float; static constexpr const char* name = "float"; };
template <> struct BasicKind<std::string> { static constexpr TypeKind kind = TypeKind::String; static constexpr const char* name = "string"; };
template <> struct BasicKind<Vec2> { static constexpr TypeKind kind = TypeKind::Vec2; static constexpr const char* name = "Vec2"; };
template <> struct BasicKind<Vec3> { static constexpr TypeKind kind = TypeKind::Vec3; static constexpr const char* name = "Vec3"; };
template <> struct BasicKind<Vec4> { static constexpr TypeKind kind = TypeKind::Vec4; static constexpr const char* name = "Vec4"; };
template <> struct BasicKind<Quat> { static constexpr TypeKind kind = TypeKind::Quat; static constexpr const char* name = "Quat"; };
template <> struct BasicKind<Color> { static constexpr TypeKind kind = TypeKind::Color; static constexpr const char* name = "Color"; };

template <class T>
concept Basic = requires { BasicKind<T>::kind; };

// There is one table per enumeration type, empty until enumeration() fills it. The TypeInfo stores
// its address, not its contents, so a field may be bound before the names are.
template <class E>
EnumInfo& EnumInfoOf() {
    static EnumInfo info;
    return info;
}

// The first matching branch wins. The lambdas capture nothing, because they have to convert to the
// plain function pointers in TypeInfo; what they need comes from T or from TypeOf<T>(), which they
// call only when used, after the static there is complete.
template <class T>
TypeInfo MakeTypeInfo() {
    TypeInfo t{};
    if constexpr (Basic<T>) {
        t.kind = BasicKind<T>::kind;
        t.name = BasicKind<T>::name;
        t.get = [](const void* s) { return detail::GetBasic(BasicKind<T>::kind, s); };
        t.set = [](void* s, const Value& v, std::string& e) { return detail::SetBasic(BasicKind<T>::kind, s, v, e); };
        t.copy = [](void* d, const void* s, const Remap&) { *static_cast<T*>(d) = *static_cast<const T*>(s); };
    } else if constexpr (std::is_enum_v<T>) {
        // Values pass through int in EnumInfo and SetEnum, so a wider enumeration could lose bits
        // on the way.
        static_assert(sizeof(T) == sizeof(int), "reflected enumerations are int-sized");
        t.kind = TypeKind::Enum;
        t.enumInfo = &EnumInfoOf<T>();
        t.name = "enum";
        t.get = [](const void* s) {
            int v = int(*static_cast<const T*>(s));
            const char* n = EnumInfoOf<T>().NameOf(v);
            // A value with no bound name is handed out as an Int instead of a Name, so it is not
            // lost.
            return n ? Value::Name(n) : Value(v);
        };
        t.set = [](void* s, const Value& v, std::string& e) {
            // SetEnum works on this local int and the field is written after it succeeds, so a
            // refused value changes nothing.
            int x = int(*static_cast<T*>(s));
            if (!detail::SetEnum(&EnumInfoOf<T>(), x, v, e)) return false;
            *static_cast<T*>(s) = T(x);
            return true;
        };
        t.copy = [](void* d, const void* s, const Remap&) { *static_cast<T*>(d) = *static_cast<const T*>(s); };
    } else if constexpr (detail::IsRef<T>::value) {
        using Target = typename detail::IsRef<T>::type;
        t.kind = TypeKind::Object;
        t.targetClass = Target::StaticClassName();
        t.name = "Ref<" + t.targetClass + ">";
        t.adapt = [](Object* o) -> Object* { return Target::AdaptObject(o); };
        // A handle whose object can no longer be reached reads as id 0, so a stale id does not
        // leave through a Value.
        t.get = [](const void* s) { return Value::ObjectRef(static_cast<const T*>(s)->get() ? static_cast<const T*>(s)->id() : 0); };
        t.set = [](void* s, const Value& v, std::string& e) {
            ObjectId id = static_cast<T*>(s)->id();
            if (!detail::SetObject(TypeOf<T>(), id, v, e)) return false;
            *static_cast<T*>(s) = T::FromId(id);
            return true;
        };
        // Uses the stored id without resolving it, then maps it. With remap {5: 12} a handle to 5
        // inside the template becomes a handle to 12 in the copy.
        t.copy = [](void* d, const void* s, const Remap& r) { *static_cast<T*>(d) = T::FromId(r(static_cast<const T*>(s)->id())); };
    } else if constexpr (detail::IsVector<T>::value) {
        using E = typename detail::IsVector<T>::type;
        t.kind = TypeKind::List;
        t.element = TypeOf<E>();
        t.name = "List<" + t.element->name + ">";
        t.size = [](const void* s) { return static_cast<const T*>(s)->size(); };
        // Needs elements with an address of their own, so std::vector<bool>, whose operator[]
        // returns a proxy, cannot be a bound field.
        t.at = [](void* s, size_t i) -> void* { return &(*static_cast<T*>(s))[i]; };
        t.resize = [](void* s, size_t n) { static_cast<T*>(s)->resize(n); };
        t.get = [](const void* s) {
            const T& vec = *static_cast<const T*>(s);
            std::vector<Value> items;
            items.reserve(vec.size());
            for (auto& x : vec) items.push_back(TypeOf<E>()->get(&x));
            return Value::List(std::move(items));
        };
        t.set = [](void* s, const Value& v, std::string& e) {
            // None stands for an empty list and is not an error.
            if (v.kind == Value::Kind::None) {
                static_cast<T*>(s)->clear();
                return true;
            }
            if (v.kind != Value::Kind::List) {
                e = detail::TypeError(TypeOf<T>(), v);
                return false;
            }
            // The new list is built to the side and moved in at the end, so one bad item leaves
            // the old list whole.
            T out(v.list.size());
            for (size_t i = 0; i < v.list.size(); ++i)
                if (!TypeOf<E>()->set(&out[i], v.list[i], e)) {
                    // The index is put in front at every level. In a list of lists, a bad first
                    // entry of the third list reads "item 2: item 0: ...".
                    e = fmt::format("item {}: {}", i, e);
                    return false;
                }
            *static_cast<T*>(s) = std::move(out);
            return true;
        };
        t.copy = [](void* d, const void* s, const Remap& r) {
            const T& src = *static_cast<const T*>(s);
            T& dst = *static_cast<T*>(d);
            // Sized before the loop so that the element addresses passed to copy exist and stay
            // put. Items already there are overwritten, and surplus ones are dropped.
            dst.resize(src.size());
            for (size_t i = 0; i < src.size(); ++i) TypeOf<E>()->copy(&dst[i], &src[i], r);
        };
    } else if constexpr (BindableRecord<T>) {
        // Built once for the type and kept static, because the TypeInfo stores its address.
        static RecordInfo info = [] {
            RecordInfo r;
            RecordBuilder<T> b(r);
            T::BindRecord(b);
            return r;
        }();
        t.kind = TypeKind::Record;
        t.record = &info;
        t.name = "record";
        t.get = [](const void* s) { return detail::GetRecord(TypeOf<T>()->record, s); };
        t.set = [](void* s, const Value& v, std::string& e) { return detail::SetRecord(TypeOf<T>()->record, s, v, e); };
        t.copy = [](void* d, const void* s, const Remap& r) { detail::CopyRecord(TypeOf<T>()->record, d, s, r); };
    } else {
        // The primary TypeTraits is declared but not defined, so binding a type that fits no
        // branch and has no specialisation fails to compile.
        return TypeTraits<T>::Make();   // assets, events: specialised next to their types
    }
    return t;
}

template <class T>
const TypeInfo* TypeOf() {
    // Initialised on the first call, so bindings do not depend on the order of static
    // initialisation. Later calls return the same address, which is why the tables can hold plain
    // pointers to it.
    static const TypeInfo info = MakeTypeInfo<T>();
    return &info;
}

// ---- operations ------------------------------------------------------------------------

template <class A>
struct ArgTraits {
    using Decayed = std::remove_cvref_t<A>;
    // A pointer parameter is stored as a Ref, so it is converted like a handle field. For other
    // parameters references and const are stripped: const std::string& is stored as a std::string
    // that the call owns.
    static constexpr bool isPointer = std::is_pointer_v<Decayed>;
    using Stored = std::conditional_t<isPointer, Ref<std::remove_pointer_t<Decayed>>, Decayed>;
    static const TypeInfo* Type() { return TypeOf<Stored>(); }
    // A handle is resolved here, just before the call, and the method may receive null. Other
    // parameters are passed as an lvalue: a T&& parameter will not bind, and changes made through
    // a non-const reference end with the stored copy.
    static decltype(auto) Pass(Stored& s) {
        if constexpr (isPointer) return s.get();
        else return (s);
    }
};

// Pointer results must point to a class derived from Object, since they become object handles. An
// enumeration result comes out as its number, unlike an enumeration field, which reads as its name
// when it has one.
template <class R>
Value ToValue(R&& r) {
    using D = std::remove_cvref_t<R>;
    if constexpr (std::is_pointer_v<D>) return Value(static_cast<const Object*>(r));
    else if constexpr (std::is_enum_v<D>) return Value(int(r));
    else return TypeOf<D>()->get(&r);
}

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    // C is deduced from the member pointer and may be a base of T: &Derived::x has type M Base::*
    // when x is declared in Base. Hence the cast goes from Object to T and then to C, and the
    // static_assert keeps unrelated classes out.
    template <class C, class M>
    ClassBuilder& field(const char* name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        info_.fields.push_back({name, TypeOf<M>(), [member](void* p) -> void* {
                                    return &(static_cast<C*>(static_cast<T*>(static_cast<Object*>(p)))->*member);
                                }});
        return *this;
    }

    // Const and non-const methods have different pointer types, so each shape needs its own
    // overload. The name of an overloaded method has to be cast to the wanted signature before it
    // is bound.
    template <class C, class R>
    ClassBuilder& op(const char* name, R (C::*fn)()) { return op0<C, R>(name, fn); }
    template <class C, class R>
    ClassBuilder& op(const char* name, R (C::*fn)() const) { return op0<C, R>(name, fn); }
    template <class C, class R, class A>
    ClassBuilder& op(const char* name, R (C::*fn)(A)) { return op1<C, R, A>(name, fn); }
    template <class C, class R, class A>
    ClassBuilder& op(const char* name, R (C::*fn)(A) const) { return op1<C, R, A>(name, fn); }

    template <class E>
    ClassBuilder& enumeration(const char* name, std::initializer_list<std::pair<const char*, E>> items) {
        EnumInfo& e = EnumInfoOf<E>();
        e.name = name;
        // The table is shared per type, so a second binding of the same enumeration replaces the
        // items instead of doubling them.
        e.items.clear();
        for (auto& [n, v] : items) e.items.push_back({n, int(v)});
        info_.enums.push_back(&e);
        return *this;
    }

private:
    template <class C, class R, class F>
    ClassBuilder& op0(const char* name, F fn) {
        static_assert(std::is_base_of_v<C, T>);
        // The argument is ignored and the call cannot fail. For a void method the result is left
        // untouched, so a caller that wants None there must start with it.
        info_.ops.push_back({name, nullptr, [fn](Object* o, const Value*, Value* result, std::string&) {
                                 C* self = static_cast<C*>(static_cast<T*>(o));
                                 if constexpr (std::is_void_v<R>) (self->*fn)();
                                 else if (result) *result = ToValue((self->*fn)());
                                 else (self->*fn)();
                                 return true;
                             }});
        return *this;
    }

    template <class C, class R, class A, class F>
    ClassBuilder& op1(const char* name, F fn) {
        static_assert(std::is_base_of_v<C, T>);
        using AT = ArgTraits<A>;
        info_.ops.push_back({name, AT::Type(), [fn](Object* o, const Value* arg, Value* result, std::string& err) {
                                 C* self = static_cast<C*>(static_cast<T*>(o));
                                 // Lives in the lambda's frame, so a reference handed to the
                                 // method is good only until the call returns; a method that wants
                                 // to keep the argument must copy it.
                                 typename AT::Stored stored{};
                                 // A missing argument is converted as None, so for a list
                                 // parameter it means an empty list. A failed conversion returns
                                 // before the method runs, leaving the object unchanged.
                                 if (!AT::Type()->set(&stored, arg ? *arg : Value(), err)) return false;
                                 if constexpr (std::is_void_v<R>) (self->*fn)(AT::Pass(stored));
                                 else if (result) *result = ToValue((self->*fn)(AT::Pass(stored)));
                                 else (self->*fn)(AT::Pass(stored));
                                 return true;
                             }});
        return *this;
    }

    ClassInfo& info_;
};

}  // namespace eng
