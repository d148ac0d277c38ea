// Item icons drawn from meshes: opaque pictures on the slot's backdrop in which the item fills a
// fair share and shows its shading; a flat key is seen from above, a long gun from its side;
// the same request gives the same sprite, drawn the same every time.
#include <gtest/gtest.h>

#include "engine/render/MeshIcon.h"
#include "engine/scene/Engine.h"

using namespace eng;

namespace {

struct Measure {
    double cover = 0;        // share of pixels that differ from the backdrop
    double spreadX = 0, spreadY = 0;   // the changed pixels' extent, as a share of the side
    int shades = 0;          // distinct grey levels among them (shading, not a flat fill)
    bool opaque = true;
};

Measure Compare(const std::vector<uint8_t>& icon, const std::vector<uint8_t>& empty, int n) {
    Measure m;
    int x0 = n, x1 = -1, y0 = n, y1 = -1, changed = 0;
    bool seen[256] = {};
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const size_t i = (size_t(y) * n + x) * 4;
            m.opaque = m.opaque && icon[i + 3] == 255;
            const int d = std::abs(icon[i] - empty[i]) + std::abs(icon[i + 1] - empty[i + 1]) + std::abs(icon[i + 2] - empty[i + 2]);
            if (d < 24) continue;
            ++changed;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            seen[(icon[i] + icon[i + 1] + icon[i + 2]) / 3] = true;
        }
    m.cover = double(changed) / (n * n);
    m.spreadX = x1 >= x0 ? double(x1 - x0 + 1) / n : 0;
    m.spreadY = y1 >= y0 ? double(y1 - y0 + 1) / n : 0;
    for (bool s : seen) m.shades += s;
    return m;
}

TEST(MeshIcon, ItemsFillTheirSlotShadedAndOpaqueFromTheirBestSide) {
    Engine engine;
    const int n = 96;
    const Mesh nothing;
    const std::vector<uint8_t> empty = MeshIcon::Draw(nothing, Color::White(), Color::Black(), Vec3(1), n);
    struct Case {
        const char* mesh;
        Vec3 scale;
        double minCover;
    };
    // A key lies flat: seen from the side it would be a sliver.
    for (Case c : {Case{"key", Vec3(1), 0.08}, Case{"shotgun", Vec3(1), 0.06}, Case{"Box", Vec3(0.22f, 0.14f, 0.08f), 0.2},
                   Case{"Sphere", Vec3(1), 0.3}}) {
        SCOPED_TRACE(c.mesh);
        auto mesh = Assets::Get<Mesh>(c.mesh);
        ASSERT_TRUE(mesh);
        const auto icon = MeshIcon::Draw(*mesh, Color(0.8f, 0.6f, 0.3f), Color::Black(), c.scale, n);
        ASSERT_EQ(icon.size(), size_t(n * n * 4));
        const Measure m = Compare(icon, empty, n);
        EXPECT_TRUE(m.opaque);
        EXPECT_GT(m.cover, c.minCover);
        EXPECT_LT(m.cover, 0.9) << "the slot's frame shows around the item";
        EXPECT_GT(std::max(m.spreadX, m.spreadY), 0.7) << "the item spans the slot";
        EXPECT_GT(m.shades, 12) << "lit, not a flat silhouette";
        EXPECT_EQ(icon, MeshIcon::Draw(*mesh, Color(0.8f, 0.6f, 0.3f), Color::Black(), c.scale, n));
    }
}

TEST(MeshIcon, OneSpritePerRequestMadeOnlyWhenItsPixelsAreAskedFor) {
    Engine engine;
    auto key = Assets::Get<Mesh>("key");
    ASSERT_TRUE(key);
    auto a = MeshIcon::Get(key, Color(0.5f, 0.5f, 0.5f));
    auto b = MeshIcon::Get(key, Color(0.5f, 0.5f, 0.5f));
    auto other = MeshIcon::Get(key, Color(0.9f, 0.1f, 0.1f));
    ASSERT_TRUE(a && other);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, other);
    EXPECT_EQ(a->name, "icon/key");
    ASSERT_TRUE(a->texture);
    EXPECT_EQ(a->texture->width, MeshIcon::kDefaultSize);
    EXPECT_TRUE(a->texture->path.empty());
    // Drawn onto the slot's own backdrop: the corners are the backdrop's.
    const auto& px = a->texture->Pixels();
    ASSERT_EQ(px.size(), size_t(MeshIcon::kDefaultSize * MeshIcon::kDefaultSize * 4));
    auto backdrop = Assets::Get<Texture>(MeshIcon::kBackdrop);
    ASSERT_TRUE(backdrop) << "content/textures/inventory_slot.png";
    ASSERT_EQ(backdrop->width, MeshIcon::kDefaultSize);
    EXPECT_TRUE(std::equal(px.begin(), px.begin() + 16, backdrop->Pixels().begin()));
    EXPECT_EQ(MeshIcon::Get(nullptr), nullptr);
    EXPECT_EQ(MeshIcon::Get(std::make_shared<Mesh>()), nullptr);
}

}  // namespace
