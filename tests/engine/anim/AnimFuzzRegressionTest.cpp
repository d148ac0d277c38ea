// Inputs found by fuzz/clip.cpp and fuzz/animator.cpp, pinned here.
#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

using namespace eng;

namespace {

// A text that must be refused, with the whole error message expected for it.
struct BadNumber {
    const char* text;
    const char* error;
};

// A number that fits a double but not a float used to read as infinity: a clip of infinite
// length, a key at infinite time, a blend that never ends.
TEST(AnimFuzzRegression, ClipNumbersBeyondFloatRangeAreRefused) {
    // The largest float is about 3.4e38, so 1e39 and -4e38 are both out of range. The cases cover
    // the clip length, a key's time and a key's value, since each could let an infinity in.
    const BadNumber cases[] = {
        {"length: 1e39\ncurves:\n  - {property: position, keys: [[0, 0, 0, 0]]}\n",
         "clip.yaml:1: expected a number, got \"1e39\""},
        {"curves:\n  - {property: position, keys: [[1e39, 0, 0, 0]]}\n", "clip.yaml:2: expected a number, got \"1e39\""},
        {"curves:\n  - {property: scale, keys: [[0, 1, -4e38, 1]]}\n", "clip.yaml:2: expected a number, got \"-4e38\""},
    };
    // Both the null result and the exact message are checked, so a refusal for some other reason,
    // or one naming the wrong line, fails as well.
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_EQ(AnimationClip::Parse(c.text, "Fuzz", "clip.yaml", error), nullptr);
        EXPECT_EQ(error, c.error);
    }
    // The counterpart: 3e38 still fits a float, so a range check that is too strict fails here.
    std::string error;
    auto clip = AnimationClip::Parse("length: 3e38\ncurves:\n  - {property: position, keys: [[0, 0, 0, 0]]}\n", "Fuzz",
                                     "clip.yaml", error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_FLOAT_EQ(clip->length, 3e38f);
}

TEST(AnimFuzzRegression, ControllerNumbersBeyondFloatRangeAreRefused) {
    const std::string head = "parameters:\n  - {name: Speed, type: float}\nstates:\n  - name: Idle\n";
    // A number inside a condition is refused as part of the condition, hence the different message
    // in the last case.
    const BadNumber cases[] = {
        {"    speed: 1e39\n", "animator.yaml:5: expected a number, got \"1e39\""},
        {"    transitions:\n      - {to: Idle, exitTime: 1e39}\n", "animator.yaml:6: expected a number, got \"1e39\""},
        {"    transitions:\n      - {to: Idle, exitTime: 1, duration: -1e39}\n",
         "animator.yaml:6: expected a number, got \"-1e39\""},
        {"    transitions:\n      - {to: Idle, when: [Speed > 1e39]}\n",
         "animator.yaml:6: \"Speed > 1e39\" is not a condition (Name, not Name, Name > x, Name < x, Name == x, Name != x)"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_EQ(AnimatorController::Parse(head + c.text, "Fuzz", "animator.yaml", error), nullptr);
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
