/*
 * Keeps the preferences in memory in one process-wide state and carries them to and from an XML
 * file. Load replaces the whole state and binds it to a path; setters and deletes only change
 * memory and mark it dirty. Save then locks the folder, reads the file again, lays the keys
 * changed here over it, checks that the result parses back to the same values and only then
 * writes. A failed save leaves the changes pending and holds back SaveIfDirty until the store
 * changes or a direct Save succeeds.
 */
#include "engine/core/Prefs.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <set>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace eng {
namespace {
struct PrefsState {
    std::map<std::string, Prefs::Entry> entries;
    std::string path;
    bool dirty = false;
    // Keys set or deleted since the last save (all of them after DeleteAll): what this copy
    // writes over whatever another copy of the game saved meanwhile.
    std::set<std::string> changed;
    bool cleared = false;
    bool held = false;           // the last save failed or was refused: wait for a change or Save()
    std::string lastProblem;     // logged once, not every frame
};

constexpr size_t kMaxFileBytes = size_t(16) << 20;   // what Load reads back

// Serializes the saves of every process on one data folder (a lock on the folder itself, held
// for the read-merge-write of one save).
class FolderLock {
public:
    explicit FolderLock(const std::string& file) {
        std::string dir = std::filesystem::path(file).parent_path().string();
        fd_ = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // A signal can interrupt the wait for the lock, so that one error is retried; other errors
        // end the loop.
        if (fd_ >= 0) while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {}
    }
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);   // closing releases the lock
    }
    FolderLock(const FolderLock&) = delete;

private:
    int fd_ = -1;
};

// Save uses this to compare the merged store with its parsed-back text. Both maps are sorted by
// key and equal in size, so walking them in step pairs up the entries. NaN never equals itself, so
// without the float case a stored NaN would make each save look altered and be refused.
bool SameEntries(const std::map<std::string, Prefs::Entry>& a, const std::map<std::string, Prefs::Entry>& b) {
    if (a.size() != b.size()) return false;
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
        if (ia->first != ib->first || ia->second.index() != ib->second.index()) return false;
        auto* fa = std::get_if<float>(&ia->second);
        auto* fb = std::get_if<float>(&ib->second);
        if (fa ? !(*fa == *fb || (std::isnan(*fa) && std::isnan(*fb))) : ia->second != ib->second) return false;
    }
    return true;
}

PrefsState& S();

// Leaves dirty and changed alone, so the unsaved work stays pending for a later attempt. Setting
// held keeps SaveIfDirty from repeating the same failing save each frame.
void Report(const std::string& problem) {
    auto& s = S();
    s.held = true;
    if (problem != s.lastProblem) Log::Error("{}", problem);
    s.lastProblem = problem;
}
PrefsState& S() {
    static PrefsState s;
    return s;
}

bool ParseInt(const char* s, int32_t& out) {
    std::string_view v(s);
    auto r = std::from_chars(v.data(), v.data() + v.size(), out);
    // The whole text must be used up: "12x" stops at the x and fails, and "2147483648" fails as
    // out of range for 32 bits.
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
    // Types are not converted: a key stored as a float gives the fallback here, just as an int
    // does in GetFloat.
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
    // Writing the value already stored must not cause a save. Variant equality also compares the
    // type held, so SetFloat(key, 1) over an int 1 does count as a change.
    if (it != s.entries.end() && it->second == e) return;
    s.entries[key] = std::move(e);
    s.changed.insert(key);
    s.dirty = true;
    s.held = false;
}

void Prefs::SetInt(const std::string& key, int32_t v) { Put(key, v); }
void Prefs::SetFloat(const std::string& key, float v) { Put(key, v); }
void Prefs::SetString(const std::string& key, const std::string& v) { Put(key, v); }
bool Prefs::HasKey(const std::string& key) { return S().entries.count(key) != 0; }
void Prefs::DeleteKey(const std::string& key) {
    auto& s = S();
    if (!s.entries.erase(key)) return;
    // The key is now in changed but not in entries, which is how Save recognises a deletion to
    // repeat on the file's copy.
    s.changed.insert(key);
    s.dirty = true;
    s.held = false;
}
void Prefs::DeleteAll() {
    auto& s = S();
    if (s.entries.empty()) return;
    s.entries.clear();
    s.changed.clear();
    // Replaces the per-key list: the next save skips the merge and writes only what this copy
    // holds, so keys on disk vanish too. Keys set after this point are still written, as they are
    // in entries.
    s.cleared = true;
    s.dirty = true;
    s.held = false;
}
const std::map<std::string, Prefs::Entry>& Prefs::All() { return S().entries; }
bool Prefs::Dirty() { return S().dirty; }
void Prefs::SaveIfDirty() {
    if (S().dirty && !S().held) Save();
}
std::string Prefs::Path() { return S().path; }
void Prefs::Reset() { S() = PrefsState{}; }

