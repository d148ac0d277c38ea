// The level data file is read from content and may come from tools: any bytes must read or be
// refused with a reason, and whatever reads must write back and read again to the same levels.
#include <cmath>
#include <cstdint>

#include "fuzz/FuzzCheck.h"
#include "game/menus/LevelContainer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto c = LevelContainer::LoadFromText(fuzz::Text(data, size), error);
    if (!c) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    FUZZ_CHECK(!c->Levels || c->Levels->size() <= LevelContainer::kMaxLevels);
    if (c->Levels)
        for (const Level& l : *c->Levels)
            FUZZ_CHECK(std::isfinite(l.StartPosition.x) && std::isfinite(l.StartPosition.y) &&
                       std::isfinite(l.StartPosition.z));
    std::string text = c->ToText(error);
    FUZZ_CHECK(!text.empty());
    auto again = LevelContainer::LoadFromText(text, error);
    FUZZ_CHECK(again);
    FUZZ_CHECK(again->Levels.has_value() == c->Levels.has_value());
    if (c->Levels) FUZZ_CHECK(*again->Levels == *c->Levels);
    return 0;
}
