#pragma once
// Test helpers: a private folder that is removed afterwards, and a content folder swap that is
// undone when the test ends.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Files.h"

namespace testutil {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "clownhouse-test-XXXXXX").string();
        if (char* p = ::mkdtemp(pattern.data())) path_ = p;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& rel) const { return path_ + "/" + rel; }

    void Write(const std::string& rel, const std::string& text) const {
        std::filesystem::path p = std::filesystem::path(path_) / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    std::string Read(const std::string& rel) const {
        std::ifstream in(std::filesystem::path(path_) / rel, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool Has(const std::string& rel) const { return std::filesystem::exists(std::filesystem::path(path_) / rel); }

private:
    std::string path_;
};

// Points the engine's content folder at a temporary one for the lifetime of the object.
class ContentDirSwap {
public:
    explicit ContentDirSwap(const std::string& dir) : old_(eng::Files::ContentDir()) { eng::Files::SetContentDir(dir); }
    ~ContentDirSwap() { eng::Files::SetContentDir(old_); }

private:
    std::string old_;
};

}  // namespace testutil
