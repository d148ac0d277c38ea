// Surfaces made in code: every pattern tiles (its first and last columns and rows meet), has
// structure (not a flat colour), bends its normals, and is the same on every run. Materials name
// them strictly.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ProceduralTexture.h"

using namespace eng;

namespace {

TEST(ProceduralTexture, EveryPatternTilesHasStructureAndIsRepeatable) {
    const int n = 64;
    for (const std::string& p : procedural::Patterns()) {
        SCOPED_TRACE(p);
        std::vector<uint8_t> a, nm, a2, nm2;
        procedural::Generate(p, n, a, nm);
        procedural::Generate(p, n, a2, nm2);
        ASSERT_EQ(a.size(), size_t(n * n * 4));
        EXPECT_EQ(a, a2);
        EXPECT_EQ(nm, nm2);
        double mean = 0, var = 0, seam = 0, inner = 0, bent = 0;
        auto at = [&](int x, int y) { return double(a[(size_t(y) * n + size_t(x)) * 4 + 1]); };
        for (int i = 0; i < n * n; ++i) mean += a[size_t(i) * 4 + 1];
        mean /= n * n;
        for (int i = 0; i < n * n; ++i) var += (a[size_t(i) * 4 + 1] - mean) * (a[size_t(i) * 4 + 1] - mean);
        for (int y = 0; y < n; ++y) {
            seam += std::fabs(at(n - 1, y) - at(0, y)) + std::fabs(at(y, n - 1) - at(y, 0));
            inner += std::fabs(at(n / 2, y) - at(n / 2 - 1, y)) + std::fabs(at(y, n / 2) - at(y, n / 2 - 1));
        }
        for (int i = 0; i < n * n; ++i) bent += std::abs(nm[size_t(i) * 4] - 128) + std::abs(nm[size_t(i) * 4 + 1] - 128) > 3;
        EXPECT_GT(std::sqrt(var / (n * n)), 2.0) << "a flat colour";
        EXPECT_GT(mean, 80) << "too dark to tint";
        // The wrap-around seam is no harsher than a step inside the texture.
        EXPECT_LT(seam, 3 * inner + 4 * n);
        EXPECT_GT(bent, 0) << "a flat normal map";
    }
}

// A drawing backend drops a texture's pixels once uploaded; asking again makes the same pixels,
// for either map of a surface in any order, and for a texture read from a file. Pixels handed
// over in memory cannot be made again and stay.
TEST(ProceduralTexture, ReleasedPixelsAreMadeAgainTheSame) {
    ProceduralSurface s = procedural::Surface("tiles");
    ASSERT_TRUE(s.albedo && s.normal);
    std::vector<uint8_t> albedo, normal;
    procedural::Generate("tiles", s.albedo->width, albedo, normal);
    EXPECT_EQ(s.normal->Pixels(), normal);   // the normal map first: the albedo is kept for its ask
    s.normal->ReleasePixels();
    EXPECT_EQ(s.albedo->Pixels(), albedo);
    for (int round = 0; round < 2; ++round) {
        s.albedo->ReleasePixels();
        s.normal->ReleasePixels();
        EXPECT_EQ(s.albedo->Pixels(), albedo) << round;
        EXPECT_EQ(s.normal->Pixels(), normal) << round;
    }
    // The map kept for its ask is dropped when another surface is made, and made again.
    s.albedo->ReleasePixels();
    s.normal->ReleasePixels();
    EXPECT_EQ(s.albedo->Pixels(), albedo);
    ProceduralSurface wood = procedural::Surface("wood");
    EXPECT_FALSE(wood.albedo->Pixels().empty());
    EXPECT_EQ(s.normal->Pixels(), normal);

    std::string error;
    auto file = Texture::Load("inventory_slot", error);
    ASSERT_TRUE(file) << error;
    const std::vector<uint8_t> decoded = file->Pixels();
    ASSERT_EQ(decoded.size(), size_t(file->width) * size_t(file->height) * 4);
    file->ReleasePixels();
    EXPECT_EQ(file->Pixels(), decoded);

    auto memory = Texture::FromPixels("test/memory", 2, 1, {1, 2, 3, 4, 5, 6, 7, 8});
    memory->ReleasePixels();
    EXPECT_EQ(memory->Pixels(), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    auto solid = Texture::Solid("test/solid", 1, 1, Color(1, 0, 0, 1));
    solid->ReleasePixels();
    EXPECT_EQ(solid->Pixels(), (std::vector<uint8_t>{255, 0, 0, 255}));
}

TEST(ProceduralTexture, MaterialsNamePatternsStrictly) {
    std::string error;
    auto m = Material::Parse("color: [0.5, 0.4, 0.3]\npattern: floorboards\nmapping: world\ntiling: 1.8\n", "boards",
                             "boards.yaml", error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->mapping, Material::Mapping::World);
    EXPECT_FLOAT_EQ(m->tiling, 1.8f);
    ASSERT_TRUE(m->texture && m->normalMap);
    EXPECT_EQ(m->texture->width, 256);
    struct Bad {
        const char* text;
        const char* says;
    };
    for (Bad b : {Bad{"pattern: marble\n", "no pattern \"marble\""}, Bad{"tiling: 0\n", "tiling"},
                  Bad{"mapping: sphere\n", "uv or world"}, Bad{"normalStrength: 3\n", "0 to 2"}}) {
        error.clear();
        EXPECT_FALSE(Material::Parse(b.text, "bad", "bad.yaml", error)) << b.text;
        EXPECT_NE(error.find(b.says), std::string::npos) << error;
        EXPECT_NE(error.find("bad.yaml:1"), std::string::npos) << error;
    }
}

TEST(ProceduralTexture, RecipeShapesGetTextureCoordinatesInMetres) {
    std::string error;
    auto mesh = Mesh::FromRecipe("parts:\n  - {shape: box, scale: [2, 1, 0.5]}\n", "plank", "plank.yaml", error);
    ASSERT_TRUE(mesh) << error;
    float maxU = 0, maxV = 0;
    for (size_t i = 0; i < mesh->vertexCount(); ++i) {
        if (std::fabs(mesh->normals[i].z) < 0.9f) continue;   // the big faces, looking down z
        maxU = std::max(maxU, std::fabs(mesh->uv[i].x));
        maxV = std::max(maxV, std::fabs(mesh->uv[i].y));
    }
    EXPECT_NEAR(maxU, 1.0f, 1e-5) << "2 m across: u runs -1..1";
    EXPECT_NEAR(maxV, 0.5f, 1e-5) << "1 m high: v runs -0.5..0.5";
}

}  // namespace
