/*
 * Turns a list of levels into XML text and back, and moves that text to and from a file. Save goes
 * through ToText and writes nothing when that fails. Load reads the file and hands its text to
 * LoadFromText, which checks size, blankness, syntax, document type and root before it reads the
 * levels in document order. The first bad value ends the whole load, with the reason in the shared
 * error string. Floats are written and read without regard to the locale, so a decimal comma
 * setting cannot change the file.
 */
#include "game/menus/LevelContainer.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <fmt/format.h>

#include "engine/core/Files.h"

namespace {

// The view points into the given string and lives no longer than it does. Text made only of blanks
// gives an empty view, which the number readers refuse.
std::string_view Trimmed(const char* s) {
    std::string_view v(s);
    const char* ws = " \t\r\n";
    size_t b = v.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    return v.substr(b, v.find_last_not_of(ws) - b + 1);
}

bool ReadFloat(pugi::xml_node parent, const char* name, float& out, std::string& error, const std::string& where) {
    pugi::xml_node e = parent.child(name);
    if (!e) {
        error = fmt::format("{} has no <{}>", where, name);
        return false;
    }
    std::string_view v = Trimmed(e.child_value());
    auto r = std::from_chars(v.data(), v.data() + v.size(), out);
    // from_chars stops at the first character it cannot use, so the end pointer must be checked
    // too: "1.5abc" parses as 1.5 but stops at the "a" and is refused. It also accepts "inf" and
    // "nan", which is why isfinite is needed. `out` may already have been written when this fails.
    if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size() || !std::isfinite(out)) {
        error = fmt::format("{}: <{}> is not a finite number: \"{}\"", where, name, std::string(v.substr(0, 40)));
        return false;
    }
    return true;
}

bool ReadInt(pugi::xml_node parent, const char* name, int& out, std::string& error, const std::string& where) {
    pugi::xml_node e = parent.child(name);
    if (!e) {
        error = fmt::format("{} has no <{}>", where, name);
        return false;
    }
    std::string_view v = Trimmed(e.child_value());
    auto r = std::from_chars(v.data(), v.data() + v.size(), out);
    // "2.0" stops at the point and is refused, and 2147483648 fails as out of range rather than
    // wrapping.
    if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size()) {
        error = fmt::format("{}: <{}> is not a 32-bit integer: \"{}\"", where, name, std::string(v.substr(0, 40)));
        return false;
    }
    return true;
}

}  // namespace

// The longest shortest-form float, such as "-1.17549435e-38", fits easily in 32 characters.
// to_chars adds no terminating zero, so the string is cut at r.ptr.
std::string LevelFloatText(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string LevelContainer::ToText(std::string& error) const {
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    auto root = doc.append_child("LevelContainer");
    // An absent list writes no element and an empty one writes an empty element, so loading the
    // text restores the same difference.
    if (Levels) {
        auto levels = root.append_child("Levels");
        for (size_t i = 0; i < Levels->size(); ++i) {
            const Level& l = (*Levels)[i];
            const eng::Vec3& p = l.StartPosition;
            // ReadFloat refuses such numbers, so writing one would make a file that Load cannot
            // read back.
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
                error = fmt::format("level {}: the start position is not finite", i);
                return {};
            }
            auto level = levels.append_child("Level");
            auto start = level.append_child("StartPosition");
            start.append_child("x").text() = LevelFloatText(l.StartPosition.x).c_str();
            start.append_child("y").text() = LevelFloatText(l.StartPosition.y).c_str();
            start.append_child("z").text() = LevelFloatText(l.StartPosition.z).c_str();
            level.append_child("DifficultyFactor").text() = std::to_string(l.DifficultyFactor).c_str();
        }
    }
    // pugixml may deliver the output in several pieces, so each call appends.
    struct Out : pugi::xml_writer {
        std::string s;
        void write(const void* data, size_t size) override { s.append(static_cast<const char*>(data), size); }
    } out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.s;
}

bool LevelContainer::Save(const std::string& path, std::string& error) const {
    std::string text = ToText(error);
    // Even without levels a good text holds the XML declaration, so empty text can only mean that
    // ToText failed and has set the error.
    if (text.empty()) return false;
    if (!eng::Files::WriteAtomic(path, text)) {
        error = fmt::format("could not write {}", path);
        return false;
    }
    return true;
}

std::optional<LevelContainer> LevelContainer::Load(const std::string& path, std::string& error) {
    // The limit is one byte above the allowed size; a text of that length that gets through is
    // refused by the size check in LoadFromText.
    auto text = eng::Files::ReadText(path, kMaxBytes + 1);
    if (!text) {
        error = eng::Files::Exists(path) ? fmt::format("{}: cannot be read or larger than {} bytes", path, kMaxBytes)
                                         : fmt::format("{}: not found", path);
        return std::nullopt;
    }
    auto c = LoadFromText(*text, error);
    if (!c) error = fmt::format("{}: {}", path, error);
    return c;
}

std::optional<LevelContainer> LevelContainer::LoadFromText(const std::string& text, std::string& error) {
    if (text.size() > kMaxBytes) {
        error = fmt::format("larger than {} bytes", kMaxBytes);
        return std::nullopt;
    }
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        error = "empty";
        return std::nullopt;
    }
    pugi::xml_document doc;
    // Keep the document type in the tree so it can be refused rather than silently skipped.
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
    if (!root || std::string_view(root.name()) != "LevelContainer") {
        error = root ? fmt::format("the root element is <{}>, not <LevelContainer>", std::string(root.name()).substr(0, 40))
                     : std::string("no root element");
        return std::nullopt;
    }
    LevelContainer c;
    auto levels = root.child("Levels");
    // A document without the element is valid and leaves Levels absent. The emplace below makes
    // the list present even if no level follows.
    if (!levels) return c;
    c.Levels.emplace();
    for (auto e : levels.children("Level")) {
        // Checked before a level is added: exactly kMaxLevels are accepted and the next one
        // refuses the whole document.
        if (c.Levels->size() == kMaxLevels) {
            error = fmt::format("more than {} levels", kMaxLevels);
            return std::nullopt;
        }
        // The number of levels read so far is the zero-based index of this one, the same number
        // LevelList::At takes.
        const std::string where = fmt::format("level {}", c.Levels->size());
        Level l;
        auto start = e.child("StartPosition");
        if (!start) {
            error = where + " has no <StartPosition>";
            return std::nullopt;
        }
        if (!ReadFloat(start, "x", l.StartPosition.x, error, where) ||
            !ReadFloat(start, "y", l.StartPosition.y, error, where) ||
            !ReadFloat(start, "z", l.StartPosition.z, error, where) ||
            !ReadInt(e, "DifficultyFactor", l.DifficultyFactor, error, where))
            return std::nullopt;
        c.Levels->push_back(l);
    }
    return c;
}
