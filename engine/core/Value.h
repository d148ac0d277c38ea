#pragma once
// A loosely typed value: a message argument, a console value, a field read by reflection.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {

struct Value {
    enum class Kind { None, Bool, Int, Float, String, Name, Vec2, Vec3, Vec4, Quat, Color, Object, List, Record };

    Kind kind = Kind::None;
    bool b = false;
    int i = 0;
    float f = 0;
    std::string s;            // String, Name (an unquoted word: enumeration or object name), enum name
    Vec4 v{0};                // Vec2, Vec3, Vec4, Color (r, g, b, a)
    Quat q{1, 0, 0, 0};
    ObjectId object = 0;
    std::vector<Value> list;                              // List
    std::vector<std::pair<std::string, Value>> fields;    // Record

    Value() = default;
    Value(bool x) : kind(Kind::Bool), b(x) {}
    Value(int x) : kind(Kind::Int), i(x) {}
    Value(float x) : kind(Kind::Float), f(x) {}
    Value(double x) : kind(Kind::Float), f(float(x)) {}
    Value(const char* x) : kind(Kind::String), s(x) {}
    Value(std::string x) : kind(Kind::String), s(std::move(x)) {}
    Value(Vec2 x) : kind(Kind::Vec2), v(x, 0, 0) {}
    Value(Vec3 x) : kind(Kind::Vec3), v(x, 0) {}
    Value(Vec4 x) : kind(Kind::Vec4), v(x) {}
    Value(Quat x) : kind(Kind::Quat), q(x) {}
    Value(Color c) : kind(Kind::Color), v(c.r, c.g, c.b, c.a) {}
    Value(const Object* o) : kind(Kind::Object), object(o ? o->id() : 0) {}
    template <class T> Value(const Ref<T>& r) : kind(Kind::Object), object(r.get() ? r.id() : 0) {}

    static Value Name(std::string n) { Value x; x.kind = Kind::Name; x.s = std::move(n); return x; }
    static Value ObjectRef(ObjectId id) { Value x; x.kind = Kind::Object; x.object = id; return x; }
    static Value List(std::vector<Value> items) { Value x; x.kind = Kind::List; x.list = std::move(items); return x; }

    bool IsNone() const { return kind == Kind::None; }
    bool IsNumber() const { return kind == Kind::Int || kind == Kind::Float; }
    float AsFloat() const { return kind == Kind::Int ? float(i) : f; }
    Vec3 AsVec3() const { return Vec3(v); }
    Object* AsObject() const { return Object::Resolve(object); }

    std::string ToString() const;        // the console's form: true, 3, 1.5, "text", (1, 2, 3), Name
    static const char* KindName(Kind k);
};

}  // namespace eng