// One bad entry rejects the whole text. By then out may already hold the entries before it, so
// callers use out only after true. When a key appears twice, the later entry wins, whatever its
// type.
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
            // A string without a value attribute takes the element's text instead. Ints and floats
            // have no such fallback: their missing value reads as empty text and fails to parse.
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
    // Anything unsaved from an earlier binding is dropped here. The path is set before the file is
    // looked at, so even after a failed load the next save has a target.
    s = PrefsState{};
    s.path = path;
    // A missing file is a normal first start, not a failure.
    if (!Files::Exists(path)) return true;
    auto text = Files::ReadText(path, kMaxFileBytes);
    std::string error = "cannot read the file";
    std::map<std::string, Entry> parsed;
    if (text && Parse(*text, parsed, error)) {
        s.entries = std::move(parsed);
        return true;
    }
    // Keep the unreadable file for the player (or us) to look at; never overwrite it.
    std::string backup = path + ".corrupt";
    // Takes the first free name, .corrupt, then .corrupt1, .corrupt2 and so on, so earlier backups
    // survive.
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
    // Must be held from before the read to after the write; otherwise another process could save
    // in between and have its keys overwritten.
    FolderLock lock(s.path);
    // Another copy of the game may have saved since: its keys stay, ours win where we changed them.
    std::map<std::string, Entry> merged;
    std::string ignored;
    auto disk = Files::Exists(s.path) ? Files::ReadText(s.path, kMaxFileBytes) : std::nullopt;
    // Without a usable disk copy, or after DeleteAll, the entries in memory are the whole result,
    // which also discards whatever a failed Parse left in merged. Otherwise the disk copy is the
    // base: with a=1, b=2, c=3 on disk, a set to 5 here and b deleted here, the result is a=5,
    // c=3.
    if (s.cleared || !disk || !Parse(*disk, merged, ignored)) merged = s.entries;
    else
        for (const std::string& key : s.changed) {
            auto it = s.entries.find(key);
            if (it == s.entries.end()) merged.erase(key);
            else merged[key] = it->second;
        }
    // Never write what the next start would refuse to read: that would lose every key.
    std::string text = Serialize(merged);
    if (text.size() > kMaxFileBytes) {
        Report(fmt::format("Preferences not saved: the store would be {:.1f} MiB, over the {} MiB the game reads back; "
                           "{} keeps the last saved values",
                           double(text.size()) / double(1 << 20), kMaxFileBytes >> 20, s.path));
        return false;
    }
    std::map<std::string, Entry> back;
    // Catches values the format cannot carry. For example, Serialize passes C strings, so text
    // with a zero character inside is cut there and comes back shorter.
    if (!Parse(text, back, ignored) || !SameEntries(back, merged)) {
        Report(fmt::format("Preferences not saved: a value would not read back ({}); {} keeps the last saved values",
                           ignored.empty() ? "it changes in the file" : ignored, s.path));
        return false;
    }
    std::string why;
    if (!Files::WriteAtomic(s.path, text, &why)) {
        Report(fmt::format("Preferences not saved: {}; {} keeps the last saved values", why, s.path));
        return false;
    }
    if (!s.lastProblem.empty()) Log::Info("Preferences saved to {} again", s.path);
    // Memory takes over the merged result, so keys saved by another copy become visible to the
    // getters. The pending marks are cleared only now, after the write succeeded, so that an
    // earlier failure loses no change.
    s.entries = std::move(merged);
    s.changed.clear();
    s.cleared = false;
    s.dirty = false;
    s.held = false;
    s.lastProblem.clear();
    return true;
}

std::string Prefs::LastProblem() { return S().lastProblem; }

}  // namespace eng
