#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/DynamicResolution.h"

using namespace eng;

namespace {
// A frame whose cost is a fixed part plus pixels that go with the square of the scale.
float FrameAt(float scale, float fixed, float pixels) { return fixed + pixels * scale * scale; }
bool OnStep(float s) { return std::abs(s / DynamicResolution::kStep - std::round(s / DynamicResolution::kStep)) < 1e-4f; }
}  // namespace

TEST(DynamicResolution, WithoutATargetOrRoomToMoveTheLevelsScaleHolds) {
    struct Case {
        float top, floor, rate;
    } cases[] = {{1, 0.5f, 0}, {0.75f, 0.75f, 60}, {1, 1, 60}, {0.5f, 0.5f, 0},
                 {1, 0.5f, std::numeric_limits<float>::quiet_NaN()}};
    for (const Case& c : cases) {
        DynamicResolution d;
        for (int i = 0; i < 100; ++i) EXPECT_EQ(d.Update(0.2f, c.top, c.floor, c.rate), c.top) << c.top << " " << c.floor << " " << c.rate;
    }
}

TEST(DynamicResolution, SlowFramesGoDownInStepsToTheFloorAndFastOnesComeBackToTheTop) {
    DynamicResolution d;
    float last = 1;
    int frames = 0;
    while (d.scale() > 0.5f && frames < 200) {
        float s = d.Update(0.1f, 1, 0.5f, 60);   // a tenth of a second: far over 1/60
        EXPECT_LE(s, last) << "never up while too slow";
        EXPECT_GE(s, 0.5f);
        EXPECT_TRUE(OnStep(s)) << s;
        last = s;
        ++frames;
    }
    EXPECT_EQ(d.scale(), 0.5f);
    EXPECT_LT(frames, 60) << "half the width within a second of slow frames";
    for (int i = 0; i < 100; ++i) EXPECT_EQ(d.Update(0.1f, 1, 0.5f, 60), 0.5f) << "the floor holds";
    frames = 0;
    while (d.scale() < 1 && frames < 2000) {
        float s = d.Update(0.002f, 1, 0.5f, 60);
        EXPECT_GE(s, last);
        EXPECT_TRUE(OnStep(s)) << s;
        last = s;
        ++frames;
    }
    EXPECT_EQ(d.scale(), 1.0f);
}

TEST(DynamicResolution, SettlesWhereTheFrameFitsTheTargetWithoutSwinging) {
    // Milliseconds that do not scale and milliseconds of pixels at full size; 1/60 s fits at
    // the share given. Software GL's frames are mostly the part that does not scale: there a
    // band about the target settled at 57 to 59 frames a second.
    struct Case {
        float fixed, pixels, fits;
    } cases[] = {{0.004f, 0.030f, 0.65f}, {0.012f, 0.008f, 0.764f}, {0.010f, 0.012f, 0.68f}, {0.014f, 0.006f, 0.667f}};
    for (const Case& c : cases) {
        DynamicResolution d;
        float s = 1;
        for (int i = 0; i < 300; ++i) s = d.Update(FrameAt(s, c.fixed, c.pixels), 1, 0.5f, 60);
        EXPECT_LE(FrameAt(s, c.fixed, c.pixels), 1 / 60.0f) << c.fixed << " " << c.pixels << ": 60 frames a second held";
        EXPECT_GT(s, c.fits - 0.1f) << c.fixed << " " << c.pixels << ": not lower than it needs";
        int changes = 0;
        for (int i = 0; i < 600; ++i) {
            float next = d.Update(FrameAt(s, c.fixed, c.pixels), 1, 0.5f, 60);
            changes += next != s;
            s = next;
        }
        EXPECT_LE(changes, 2) << c.fixed << " " << c.pixels << ": ten seconds of the same scene keep one scale";
    }
}

TEST(DynamicResolution, PausesLoadingAndBadTimesAreNotCounted) {
    DynamicResolution d;
    for (float t : {2.0f, 0.9f, -1.0f, 0.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        for (int i = 0; i < 50; ++i) EXPECT_EQ(d.Update(t, 1, 0.5f, 60), 1.0f) << t;
    // A new level's floor or top is kept to at once.
    for (int i = 0; i < 100; ++i) d.Update(0.1f, 1, 0.5f, 60);
    EXPECT_EQ(d.Update(0.1f, 1, 0.75f, 60), 0.75f);
    EXPECT_EQ(d.Update(0.001f, 0.5f, 0.5f, 0), 0.5f);
}
