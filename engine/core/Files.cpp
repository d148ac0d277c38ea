#include "engine/core/Files.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <fcntl.h>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace eng {
namespace {
std::string& ContentDirRef() {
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

bool Files::WriteAtomic(const std::string& path, const std::string& data) {
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        Log::Error("Cannot write {}", tmp);
        return false;
    }
    size_t off = 0;
    while (off < data.size()) {
        ssize_t n = ::write(fd, data.data() + off, data.size() - off);
        if (n <= 0) {
            ::close(fd);
            ::unlink(tmp.c_str());
            Log::Error("Cannot write {}", tmp);
            return false;
        }
        off += size_t(n);
    }
    ::fsync(fd);
    ::close(fd);
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        Log::Error("Cannot replace {}", path);
        return false;
    }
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
    return name.find("..") == std::string::npos;
}

bool Files::IsSafeContentName(const std::string& name) {
    if (name.empty() || name.size() > 200 || name.front() == '/' || name.back() == '/') return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (!IsSafeName(name.substr(start, end - start))) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace eng
