// The content reader under every YAML format: any text gives one document within the budgets
// or an error naming the file. An alias that slipped through would show here as a walk deeper
// than the depth budget (a cycle) or longer than the value budget (a fan-out).
#include <cstdint>

#include "engine/core/ContentReader.h"
#include "fuzz/FuzzCheck.h"

namespace {
size_t Walk(const YAML::Node& n, int depth) {
    FUZZ_CHECK(depth <= eng::ContentBudget{}.maxDepth + 1);
    size_t count = 1;
    if (n.IsSequence())
        for (auto e : n) count += Walk(e, depth + 1);
    if (n.IsMap())
        for (auto kv : n) count += Walk(kv.first, depth + 1) + Walk(kv.second, depth + 1);
    return count;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::ContentReader r("fuzz.yaml");
    std::string error;
    size_t values = 0;
    bool ok = r.Run(error, [&] { values = Walk(r.Parse(fuzz::Text(data, size)), 0); });
    if (!ok) {
        FUZZ_CHECK(fuzz::NamesFile(error, "fuzz.yaml"));
        return 0;
    }
    FUZZ_CHECK(values <= eng::ContentBudget{}.maxValues);
    return 0;
}
