#pragma once
// Files and folders: the content folder shipped with the build and the persistent data folder.
#include <optional>
#include <string>

namespace eng {

class Files {
public:
    static std::string ContentDir();                    // content/ of the build
    static void SetContentDir(const std::string& dir);
    static std::string PersistentDataDir();             // created on first use
    static void SetPersistentDataDir(const std::string& dir);
    static std::string DefaultPersistentDataDir();      // $XDG_DATA_HOME/clownhouse or ~/.local/share/clownhouse

    static std::optional<std::string> ReadText(const std::string& path, size_t maxBytes = 64u << 20);
    // Temporary file of this writer's own, flush, rename: a reader never sees half a file and two
    // writers never share a temporary. With `error` the reason (the system's) goes there instead
    // of the log.
    static bool WriteAtomic(const std::string& path, const std::string& data, std::string* error = nullptr);
    // Claims the persistent data folder for this process for as long as it runs (a lock file in
    // it). False when another process holds it; `holder` then says which.
    static bool ClaimDataFolder(std::string& holder);
    static bool Exists(const std::string& path);
    static bool MakeDirs(const std::string& dir);
    // A plain file name without separators or "..", so a name read from outside cannot leave its folder.
    static bool IsSafeName(const std::string& name);
    // Plain names joined by '/', for assets kept in subfolders ("ui/crosshair").
    static bool IsSafeContentName(const std::string& name);
    // Named content files are read by ContentReader::ReadContent.
};

}  // namespace eng
