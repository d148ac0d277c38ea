#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Assets.h"
#include "engine/scene/SceneFile.h"

using namespace eng;

// A template kept in the asset cache (or any static) past the engine is freed during static
// teardown: its objects must still find the id registry then.
TEST(ObjectIdsDeathTest, ObjectsMayOutliveStaticTeardown) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::string error;
            auto t = SceneBuilder::BuildTemplate("name: Kept\nchildren:\n  - name: Inner\n", "Kept", "Kept.yaml", error);
            if (!t) std::exit(3);
            Assets::Add(Template::kAssetKind, "Kept", std::move(t));   // the cache is the only holder
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
