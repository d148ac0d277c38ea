#include "engine/core/Prefs.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace eng {
namespace {
struct PrefsState {
    std::map<std::string, Prefs::Entry> entries;
    std::string path;
    bool dirty = false;
};
PrefsState& S() {
    static PrefsState s;
    return s;
}

bool ParseInt(const char* s, int32_t& out) {
    std::string_view v(s);
    auto r = std::from_chars(v.data(), v.data() + v.size(), out);
    return r.ec == std::errc() && r.ptr == v.data() + v.size() && !v.empty();
}
bool ParseFloat(const char* s, float& out) {
    std::string_view v(s);
    if (v.empty()) return false;
    auto r = std::from_chars(v.data(), v.data() + v.size(), out);
    return r.ec == std::errc() && r.ptr == v.data() + v.size();
}
}  // namespace

int32_t Prefs::GetInt(const std::string& key, int32_t fallback) {
    auto it = S().entries.find(key);
    if (it == S().entries.end()) return fallback;
    if (auto* i = std::get_if<int32_t>(&it->second)) return *i;
    return fallback;
}

float Prefs::GetFloat(const std::string& key, float fallback) {
    auto it = S().entries.find(key);
    if (it == S().entries.end()) return fallback;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return fallback;
}

std::string Prefs::GetString(const std::string& key, const std::string& fallback) {
    auto it = S().entries.find(key);
    if (it == S().entries.end()) return fallback;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

static void Put(const std::string& key, Prefs::Entry e) {
    auto& s = S();
    auto it = s.entries.find(key);
    if (it != s.entries.end() && it->second == e) return;
    s.entries[key] = std::move(e);
    s.dirty = true;
}

void Prefs::SetInt(const std::string& key, int32_t v) { Put(key, v); }
void Prefs::SetFloat(const std::string& key, float v) { Put(key, v); }
void Prefs::SetString(const std::string& key, const std::string& v) { Put(key, v); }
bool Prefs::HasKey(const std::string& key) { return S().entries.count(key) != 0; }
void Prefs::DeleteKey(const std::string& key) {
    if (S().entries.erase(key)) S().dirty = true;
}
void Prefs::DeleteAll() {
    if (!S().entries.empty()) S().dirty = true;
    S().entries.clear();
}
const std::map<std::string, Prefs::Entry>& Prefs::All() { return S().entries; }
bool Prefs::Dirty() { return S().dirty; }
std::string Prefs::Path() { return S().path; }
void Prefs::Reset() { S() = PrefsState{}; }

bool Prefs::Parse(const std::string& xml, std::map<std::string, Entry>& out, std::string& error) {
    pugi::xml_document doc;
    auto res = doc.load_buffer(xml.data(), xml.size());
    if (!res) {
        error = fmt::format("XML error at offset {}: {}", res.offset, res.description());
        return false;
    }
    auto root = doc.child("prefs");
    if (!root) {
        error = "missing <prefs> root";
        return false;
    }
    for (auto e : root.children()) {
        if (e.type() != pugi::node_element) continue;
        std::string kind = e.name();
        auto keyAttr = e.attribute("key");
        if (!keyAttr) {
            error = fmt::format("<{}> without a key", kind);
            return false;
        }
        std::string key = keyAttr.value();
        const char* value = e.attribute("value").value();
        if (kind == "int") {
            int32_t v;
            if (!ParseInt(value, v)) {
                error = fmt::format("bad int for key \"{}\"", key);
                return false;
            }
            out[key] = v;
        } else if (kind == "float") {
            float v;
            if (!ParseFloat(value, v)) {
                error = fmt::format("bad float for key \"{}\"", key);
                return false;
            }
            out[key] = v;
        } else if (kind == "string") {
            out[key] = std::string(e.attribute("value") ? value : e.text().get());
        } else {
            error = fmt::format("unknown entry <{}>", kind);
            return false;
        }
    }
    return true;
}

std::string Prefs::Serialize(const std::map<std::string, Entry>& entries) {
    pugi::xml_document doc;
    auto root = doc.append_child("prefs");
    for (auto& [key, v] : entries) {
        pugi::xml_node e;
        if (auto* i = std::get_if<int32_t>(&v)) {
            e = root.append_child("int");
            e.append_attribute("key") = key.c_str();
            e.append_attribute("value") = std::to_string(*i).c_str();
        } else if (auto* f = std::get_if<float>(&v)) {
            e = root.append_child("float");
            e.append_attribute("key") = key.c_str();
            char buf[64];
            auto r = std::to_chars(buf, buf + sizeof buf, *f);  // shortest round-trip form
            *r.ptr = 0;
            e.append_attribute("value") = buf;
        } else {
            e = root.append_child("string");
            e.append_attribute("key") = key.c_str();
            e.append_attribute("value") = std::get<std::string>(v).c_str();
        }
    }
    std::ostringstream ss;
    doc.save(ss, "  ");
    return ss.str();
}

bool Prefs::Load(const std::string& path) {
    auto& s = S();
    s.entries.clear();
    s.path = path;
    s.dirty = false;
    if (!Files::Exists(path)) return true;
    auto text = Files::ReadText(path, 16u << 20);
    std::string error = "cannot read the file";
    std::map<std::string, Entry> parsed;
    if (text && Parse(*text, parsed, error)) {
        s.entries = std::move(parsed);
        return true;
    }
    // Keep the unreadable file for the player (or us) to look at; never overwrite it.
    std::string backup = path + ".corrupt";
    for (int i = 1; Files::Exists(backup); ++i) backup = fmt::format("{}.corrupt{}", path, i);
    std::rename(path.c_str(), backup.c_str());
    Log::Error("Preferences file {} is unreadable ({}); kept as {}, starting with empty preferences", path, error, backup);
    return false;
}

bool Prefs::LoadDefault() { return Load(Files::PersistentDataDir() + "/prefs.xml"); }

bool Prefs::Save() {
    auto& s = S();
    if (s.path.empty()) {
        s.dirty = false;
        return true;   // not bound to a file (tests)
    }
    bool ok = Files::WriteAtomic(s.path, Serialize(s.entries));
    if (ok) s.dirty = false;
    return ok;
}

}  // namespace eng
