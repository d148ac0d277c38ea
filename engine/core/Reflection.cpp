/*
 * Finds described classes, fields, operations and enums by name, and moves loosely typed Values
 * into and out of raw storage. Registry::Declare makes one ClassInfo per name, and the class
 * lookups walk from it along the base pointers. The setters in detail check the kind of a Value,
 * write through the storage they are given, and report a mismatch as false plus a message. Records
 * go field by field through the set, get and copy functions of each field's own type.
 */
#include "engine/core/Reflection.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace eng {

const char* EnumInfo::NameOf(int v) const {
    for (auto& [n, x] : items)
        if (x == v) return n.c_str();
    return nullptr;
}

// Leaves out untouched when the name is unknown. SetEnum relies on this, since it passes the real
// storage straight in.
bool EnumInfo::ValueOf(std::string_view n, int& out) const {
    for (auto& [name, x] : items)
        if (name == n) {
            out = x;
            return true;
        }
    return false;
}

const FieldInfo* RecordInfo::Find(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

bool OpInfo::Call(Object* target, const Value& arg, std::string& error, Value* result) const {
    // A missing argument is refused up front, except for an object parameter, where none is a
    // meaningful value: SetObject takes it as an empty handle.
    if (param && arg.kind == Value::Kind::None && param->kind != TypeKind::Object) {
        error = fmt::format("{} needs an argument of type {}", name, param->name);
        return false;
    }
    std::string why;
    if (!invoke(target, param ? &arg : nullptr, result, why)) {   // no parameter: the argument is ignored
        error = fmt::format("{} takes {}: {}", name, param ? param->name : "nothing", why);
        return false;
    }
    return true;
}

bool ClassInfo::IsA(const ClassInfo& other) const {
    // The walk starts at the class itself, so a class counts as its own kind. Comparing addresses
    // is enough for registered classes because the registry keeps a single ClassInfo per name.
    for (const ClassInfo* c = this; c; c = c->base)
        if (c == &other) return true;
    return false;
}

bool ClassInfo::IsA(std::string_view className) const {
    for (const ClassInfo* c = this; c; c = c->base)
        if (c->name == className) return true;
    return false;
}

const FieldInfo* ClassInfo::FindField(std::string_view n) const {
    // Searches from the derived class towards the base, so a field redeclared in a derived class
    // is found before the base one.
    for (const ClassInfo* c = this; c; c = c->base)
        for (auto& f : c->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const OpInfo* ClassInfo::FindOp(std::string_view n) const {
    // The index is built once, on the first lookup, and stores pointers into the ops lists. The
    // operations of this class and its bases must therefore be complete before FindOp is first
    // called; later additions would not be found.
    if (!indexed_) {
        // Derived operations hide base ones of the same name.
        std::vector<const ClassInfo*> chain;
        for (const ClassInfo* c = this; c; c = c->base) chain.push_back(c);
        // Goes from the root down to this class, so a derived operation overwrites the base entry
        // of the same name.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            for (auto& op : (*it)->ops) opIndex_[op.name] = &op;
        indexed_ = true;
    }
    auto it = opIndex_.find(n);
    return it == opIndex_.end() ? nullptr : it->second;
}

// Lists base fields before derived ones, each class in its own order. A name declared at two
// levels appears twice, while FindField returns only the derived one.
std::vector<const FieldInfo*> ClassInfo::AllFields() const {
    std::vector<const ClassInfo*> chain;
    for (const ClassInfo* c = this; c; c = c->base) chain.push_back(c);
    std::vector<const FieldInfo*> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (auto& f : (*it)->fields) out.push_back(&f);
    return out;
}

const EnumInfo* ClassInfo::FindEnum(std::string_view n) const {
    for (const ClassInfo* c = this; c; c = c->base)
        for (auto* e : c->enums)
            if (e->name == n) return e;
    return nullptr;
}

namespace {
struct RegistryState {
    // Owns the classes. Each sits behind its own pointer, so references from Declare stay valid as
    // more are added. The transparent comparison lets Find search by string_view without building
    // a string.
    std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> byName;
    std::vector<ClassInfo*> all;
};
RegistryState& RS() {
    // Created on first use, so classes can be declared from static initialisers in other source
    // files whatever order those run in.
    static RegistryState s;
    return s;
}
}  // namespace

ClassInfo* Registry::Find(std::string_view name) {
    auto& s = RS();
    auto it = s.byName.find(name);
    return it == s.byName.end() ? nullptr : it->second.get();
}

const std::vector<ClassInfo*>& Registry::All() { return RS().all; }

// Repeated calls with one name return the same object, so a class can be referred to, for instance
// as a base, before its details are filled in.
ClassInfo& Registry::Declare(const char* name) {
    auto& s = RS();
    auto it = s.byName.find(name);
    if (it != s.byName.end()) return *it->second;
    auto info = std::make_unique<ClassInfo>();
    info->name = name;
    ClassInfo* raw = info.get();
    s.byName.emplace(name, std::move(info));
    s.all.push_back(raw);
    return *raw;
}

const EnumInfo* Registry::FindEnum(std::string_view name) {
    for (auto* c : RS().all)
        for (auto* e : c->enums)
            if (e->name == name) return e;
    return nullptr;
}

namespace detail {

std::string TypeError(const TypeInfo* t, const Value& v) {
    return fmt::format("expected {}, got {} {}", t->name, Value::KindName(v.kind), v.ToString());
}

// These four kinds keep their components in the same four-part member, so SetBasic lets them stand
// in for one another. A narrower target just drops the rest: a Vec4 stored to a Vec2 keeps x and
// y.
static bool IsVectorValue(const Value& v) {
    return v.kind == Value::Kind::Vec2 || v.kind == Value::Kind::Vec3 || v.kind == Value::Kind::Vec4 ||
           v.kind == Value::Kind::Color;
}

static bool Finite(float f) { return std::isfinite(f); }

static bool ParseHexColor(const std::string& s, Color& out) {
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    // Alpha starts at 255, so the seven-character form is opaque. "#FF8000" has three pairs, 255,
    // 128 and 0, and gives about (1, 0.5, 0, 1); a nine-character text supplies alpha as its
    // fourth pair.
    unsigned vals[4] = {0, 0, 0, 255};
    for (size_t k = 0; k < (s.size() - 1) / 2; ++k) {
        char buf[3] = {s[1 + 2 * k], s[2 + 2 * k], 0};
        char* end;
        unsigned long x = std::strtoul(buf, &end, 16);
        if (*end) return false;
        vals[k] = unsigned(x);
    }
    out = Color(vals[0] / 255.f, vals[1] / 255.f, vals[2] / 255.f, vals[3] / 255.f);
    return true;
}

// The storage must really be of the C++ type that kind names, since the casts cannot check it. It
// is written only after the Value's kind is accepted, so a failed call leaves the old value in
// place.
bool SetBasic(TypeKind kind, void* s, const Value& v, std::string& e) {
    auto fail = [&](const char* want) {
        e = fmt::format("expected {}, got {} {}", want, Value::KindName(v.kind), v.ToString());
        return false;
    };
    switch (kind) {
        case TypeKind::Bool:
            if (v.kind != Value::Kind::Bool) return fail("bool");
            *static_cast<bool*>(s) = v.b;
            return true;
        case TypeKind::Int:
            if (v.kind == Value::Kind::Int) *static_cast<int*>(s) = v.i;
            else if (v.kind == Value::Kind::Float && Finite(v.f) && std::abs(v.f) < 2.1e9f) *static_cast<int*>(s) = int(v.f);
            else return fail("int");
            return true;
        case TypeKind::Float:
            if (!v.IsNumber()) return fail("float");
            *static_cast<float*>(s) = v.AsFloat();
            return true;
        case TypeKind::String:
            if (v.kind != Value::Kind::String && v.kind != Value::Kind::Name) return fail("string");
            *static_cast<std::string*>(s) = v.s;
            return true;
        case TypeKind::Vec2:
            if (!IsVectorValue(v)) return fail("Vec2");
            *static_cast<Vec2*>(s) = Vec2(v.v);
            return true;
        case TypeKind::Vec3:
            if (!IsVectorValue(v)) return fail("Vec3");
            *static_cast<Vec3*>(s) = Vec3(v.v);
            return true;
        case TypeKind::Vec4:
            if (!IsVectorValue(v)) return fail("Vec4");
            *static_cast<Vec4*>(s) = v.v;
            return true;
        case TypeKind::Quat:
            if (v.kind == Value::Kind::Quat) *static_cast<Quat*>(s) = v.q;
            else if (v.kind == Value::Kind::Vec3) *static_cast<Quat*>(s) = math::Euler(Vec3(v.v));
            else return fail("Quat or Euler angles");
            return true;
        case TypeKind::Color: {
            Color c;
            if (v.kind == Value::Kind::Color || v.kind == Value::Kind::Vec4) c = Color(v.v.x, v.v.y, v.v.z, v.v.w);
            else if (v.kind == Value::Kind::Vec3) c = Color(v.v.x, v.v.y, v.v.z, 1);
            else if ((v.kind == Value::Kind::String || v.kind == Value::Kind::Name) && ParseHexColor(v.s, c)) {}
            else return fail("Color");
            *static_cast<Color*>(s) = c;
            return true;
        }
        default: return fail("a plain value");
    }
}

Value GetBasic(TypeKind kind, const void* s) {
    switch (kind) {
        case TypeKind::Bool: return Value(*static_cast<const bool*>(s));
        case TypeKind::Int: return Value(*static_cast<const int*>(s));
        case TypeKind::Float: return Value(*static_cast<const float*>(s));
        case TypeKind::String: return Value(*static_cast<const std::string*>(s));
        case TypeKind::Vec2: return Value(*static_cast<const Vec2*>(s));
        case TypeKind::Vec3: return Value(*static_cast<const Vec3*>(s));
        case TypeKind::Vec4: return Value(*static_cast<const Vec4*>(s));
        case TypeKind::Quat: return Value(*static_cast<const Quat*>(s));
        case TypeKind::Color: return Value(*static_cast<const Color*>(s));
        default: return {};
    }
}

bool SetEnum(const EnumInfo* info, int& storage, const Value& v, std::string& e) {
    if (v.kind == Value::Kind::Int) {
        storage = v.i;
        return true;
    }
    if (v.kind == Value::Kind::Name || v.kind == Value::Kind::String) {
        if (info->ValueOf(v.s, storage)) return true;
        std::string names;
        // Lists the valid names for the message, so items A and B give "(A, B)".
        for (auto& [n, x] : info->items) names += (names.empty() ? "" : ", ") + n;
        e = fmt::format("{} is not a value of {} ({})", v.s, info->name, names);
        return false;
    }
    e = fmt::format("expected a value of {}, got {}", info->name, Value::KindName(v.kind));
    return false;
}

// Fields the Value does not name keep their contents. Writing is one field at a time, so when a
// later field fails, those before it have already been stored.
bool SetRecord(const RecordInfo* r, void* s, const Value& v, std::string& e) {
    if (v.kind != Value::Kind::Record) {
        e = fmt::format("expected a record {}, got {}", r->name, Value::KindName(v.kind));
        return false;
    }
    for (auto& [name, fv] : v.fields) {
        const FieldInfo* f = r->Find(name);
        if (!f) {
            e = fmt::format("no field {} in the record", name);
            return false;
        }
        if (!f->type->set(f->Ptr(s), fv, e)) {
            // Puts the field name in front of the inner message. Where a field's setter is itself
            // SetRecord, the names add up to a path, such as "outer: inner: expected float, ...".
            e = name + ": " + e;
            return false;
        }
    }
    return true;
}

Value GetRecord(const RecordInfo* r, const void* s) {
    Value out;
    out.kind = Value::Kind::Record;
    // The cast only satisfies Ptr, which takes a non-const pointer; the storage is just read. The
    // result has the names and shape that SetRecord accepts.
    for (auto& f : r->fields) out.fields.push_back({f.name, f.type->get(f.Ptr(const_cast<void*>(s)))});
    return out;
}

void CopyRecord(const RecordInfo* r, void* d, const void* s, const Remap& remap) {
    for (auto& f : r->fields) f.type->copy(f.Ptr(d), f.Ptr(const_cast<void*>(s)), remap);
}

// No value and a zero handle both clear the storage. A nonzero handle whose object is gone is an
// error instead, so a stale reference is reported rather than quietly emptied. Failures leave the
// storage unchanged.
bool SetObject(const TypeInfo* t, ObjectId& storage, const Value& v, std::string& e) {
    if (v.kind == Value::Kind::None || (v.kind == Value::Kind::Object && v.object == 0)) {
        storage = 0;
        return true;
    }
    if (v.kind != Value::Kind::Object) {
        e = fmt::format("expected a handle to {}, got {} {}", t->targetClass, Value::KindName(v.kind), v.ToString());
        return false;
    }
    Object* o = v.AsObject();
    if (!o) {
        e = "the object no longer exists";
        return false;
    }
    Object* adapted = t->adapt(o);
    if (!adapted) {
        e = fmt::format("{} has no {}", o->DisplayName(), t->targetClass);
        return false;
    }
    // Stores the id of what adapt returned, which need not be the object passed in, so the handle
    // refers to something the target type accepts.
    storage = adapted->id();
    return true;
}

}  // namespace detail
}  // namespace eng
