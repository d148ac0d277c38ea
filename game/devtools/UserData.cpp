/*
 * Turns the save record into XML text and back. FromXml checks from the outside in: size, syntax,
 * document type, root, user element, then the three numbers and the name. The first failure fills
 * the error and returns nothing, so a caller never receives a half-read record. ToXml writes the
 * same elements that FromXml demands, so a field added to one must be added to the other.
 */
#include "game/devtools/UserData.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <fmt/format.h>

#include "game/menus/LevelContainer.h"

namespace {
// Succeeds only if the whole text of the child, less surrounding blanks, is one finite number.
// `out` may already have changed on failure: "inf" parses and is refused afterwards, so the caller
// must drop the value.
bool ReadFloat(pugi::xml_node parent, const char* name, float& out, std::string& error) {
    pugi::xml_node e = parent.child(name);
    if (!e) {
        error = fmt::format("_iUser has no <{}>", name);
        return false;
    }
    std::string_view v(e.child_value());
    while (!v.empty() && (v.front() == ' ' || v.front() == '\n' || v.front() == '\t' || v.front() == '\r')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\n' || v.back() == '\t' || v.back() == '\r')) v.remove_suffix(1);
    // from_chars ignores the locale and stops at the first character it cannot use, hence the
    // check that it reached the end: "2.5" passes, while "2.5m" stops at the m and is refused.
    auto r = std::from_chars(v.data(), v.data() + v.size(), out);
    if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size() || !std::isfinite(out)) {
        error = fmt::format("<{}> is not a finite number: \"{}\"", name, std::string(v.substr(0, 40)));
        return false;
    }
    return true;
}
}  // namespace

std::string UserData::ToXml() const {
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    auto user = doc.append_child("UserData").append_child("_iUser");
    user.append_child("x").text() = LevelFloatText(_iUser.x).c_str();
    user.append_child("y").text() = LevelFloatText(_iUser.y).c_str();
    user.append_child("z").text() = LevelFloatText(_iUser.z).c_str();
    user.append_child("name").text() = _iUser.name.c_str();
    // pugixml may hand over the document in several pieces, so write appends and must not replace.
    struct Out : pugi::xml_writer {
        std::string s;
        void write(const void* data, size_t size) override { s.append(static_cast<const char*>(data), size); }
    } out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.s;
}

std::optional<UserData> UserData::FromXml(const std::string& text, std::string& error) {
    if (text.size() > kMaxBytes) {
        error = fmt::format("larger than {} bytes", kMaxBytes);
        return std::nullopt;
    }
    pugi::xml_document doc;
    // The default flags skip a document type declaration silently; parse_doctype keeps it as a
    // node, which the loop below needs in order to refuse it.
    auto res = doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_doctype);
    if (!res) {
        error = fmt::format("XML error at offset {}: {}", res.offset, res.description());
        return std::nullopt;
    }
    for (auto n : doc.children())
        if (n.type() == pugi::node_doctype) {
            error = "a document type declaration is not allowed";
            return std::nullopt;
        }
    auto root = doc.document_element();
    if (std::string_view(root.name()) != "UserData") {
        error = fmt::format("the root element is <{}>, not <UserData>", std::string(root.name()).substr(0, 40));
        return std::nullopt;
    }
    auto user = root.child("_iUser");
    if (!user) {
        error = "no <_iUser>";
        return std::nullopt;
    }
    UserData d;
    // The chain stops at the first bad number, so the error speaks of that one.
    if (!ReadFloat(user, "x", d._iUser.x, error) || !ReadFloat(user, "y", d._iUser.y, error) ||
        !ReadFloat(user, "z", d._iUser.z, error))
        return std::nullopt;
    auto name = user.child("name");
    if (!name) {
        error = "_iUser has no <name>";
        return std::nullopt;
    }
    // An empty <name> is accepted and gives an empty name; only a missing element is refused.
    d._iUser.name = name.child_value();
    // Counts UTF-8 bytes, so a name with accented letters reaches the limit in fewer characters.
    if (d._iUser.name.size() > kMaxName) {
        error = fmt::format("the name is longer than {} bytes", kMaxName);
        return std::nullopt;
    }
    return d;
}
