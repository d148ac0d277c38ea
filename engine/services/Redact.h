#pragma once
// Secrets (network ids, app signatures, analytics keys) in log lines: a short fingerprint that
// tells two values apart without giving either away. The rule: no secret reaches a log, a file
// or the screen in the clear.
#include <cstdint>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace eng {

inline std::string Redacted(std::string_view secret) {
    if (secret.empty()) return "(empty)";
    uint32_t h = 2166136261u;   // FNV-1a
    for (unsigned char c : secret) h = (h ^ c) * 16777619u;
    return fmt::format("#{:08x}", h);
}

}  // namespace eng
