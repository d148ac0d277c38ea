#pragma once
// Shared by the fuzz targets: a broken invariant aborts with a line saying which, so a finding
// reads at a glance.
#include <cstdio>
#include <cstdlib>
#include <string>

#define FUZZ_CHECK(cond)                                                          \
    do {                                                                          \
        if (!(cond)) {                                                            \
            std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                         \
        }                                                                         \
    } while (0)

namespace fuzz {
inline std::string Text(const unsigned char* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }
// Errors from the content parsers read "FILE:LINE: message" or "FILE: message".
inline bool NamesFile(const std::string& error, const std::string& file) { return error.rfind(file + ":", 0) == 0; }
}  // namespace fuzz
