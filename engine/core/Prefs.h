#pragma once
// The preferences store: 32-bit ints, floats and strings by case-sensitive key, kept as an
// XML map in the persistent data folder.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace eng {

class Prefs {
public:
    using Entry = std::variant<int32_t, float, std::string>;

    static int32_t GetInt(const std::string& key, int32_t fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0.0f);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static void SetInt(const std::string& key, int32_t v);
    static void SetFloat(const std::string& key, float v);
    static void SetString(const std::string& key, const std::string& v);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static const std::map<std::string, Entry>& All();

    // Reads the store from `path`; a file that cannot be read is moved aside as a backup, the
    // problem is logged and the store starts empty. Returns false in that case.
    static bool Load(const std::string& path);
    static bool LoadDefault();                 // prefs.xml in the persistent data folder
    // Writes now, merged over what another copy of the game saved meanwhile (the keys changed
    // here win). A store the reader would not read back (over 16 MiB, or a value that changes in
    // the file) is refused; on any failure the last saved file stays, the reason is logged once
    // and LastProblem() keeps it. False then.
    static bool Save();
    // Once a frame: saves when changed; after a failure, only once the store changes again.
    static void SaveIfDirty();
    static std::string LastProblem();          // empty after a good save
    static bool Dirty();
    static std::string Path();
    static void Reset();                       // empty, unbound (tests)

    // Parsing alone, for the loader and its fuzz target.
    static bool Parse(const std::string& xml, std::map<std::string, Entry>& out, std::string& error);
    static std::string Serialize(const std::map<std::string, Entry>& entries);
};

}  // namespace eng
