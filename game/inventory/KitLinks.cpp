/*
 * Reads a behaviour's field by name through its class's reflection data. Read checks the name
 * against kFields before it looks at the class, and ReadBool builds on Read.
 */
#include "game/inventory/KitLinks.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

using namespace eng;

namespace kit {
namespace {
constexpr std::string_view kLocks[] = {"NVX_NormalDoor", "NVX_Drawer"};
constexpr std::string_view kExploded[] = {"NVX_ExplodingBarrel"};
constexpr std::string_view kActivated[] = {"NVX_ClockBomb"};
// The spans point into the arrays above, which last as long as the program, so LinkedFields can
// hand them out freely.
constexpr LinkedField kFields[] = {{"TypeOfSafe", kLocks}, {"exploded", kExploded}, {"activated", kActivated}};

bool Declared(std::string_view field) {
    for (const LinkedField& f : kFields)
        if (f.field == field) return true;
    Log::Error("kit link: the field name \"{}\" is not declared in LinkedFields", field);
    return false;
}
}  // namespace

std::span<const LinkedField> LinkedFields() { return kFields; }

bool Read(const Object* o, std::string_view field, Value& out) {
    if (!o || !Declared(field)) return false;
    const FieldInfo* f = o->GetClass().FindField(field);
    if (!f) return false;
    out = f->type->get(f->Ptr(const_cast<Object*>(o)));
    return true;
}

bool ReadBool(const Object* o, std::string_view field, bool fallback) {
    Value v;
    // A field of another kind gives the fallback too: an int 1 does not count as true.
    return Read(o, field, v) && v.kind == Value::Kind::Bool ? v.b : fallback;
}

}  // namespace kit
