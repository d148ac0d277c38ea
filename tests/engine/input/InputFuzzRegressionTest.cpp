// Inputs found by fuzz/bindings.cpp, pinned here.
#include <gtest/gtest.h>

#include "engine/input/Bindings.h"

using namespace eng;

namespace {

// A number that fits a double but not a float used to read as infinity: an axis with an
// infinite sensitivity or gravity jumps straight to its ends, or reads NaN.
TEST(InputFuzzRegression, NumbersBeyondFloatRangeAreRefusedAndTheBindingsKept) {
    for (const char* value : {"1e39", "-1e39", "3.5e38", "1e308"}) {
        SCOPED_TRACE(value);
        std::string text = std::string("axes:\n  Horizontal:\n    - {mouse: x, sensitivity: ") + value + "}\n";
        InputBindings out = InputBindings::Builtin();
        std::string error;
        EXPECT_FALSE(InputBindings::Parse(text, "bindings.yaml", out, error));
        EXPECT_EQ(error, std::string("bindings.yaml:3: expected a number, got \"") + value + "\"");
        EXPECT_EQ(out.axes.size(), InputBindings::Builtin().axes.size());
    }
    InputBindings out;
    std::string error;
    const char* largest =
        "axes:\n  Horizontal:\n    - {mouse: x, sensitivity: 3e38}\n"
        "touch:\n  joystick: {x: Horizontal, y: Horizontal}\n  lookPad: {x: Horizontal, y: Horizontal}\n";
    ASSERT_TRUE(InputBindings::Parse(largest, "bindings.yaml", out, error)) << error;
    EXPECT_FLOAT_EQ(out.FindAxis("Horizontal")->sources[0].sensitivity, 3e38f);
}

}  // namespace
