// Screen captures: OpenGL reads rows from the bottom; the file has them from the top, each
// pixel repeated for a super-sized capture, opaque.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/render/gl/GLCapture.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

TEST(CaptureTest, RowsAreFlippedAndSuperSized) {
    // 2 x 2, bottom row first: red, green / blue, white (alpha 0 as blending may leave it).
    std::vector<uint8_t> rgba = {255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0, 255, 255, 255, 0};
    std::string path = (std::filesystem::temp_directory_path() / "clownhouse_capture_test.png").string();
    ASSERT_TRUE(eng::gl::WritePng(path, 2, 2, rgba, 2));
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 4);
    auto at = [&](int x, int y) { return std::vector<int>(px + (y * w + x) * 4, px + (y * w + x) * 4 + 4); };
    EXPECT_EQ(at(0, 0), (std::vector<int>{0, 0, 255, 255}));     // the top row is the last one read
    EXPECT_EQ(at(1, 1), (std::vector<int>{0, 0, 255, 255}));
    EXPECT_EQ(at(3, 0), (std::vector<int>{255, 255, 255, 255}));
    EXPECT_EQ(at(0, 3), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(at(2, 2), (std::vector<int>{0, 255, 0, 255}));
    stbi_image_free(px);
    std::remove(path.c_str());
}

TEST(CaptureTest, BadInputWritesNothing) {
    std::string dir = (std::filesystem::temp_directory_path() / "clownhouse_no_such_dir").string();
    std::vector<uint8_t> one(4, 255);
    EXPECT_FALSE(eng::gl::WritePng(dir + "/x/y.png", 1, 1, one, 1));   // no such folder
    EXPECT_FALSE(eng::gl::WritePng(dir + ".png", 2, 2, one, 1));        // too few pixels
    EXPECT_FALSE(eng::gl::WritePng(dir + ".png", 0, 1, one, 1));
    EXPECT_FALSE(std::filesystem::exists(dir + ".png"));
}

}  // namespace
