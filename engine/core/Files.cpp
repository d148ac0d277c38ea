/*
 * Resolves the content and data folders and does the file work under them: bounded reads, writes
 * that replace a file in one step, and a lock on the data folder. Both folder paths are kept in
 * function-local statics, filled on first use unless a setter ran earlier. The lock file goes in
 * whichever data folder is set at that moment, so a different folder has to be chosen before
 * claiming it. Filesystem failures come back as false, an empty optional or a message, not as
 * filesystem exceptions.
 */
#include "engine/core/Files.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace eng {
namespace {
std::string& ContentDirRef() {
    // The initializer runs once, on the first call; later changes to the environment variable have
    // no effect.
    static std::string d = [] {
        if (const char* e = std::getenv("CLOWNHOUSE_CONTENT")) return std::string(e);
        return std::string(CLOWNHOUSE_CONTENT_DIR);
    }();
    return d;
}
std::string& DataDirRef() {
    static std::string d;
    return d;
}
}  // namespace

std::string Files::ContentDir() { return ContentDirRef(); }
void Files::SetContentDir(const std::string& dir) { ContentDirRef() = dir; }

std::string Files::DefaultPersistentDataDir() {
    // An empty variable counts as unset, or the folder would end up directly under the root.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/clownhouse";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/clownhouse";
    return "./clownhouse-data";
}

std::string Files::PersistentDataDir() {
    auto& d = DataDirRef();
    if (d.empty()) d = DefaultPersistentDataDir();
    MakeDirs(d);
    return d;
}

void Files::SetPersistentDataDir(const std::string& dir) {
    DataDirRef() = dir;
    MakeDirs(dir);
}

// A missing file, a folder and a file over the cap all give an empty optional; the size is checked
// before anything is read into memory.
std::optional<std::string> Files::ReadText(const std::string& path, size_t maxBytes) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    auto size = fs::file_size(path, ec);
    if (ec || size > maxBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool Files::WriteAtomic(const std::string& path, const std::string& data, std::string* error) {
    const std::string tmp = fmt::format("{}.tmp.{}", path, ::getpid());
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        else Log::Error("{}", why);
        return false;
    };
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(fmt::format("Cannot write {}: {}", tmp, std::strerror(errno)));
    size_t off = 0;
    while (off < data.size()) {
        ssize_t n = ::write(fd, data.data() + off, data.size() - off);
        // A signal can interrupt a write before any byte is taken, so it is simply tried again. A
        // short write moves `off` on and the loop sends the rest.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The reason is taken before close and unlink, which may change errno.
            std::string why = n < 0 ? std::strerror(errno) : "nothing written";
            ::close(fd);
            ::unlink(tmp.c_str());
            return fail(fmt::format("Cannot write {}: {}", tmp, why));
        }
        off += size_t(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        std::string why = std::strerror(errno);
        ::unlink(tmp.c_str());
        return fail(fmt::format("Cannot write {}: {}", tmp, why));
    }
    // Reached only once the data is flushed and the descriptor closed, so until this succeeds
    // `path` keeps its old content. The temporary sits beside `path`, as rename cannot cross
    // filesystems.
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::string why = std::strerror(errno);
        ::unlink(tmp.c_str());
        return fail(fmt::format("Cannot replace {}: {}", path, why));
    }
    return true;
}

bool Files::ClaimDataFolder(std::string& holder) {
    static int fd = -1;
    if (fd >= 0) return true;
    const std::string path = PersistentDataDir() + "/clownhouse.lock";
    int f = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (f < 0) {
        holder = fmt::format("cannot open {}: {}", path, std::strerror(errno));
        return true;   // an unwritable folder is reported where it is written; it does not mean a second copy
    }
    if (::flock(f, LOCK_EX | LOCK_NB) != 0) {
        char buf[32] = {};
        ssize_t n = ::pread(f, buf, sizeof buf - 1, 0);
        holder = n > 0 ? fmt::format("process {}", std::string(buf, size_t(n))) : std::string("another process");
        ::close(f);
        return false;
    }
    std::string pid = std::to_string(::getpid());
    // Truncating first drops a longer old pid: 678 written over 12345 would read 67845. A failure
    // here costs only the pid in the message, not the lock.
    if (::ftruncate(f, 0) == 0 && ::pwrite(f, pid.data(), pid.size(), 0) < 0) {}
    fd = f;   // held until the process ends
    return true;
}

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::MakeDirs(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    return !ec;
}

bool Files::IsSafeName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    // Refuses two dots anywhere, so "a..b" fails too.
    return name.find("..") == std::string::npos;
}

bool Files::IsSafeContentName(const std::string& name) {
    if (name.empty() || name.size() > 200 || name.front() == '/' || name.back() == '/') return false;
    size_t start = 0;
    // "ui/crosshair" is checked as "ui", then "crosshair"; `start` becomes 13, past the size of
    // 12, and the loop ends. "a//b" fails on its empty middle piece.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (!IsSafeName(name.substr(start, end - start))) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace eng
