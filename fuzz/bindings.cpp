// content/input/bindings.yaml is edited by hand and reloaded while the game runs: any text must
// give bindings or an error naming the file, and a refused file leaves the bindings in use alone;
// the player's file written from accepted bindings reads back as the same bindings.
#include <cmath>
#include <cstdint>

#include "engine/input/Bindings.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const eng::InputBindings& builtin = eng::InputBindings::Builtin();
    std::string text = fuzz::Text(data, size);
    eng::InputBindings out = builtin;
    std::string error;
    if (!eng::InputBindings::Parse(text, "fuzz.yaml", out, error)) {
        FUZZ_CHECK(fuzz::NamesFile(error, "fuzz.yaml"));
        FUZZ_CHECK(out.buttons.size() == builtin.buttons.size() && out.axes.size() == builtin.axes.size());
        return 0;
    }
    for (auto& b : out.buttons) FUZZ_CHECK(out.FindButton(b.name) != nullptr);
    for (auto& a : out.axes) {
        FUZZ_CHECK(out.FindAxis(a.name) != nullptr);
        for (auto& s : a.sources) {
            FUZZ_CHECK(s.component == 0 || s.component == 1);
            FUZZ_CHECK(std::isfinite(s.sensitivity) && std::isfinite(s.gravity) && std::isfinite(s.dead));
        }
    }
    // What the controls screen writes of them reads back as the same bindings.
    const std::string written = out.Serialize();
    eng::InputBindings back;
    FUZZ_CHECK(eng::InputBindings::Parse(written, "fuzz.yaml", back, error));
    FUZZ_CHECK(back.Serialize() == written);
    // The same text reads the same way twice.
    eng::InputBindings again;
    FUZZ_CHECK(eng::InputBindings::Parse(text, "fuzz.yaml", again, error));
    FUZZ_CHECK(again.buttons.size() == out.buttons.size() && again.axes.size() == out.axes.size());
    return 0;
}
