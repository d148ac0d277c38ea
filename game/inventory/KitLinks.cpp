#include "game/inventory/KitLinks.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Engine.h"

using namespace eng;

namespace kit {
namespace {

// Storage and type of a field path, or false.
bool Resolve(const Object* o, std::string_view path, void*& storage, const TypeInfo*& type) {
    if (!o) return false;
    size_t dot = path.find('.');
    const FieldInfo* f = o->GetClass().FindField(path.substr(0, dot));
    if (!f) return false;
    storage = f->Ptr(const_cast<Object*>(o));
    type = f->type;
    while (dot != std::string_view::npos) {
        path = path.substr(dot + 1);
        dot = path.find('.');
        if (type->kind != TypeKind::Record) return false;
        const FieldInfo* sub = type->record->Find(path.substr(0, dot));
        if (!sub) return false;
        storage = sub->Ptr(storage);
        type = sub->type;
    }
    return true;
}

Component* FindIn(const GameObject* g, std::string_view className) {
    if (!g || g->IsDestroyed()) return nullptr;
    if (Component* c = g->GetComponent(className)) return c;
    for (GameObject* ch : g->transform().children())
        if (Component* c = FindIn(ch, className)) return c;
    return nullptr;
}

}  // namespace

Component* FindInTree(const GameObject* root, std::string_view className) { return FindIn(root, className); }

Component* FindInScene(std::string_view className) {
    Engine* e = Engine::CurrentOrNull();
    const ClassInfo* cls = Registry::Find(className);
    return e && cls ? e->scene().FindObjectOfType(*cls) : nullptr;
}

bool SetEnabled(const GameObject* root, std::string_view className, bool on) {
    Component* c = FindIn(root, className);
    if (c) c->SetEnabled(on);
    return c != nullptr;
}

bool Read(const Object* o, std::string_view path, Value& out) {
    void* storage;
    const TypeInfo* type;
    if (!Resolve(o, path, storage, type)) return false;
    out = type->get(storage);
    return true;
}

bool Write(Object* o, std::string_view path, const Value& v) {
    void* storage;
    const TypeInfo* type;
    if (!Resolve(o, path, storage, type)) return false;
    std::string error;
    if (type->set(storage, v, error)) return true;
    Log::Warning("{}.{}: {}", o->GetClass().name, path, error);
    return false;
}

bool ReadBool(const Object* o, std::string_view path, bool fallback) {
    Value v;
    return Read(o, path, v) && v.kind == Value::Kind::Bool ? v.b : fallback;
}

int ReadInt(const Object* o, std::string_view path, int fallback) {
    Value v;
    if (!Read(o, path, v) || !v.IsNumber()) return fallback;
    return v.kind == Value::Kind::Int ? v.i : int(v.f);
}

float ReadFloat(const Object* o, std::string_view path, float fallback) {
    Value v;
    return Read(o, path, v) && v.IsNumber() ? v.AsFloat() : fallback;
}

Object* ReadObject(const Object* o, std::string_view path) {
    Value v;
    return Read(o, path, v) && v.kind == Value::Kind::Object ? v.AsObject() : nullptr;
}

bool Call(Object* o, std::string_view op, const Value& arg) {
    if (!o) return false;
    const OpInfo* info = o->GetClass().FindOp(op);
    if (!info) return false;
    std::string error;
    if (info->Call(o, arg, error)) return true;
    Log::Warning("{}.{}: {}", o->GetClass().name, op, error);
    return false;
}

}  // namespace kit
