/*
 * Writes values as text for people and names their kinds. ToString switches on kind and reads only
 * the member that kind uses, calling itself for the contents of lists and records, so nested
 * values print in the same form.
 */
#include "engine/core/Value.h"

#include <fmt/format.h>

namespace eng {

// Keeps six significant digits, so 1234567 prints as 1.23457e+06 and the text may not read back as
// the same float. Negative zero loses its sign.
static std::string Num(float f) {
    std::string s = fmt::format("{:.6g}", f);
    return s == "-0" ? "0" : s;
}

std::string Value::ToString() const {
    switch (kind) {
        case Kind::None: return "none";
        case Kind::Bool: return b ? "true" : "false";
        case Kind::Int: return std::to_string(i);
        case Kind::Float: return Num(f);
        case Kind::String: return "\"" + s + "\"";
        case Kind::Name: return s;
        case Kind::Vec2: return fmt::format("({}, {})", Num(v.x), Num(v.y));
        case Kind::Vec3: return fmt::format("({}, {}, {})", Num(v.x), Num(v.y), Num(v.z));
        case Kind::Vec4:
        case Kind::Color: return fmt::format("({}, {}, {}, {})", Num(v.x), Num(v.y), Num(v.z), Num(v.w));
        case Kind::Quat: return fmt::format("({}, {}, {}, {})", Num(q.x), Num(q.y), Num(q.z), Num(q.w));
        case Kind::Object: {
            // The id is resolved at the time of printing, so a handle whose object is gone prints
            // like an empty value.
            Object* o = AsObject();
            return o ? o->DisplayName() : "none";
        }
        case Kind::List: {
            std::string out = "[";
            for (size_t k = 0; k < list.size(); ++k) out += (k ? ", " : "") + list[k].ToString();
            return out + "]";
        }
        case Kind::Record: {
            std::string out = "{";
            for (size_t k = 0; k < fields.size(); ++k)
                out += (k ? ", " : "") + fields[k].first + ": " + fields[k].second.ToString();
            return out + "}";
        }
    }
    // Reached only if kind holds a number outside the enumeration.
    return "?";
}

const char* Value::KindName(Kind k) {
    switch (k) {
        case Kind::None: return "none";
        case Kind::Bool: return "bool";
        case Kind::Int: return "int";
        case Kind::Float: return "float";
        case Kind::String: return "string";
        case Kind::Name: return "name";
        case Kind::Vec2: return "Vec2";
        case Kind::Vec3: return "Vec3";
        case Kind::Vec4: return "Vec4";
        case Kind::Quat: return "Quat";
        case Kind::Color: return "Color";
        case Kind::Object: return "object";
        case Kind::List: return "list";
        case Kind::Record: return "record";
    }
    return "?";
}

}  // namespace eng
