// The preferences file is read at every start: any bytes must parse or fail cleanly, and
// whatever parses must be written back and read again unchanged.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <variant>

#include "engine/core/Prefs.h"

namespace {
bool Same(const eng::Prefs::Entry& a, const eng::Prefs::Entry& b) {
    if (a.index() != b.index()) return false;
    if (auto* fa = std::get_if<float>(&a)) {
        float fb = std::get<float>(b);
        return (std::isnan(*fa) && std::isnan(fb)) || *fa == fb;
    }
    return a == b;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::map<std::string, eng::Prefs::Entry> entries;
    std::string error;
    if (!eng::Prefs::Parse(std::string(reinterpret_cast<const char*>(data), size), entries, error)) {
        if (error.empty()) std::abort();   // a refusal always says why
        return 0;
    }
    std::map<std::string, eng::Prefs::Entry> again;
    if (!eng::Prefs::Parse(eng::Prefs::Serialize(entries), again, error)) std::abort();
    if (again.size() != entries.size()) std::abort();
    for (auto& [key, value] : entries) {
        auto it = again.find(key);
        if (it == again.end() || !Same(value, it->second)) std::abort();
    }
    return 0;
}
