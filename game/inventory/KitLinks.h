#pragma once
// The links by field name that are left: the ray asks whatever behaviours a door or a bomb
// carries for their lock ("TypeOfSafe") and whether they went off ("exploded", "activated"),
// since any of several classes (and the kit's draggable door, not built) may carry them. Every
// other link between behaviours is a typed call. Each name read here is declared in LinkedFields
// with the classes known to carry it (a test checks them against the registry), and reading an
// undeclared name is an error in the log, not a silent miss.
#include <span>
#include <string_view>

#include "engine/core/Value.h"
#include "engine/scene/Component.h"

namespace kit {

struct LinkedField {
    std::string_view field;
    std::span<const std::string_view> carriers;   // registered classes that have the field
};
std::span<const LinkedField> LinkedFields();

// A declared field of `o` by name; false when `o` has no such field (the usual case: most
// behaviours on a door are not its lock).
bool Read(const eng::Object* o, std::string_view field, eng::Value& out);
bool ReadBool(const eng::Object* o, std::string_view field, bool fallback = false);

}  // namespace kit
