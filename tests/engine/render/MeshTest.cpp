/*
 * Checks the geometry that built-in shapes and YAML recipes produce, and the messages that broken
 * recipes and materials give. Meshes arrive by three routes: Mesh::Primitive by shape name,
 * Mesh::FromRecipe from text, and Assets::Load from content. They are compared mainly by vertex
 * and triangle counts and by bounds, and ExpectSoundSurface then judges normals and winding, which
 * counts cannot show. Broken recipe or material text must give a null result and leave the file,
 * and usually the line, in the caller's error string.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Engine.h"

using namespace eng;

namespace {

// Normals are unit length and every triangle faces the way its corners' normals point.
void ExpectSoundSurface(const Mesh& m) {
    // The sizes are settled first because the loops below index the arrays unchecked. A failed
    // ASSERT returns from this helper only, so the calling test still goes on to its next case.
    ASSERT_EQ(m.normals.size(), m.vertices.size());
    ASSERT_EQ(m.uv.size(), m.vertices.size());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (auto& n : m.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
    // Must come before the triangle loop, which uses these indices to read vertices and normals.
    for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        // The cross product is twice the triangle's area long, so repeated or collinear corners
        // give about 0. That is ruled out before the facing check, as a zero vector has no
        // direction to compare.
        Vec3 face = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
        ASSERT_GT(glm::length(face), 1e-9f) << "degenerate triangle " << t / 3 << " of " << m.name;
        // The sum is left unnormalised because only the sign of the dot product matters.
        Vec3 n = m.normals[a] + m.normals[b] + m.normals[c];
        ASSERT_GT(glm::dot(face, n), 0) << "triangle " << t / 3 << " of " << m.name << " faces inward";
    }
}

}  // namespace

TEST(MeshTest, PrimitivesHaveTheirSizesCountsAndOutwardSurfaces) {
    struct Case {
        const char* name;
        size_t vertices, triangles;
        Vec3 min, max;
    };
    // The counts are written as grids. A sphere of 24 segments and 16 rings has 25 x 17 = 425
    // vertices; its 24 x 16 cells would give 768 triangles, less 48 because cells at the poles
    // give one triangle, not two: 720. The plane is 11 x 11 vertices around 10 x 10 cells, so 200
    // triangles.
    const Case cases[] = {
        {"Box", 24, 12, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"Sphere", 25 * 17, 24 * 16 * 2 - 2 * 24, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"Cylinder", 50 + 2 * 26, 48 + 48, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"Capsule", 25 * 18, 24 * 17 * 2 - 2 * 24, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"Plane", 121, 200, {-5, 0, -5}, {5, 0, 5}},
        {"Quad", 4, 2, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = Mesh::Primitive(c.name);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->vertexCount(), c.vertices);
        EXPECT_EQ(m->triangleCount(), c.triangles);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(m->boundsMin[k], c.min[k], 1e-4f);
            EXPECT_NEAR(m->boundsMax[k], c.max[k], 1e-4f);
        }
        ExpectSoundSurface(*m);
    }
    // A lower-case name that is not in the table above is accepted too, while an unknown one gives
    // null instead of some default shape.
    EXPECT_TRUE(Mesh::Primitive("cube"));
    EXPECT_FALSE(Mesh::Primitive("torus"));
}

TEST(MeshTest, RecipeCombinesMovedScaledAndColouredParts) {
    Engine engine;
    std::string error;
    auto p = Assets::Load(Mesh::kAssetKind, "table", error);
    ASSERT_TRUE(p) << error;
    // The cast is unchecked: it relies on kAssetKind having selected a Mesh.
    auto table = std::static_pointer_cast<Mesh>(p);
    // Five boxes of 24 vertices and 12 triangles; combining parts merges no vertices.
    EXPECT_EQ(table->vertexCount(), 5 * 24u);
    EXPECT_EQ(table->triangleCount(), 5 * 12u);
    EXPECT_NEAR(table->boundsMax.y, 0.78f, 1e-4f);
    EXPECT_NEAR(table->boundsMin.y, 0.0f, 1e-4f);
    EXPECT_NEAR(table->boundsMax.x, 0.6f, 1e-4f);
    EXPECT_EQ(table->colors[0], Color(0.45f, 0.28f, 0.15f));
    ExpectSoundSurface(*table);

    // A recipe may use other recipes, turned and mirrored, and still faces outward.
    auto room = Mesh::FromRecipe(R"(
parts:
  - {mesh: table}
  - {mesh: chair, position: [0, 0, -0.7], rotation: [0, 180, 0]}
  - {shape: sphere, position: [0, 1, 0], scale: [-0.2, 0.2, 0.2]}
)", "room", "room.yaml", error);
    ASSERT_TRUE(room) << error;
    // Table, chair and ball add up to 120 + 144 + 425 = 689 vertices.
    EXPECT_EQ(room->vertexCount(), 5 * 24u + 6 * 24u + 25 * 17u);
    // The ball's negative x scale mirrors it, which reverses the winding of its triangles. Unless
    // the recipe code makes up for that, the facing check fails here.
    ExpectSoundSurface(*room);
    for (const char* n : {"chair", "bed", "door", "lamp"}) EXPECT_TRUE(Assets::Load(Mesh::kAssetKind, n, error)) << error;
}

// Round parts take the recipe's segments, or their own; the rings follow. Sphere S x R:
// (S + 1)(R + 1) vertices, 2 S (R - 1) triangles; capsule with C rings a cap: (S + 1)(2 C + 2),
// 2 S (2 C); cylinder: 2 (S + 1) + 2 (S + 2), 4 S.
TEST(MeshTest, RoundPartsTakeTheRecipesSegmentsOrTheirOwn) {
    // With the default 24 segments these give the primitives' own counts: sphere(24, 16) is 425
    // and 720, capsule(24, 8) is 450 and 768, cylinder(24) is 102 and 96.
    auto sphere = [](size_t s, size_t r) { return std::pair{(s + 1) * (r + 1), 2 * s * (r - 1)}; };
    auto capsule = [](size_t s, size_t c) { return std::pair{(s + 1) * (2 * c + 2), 2 * s * 2 * c}; };
    auto cylinder = [](size_t s) { return std::pair{2 * (s + 1) + 2 * (s + 2), 4 * s}; };
    auto sum = [](std::initializer_list<std::pair<size_t, size_t>> parts) {
        std::pair<size_t, size_t> t{0, 0};
        for (auto p : parts) t = {t.first + p.first, t.second + p.second};
        return t;
    };
    struct Case {
        const char* what;
        const char* text;
        std::pair<size_t, size_t> counts;   // vertices, triangles
    };
    // In these cases a sphere gets two rings for every three segments and a capsule cap one, so 9
    // segments mean 6 and 3. The second case then totals 70 + 80 + 42 + 24 = 216 vertices and 90 +
    // 108 + 36 + 12 = 246 triangles. Its segments key follows the parts, so it has to apply to
    // parts already listed, and the box among them ignores it.
    const Case cases[] = {
        {"default: today's look", "parts:\n  - {shape: sphere}\n  - {shape: capsule}\n  - {shape: cylinder}\n",
         sum({sphere(24, 16), capsule(24, 8), cylinder(24)})},
        {"the recipe's, written after its parts", "parts:\n  - {shape: sphere}\n  - {shape: capsule}\n  - {shape: cylinder}\n  - {shape: box}\nsegments: 9\n",
         sum({sphere(9, 6), capsule(9, 3), cylinder(9), {24, 12}})},
        {"a part's own over the recipe's", "segments: 12\nparts:\n  - {shape: sphere, segments: 6}\n  - {shape: Sphere}\n  - {shape: cylinder, segments: 64}\n",
         sum({sphere(6, 4), sphere(12, 8), cylinder(64)})},
        {"the fewest: rings at the primitives' least", "parts:\n  - {shape: sphere, segments: 3}\n  - {shape: capsule, segments: 3}\n",
         sum({sphere(3, 2), capsule(3, 1)})},
        {"a mesh part keeps its recipe's", "segments: 4\nparts:\n  - {mesh: door_leaf}\n", {0, 0}},
    };
    Engine engine;
    std::string error;
    auto leaf = std::static_pointer_cast<Mesh>(Assets::Load(Mesh::kAssetKind, "door_leaf", error));
    ASSERT_TRUE(leaf) << error;
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto m = Mesh::FromRecipe(c.text, "round", "round.yaml", error);
        ASSERT_TRUE(m) << error;
        // Counts of {0, 0} mark the case whose expected size is that of door_leaf as loaded, so
        // the outer recipe's 4 segments must leave it unchanged.
        auto want = c.counts.first ? c.counts : std::pair{leaf->vertexCount(), leaf->triangleCount()};
        EXPECT_EQ(m->vertexCount(), want.first);
        EXPECT_EQ(m->triangleCount(), want.second);
        ExpectSoundSurface(*m);
    }
    // Fewer segments keep the part's size: a coarse ball still spans its scale.
    auto coarse = Mesh::FromRecipe("parts:\n  - {shape: sphere, scale: 0.2, segments: 6}\n", "c", "c.yaml", error);
    ASSERT_TRUE(coarse) << error;
    // A single number scales all axes: radius 0.5 x 0.2 = 0.1.
    EXPECT_NEAR(coarse->boundsMax.y, 0.1f, 1e-5f);
    EXPECT_NEAR(coarse->boundsMin.y, -0.1f, 1e-5f);
    EXPECT_NEAR(coarse->boundsMax.x, 0.1f, 1e-5f);
}

TEST(MeshTest, BadRecipesAreRejectedWithFileAndLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"parts:\n  - {shape: box}\n  - {shape: blob}\n", "bad.yaml:3: unknown shape \"blob\""},
        {"parts:\n  - {shape: box, size: 2}\n", "bad.yaml:2: a part has no key \"size\""},
        {"parts:\n  - {shape: box, position: [1, 2]}\n", "bad.yaml:2: expected a list of 3 numbers"},
        {"parts:\n  - {shape: box, color: [1, x, 0]}\n", "bad.yaml:2: expected a number, got \"x\""},
        {"parts:\n  - {position: [0, 0, 0]}\n", "bad.yaml:2: a part needs a shape or a mesh"},
        {"parts:\n  - {shape: box, scale: [1, 0, 1]}\n", "bad.yaml:2: a scale of 0"},
        {"parts:\n  - {mesh: nosuchthing}\n", "bad.yaml:2: Mesh \"nosuchthing\" not found"},
        {"parts: []\n", "bad.yaml:1: parts must be a list of at least one part"},
        {"shapes:\n  - box\n", "bad.yaml:1: a mesh recipe has no key \"shapes\""},
        {"parts:\n  - {shape: box\n", "bad.yaml:"},
        {"segments: 2\nparts:\n  - {shape: sphere}\n", "bad.yaml:1: segments must be 3 to 64, got 2"},
        {"parts:\n  - {shape: sphere, segments: 65}\n", "bad.yaml:2: segments must be 3 to 64, got 65"},
        {"parts:\n  - {shape: sphere}\n  - {shape: cylinder,\n     segments: 7.5}\n", "bad.yaml:4: expected an integer, got \"7.5\""},
        {"parts:\n  - {shape: capsule, segments: many}\n", "bad.yaml:2: expected an integer, got \"many\""},
        {"parts:\n  - {shape: box, segments: 8}\n", "bad.yaml:2: segments are for a sphere, capsule or cylinder, not a box"},
        {"parts:\n  - {segments: 8, mesh: table}\n", "bad.yaml:2: segments are for a sphere, capsule or cylinder; a mesh part keeps its recipe's"},
        {"parts:\n  - {shape: blob, segments: 8}\n", "bad.yaml:2: unknown shape \"blob\""},
    };
    Engine engine;
    for (auto& c : cases) {
        // A fresh string for each case, so an earlier message cannot satisfy a later check.
        std::string error;
        EXPECT_FALSE(Mesh::FromRecipe(c.text, "bad", "bad.yaml", error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << "\ngot: " << error;
    }
}

TEST(MeshTest, MaterialsLoadFromContentAndBadOnesAreRejected) {
    Engine engine;
    std::string error;
    auto m = std::static_pointer_cast<Material>(Assets::Load(Material::kAssetKind, "lampshade", error));
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->color, Color(0.95f, 0.85f, 0.6f));
    EXPECT_EQ(m->emissionColor, Color(0.6f, 0.45f, 0.2f));
    EXPECT_FALSE(Material::Parse("color: [1, 1, 1]\nshine: 3\n", "x", "x.yaml", error));
    EXPECT_NE(error.find("x.yaml:2: a material has no key \"shine\""), std::string::npos) << error;
    // A missing texture rejects the whole material; it is not loaded untextured.
    EXPECT_FALSE(Material::Parse("texture: nothing_here\n", "x", "x.yaml", error));
    EXPECT_NE(error.find("x.yaml:1: Texture \"nothing_here\" not found"), std::string::npos) << error;
    EXPECT_FALSE(Assets::Load(Material::kAssetKind, "../secrets", error));
}
