/*
 * Draws a mesh in software into an RGBA icon and hands it out as a shared sprite. Get looks for a
 * living sprite under the same mesh, colours, scale and size; on a miss it wraps Draw in a
 * generator for a texture to run later. Draw picks a view by Coverage, then sends the mesh through
 * Project and Raster again at twice the icon's side, with a depth buffer. The samples are averaged
 * down and laid over the backdrop: shadow, outline, then item.
 */
#include "engine/render/MeshIcon.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/Assets.h"

namespace eng {
namespace {

struct View {
    Vec3 right, up, forward;   // forward: from the eye into the picture
};

// Builds three unit axes at right angles. The reference is Y unless the view is nearly vertical,
// where its cross product with forward would shrink toward zero; {0.22, 1, -0.3} gives f.y =
// -0.94, so Z is taken.
View MakeView(Vec3 towardEye) {
    const Vec3 f = -glm::normalize(towardEye);
    const Vec3 ref = std::abs(f.y) > 0.9f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    const Vec3 r = glm::normalize(glm::cross(ref, f));
    return {r, glm::cross(f, r), f};
}

// Three-quarters from the front right and above, from above, from the side (+Z to the right).
const Vec3 kViews[] = {{0.62f, 0.58f, -0.52f}, {0.22f, 1.0f, -0.3f}, {1.0f, 0.28f, 0.0f}};
constexpr float kThreeQuarterBias = 1.2f;   // the view that reads best unless another shows far more
// At size 128 the longer extent spans about 100 pixels, which leaves 14 on each side for the
// outline (2) and the shadow (offset 4 plus radius 4).
constexpr float kFill = 0.78f;              // of the picture's side the mesh spans
constexpr int kSuper = 2;                   // samples a side per pixel

struct Projected {
    std::vector<Vec3> p;   // x, y in pixels from the top left, z depth
    std::vector<Vec3> n;   // world normals, scaled
};

// A flat projection without perspective: the first pass finds the bounds along the view's axes,
// the second centres them and scales both axes alike. Depth isn't scaled to pixels; smaller is
// nearer, and linear weights across a triangle give it exactly.
Projected Project(const Mesh& mesh, Vec3 scale, const View& v, int side) {
    Projected out;
    out.p.resize(mesh.vertices.size());
    Vec3 lo(1e30f), hi(-1e30f);
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vec3 w = mesh.vertices[i] * scale;
        const Vec3 q(glm::dot(w, v.right), glm::dot(w, v.up), glm::dot(w, v.forward));
        out.p[i] = q;
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    // The floor keeps the division finite when the vertices fall on one point.
    const float extent = std::max({hi.x - lo.x, hi.y - lo.y, 1e-6f});
    const float k = kFill * float(side) / extent;
    const Vec2 mid((lo.x + hi.x) / 2, (lo.y + hi.y) / 2);
    for (Vec3& q : out.p) q = Vec3(side / 2.0f + (q.x - mid.x) * k, side / 2.0f - (q.y - mid.y) * k, q.z);
    out.n.resize(mesh.vertices.size(), Vec3(0, 1, 0));
    for (size_t i = 0; i < mesh.normals.size() && i < out.n.size(); ++i) {
        // Normals take the inverse of the scale to stay at right angles to the stretched surface:
        // under scale (2, 1, 1), (0.71, 0.71, 0) becomes (0.35, 0.71, 0), then (0.45, 0.89, 0) at
        // unit length. A zero scale drops that component, since its sign is 0.
        const Vec3 n = mesh.normals[i] / glm::max(glm::abs(scale), Vec3(1e-6f)) * glm::sign(scale);
        const float len = glm::length(n);
        out.n[i] = len > 1e-9f ? n / len : Vec3(0, 1, 0);
    }
    return out;
}

// Calls `pixel(x, y, w0, w1, w2)` for every sample centre inside the triangle.
template <class F> void Raster(const Vec3& a, const Vec3& b, const Vec3& c, int side, F&& pixel) {
    // Twice the signed area. The weights are divided by it, so they come out positive inside for
    // either winding and back faces are drawn too.
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::abs(area) < 1e-9f) return;
    const int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(side - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(side - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float w0 = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
            const float w1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
            const float w2 = 1 - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            pixel(x, y, w0, w1, w2);
        }
}

// The share of the picture the mesh covers in a view, at a coarse size.
float Coverage(const Mesh& mesh, Vec3 scale, const View& v) {
    // Project fits the longer side to the same share of the picture in each view, so this measures
    // how well the silhouette fills its box, not its true size; a full square gives about 0.78 *
    // 0.78 = 0.61.
    constexpr int kSide = 32;
    const Projected pr = Project(mesh, scale, v, kSide);
    std::vector<uint8_t> hit(kSide * kSide, 0);
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const uint32_t i0 = mesh.indices[t], i1 = mesh.indices[t + 1], i2 = mesh.indices[t + 2];
        if (i0 >= pr.p.size() || i1 >= pr.p.size() || i2 >= pr.p.size()) continue;
        Raster(pr.p[i0], pr.p[i1], pr.p[i2], kSide, [&](int x, int y, float, float, float) { hit[y * kSide + x] = 1; });
    }
    int n = 0;
    for (uint8_t h : hit) n += h;
    return float(n) / float(kSide * kSide);
}

uint8_t Byte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// A dark slot with a faint frame, for a missing backdrop texture.
Vec3 PlainBackdrop(int x, int y, int size) {
    const float t = float(y) / float(std::max(size - 1, 1));
    const int edge = std::min({x, y, size - 1 - x, size - 1 - y});
    Vec3 c = glm::mix(Vec3(0.11f, 0.1f, 0.09f), Vec3(0.05f, 0.045f, 0.04f), t);
    if (edge < 3) c = Vec3(0.3f, 0.27f, 0.22f);
    return c;
}

}  // namespace

std::vector<uint8_t> MeshIcon::Draw(const Mesh& mesh, Color color, Color emission, Vec3 scale, int size,
                                    const std::vector<uint8_t>& backdrop, int backdropWidth, int backdropHeight) {
    size = std::clamp(size, 8, 1024);
    std::vector<uint8_t> out(size_t(size) * size_t(size) * 4);
    // The backdrop first, sampled to the icon's size.
    const bool haveBackdrop = backdropWidth > 0 && backdropHeight > 0 &&
                              backdrop.size() == size_t(backdropWidth) * size_t(backdropHeight) * 4;
    std::vector<Vec3> base(size_t(size) * size_t(size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Vec3 c;
            if (haveBackdrop) {
                const int bx = std::min(backdropWidth - 1, x * backdropWidth / size);
                const int by = std::min(backdropHeight - 1, y * backdropHeight / size);
                const uint8_t* p = &backdrop[(size_t(by) * backdropWidth + bx) * 4];
                // The slot is opaque whatever the file's alpha says: dark under a clear pixel.
                const float a = p[3] / 255.0f;
                c = Vec3(p[0], p[1], p[2]) / 255.0f * a + Vec3(0.04f) * (1 - a);
            } else {
                c = PlainBackdrop(x, y, size);
            }
            base[size_t(y) * size + x] = c;
        }

    // The view that shows the most of the mesh.
    int best = 0;
    float bestCover = -1;
    for (int i = 0; i < int(std::size(kViews)); ++i) {
        // A three-quarter coverage of 0.30 counts as 0.36, so another view must exceed 0.36 to
        // win. Ties keep the earlier view.
        float cover = Coverage(mesh, scale, MakeView(kViews[i])) * (i == 0 ? kThreeQuarterBias : 1.0f);
        if (cover > bestCover) bestCover = cover, best = i;
    }
    const View view = MakeView(kViews[best]);
    const int side = size * kSuper;
    const Projected pr = Project(mesh, scale, view, side);
    // Key light from the upper left in front, a weak fill from the right, a rim from behind.
    const Vec3 key = glm::normalize(-0.45f * view.right + 0.8f * view.up - 0.55f * view.forward);
    const Vec3 fill = glm::normalize(0.8f * view.right + 0.1f * view.up - 0.4f * view.forward);
    std::vector<float> depth(size_t(side) * side, 1e30f);
    std::vector<Vec3> shade(size_t(side) * side, Vec3(0));
    std::vector<uint8_t> covered(size_t(side) * side, 0);
    const Vec3 tint(color.r, color.g, color.b), glow(emission.r, emission.g, emission.b);
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const uint32_t i[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
        if (i[0] >= pr.p.size() || i[1] >= pr.p.size() || i[2] >= pr.p.size()) continue;
        Vec3 vc[3];
        for (int k = 0; k < 3; ++k) {
            const Color c = i[k] < mesh.colors.size() ? mesh.colors[i[k]] : Color::White();
            vc[k] = Vec3(c.r, c.g, c.b);
        }
        Raster(pr.p[i[0]], pr.p[i[1]], pr.p[i[2]], side, [&](int x, int y, float w0, float w1, float w2) {
            const float z = pr.p[i[0]].z * w0 + pr.p[i[1]].z * w1 + pr.p[i[2]].z * w2;
            const size_t at = size_t(y) * side + x;
            // Forward points away from the eye, so the smaller depth is nearer; at equal depth the
            // first triangle stays.
            if (z >= depth[at]) return;
            depth[at] = z;
            Vec3 n = pr.n[i[0]] * w0 + pr.n[i[1]] * w1 + pr.n[i[2]] * w2;
            const float len = glm::length(n);
            n = len > 1e-9f ? n / len : -view.forward;
            // A face seen from behind (an open mesh) is lit as if it faced the eye.
            if (glm::dot(n, view.forward) > 0) n = -n;
            const float facing = std::max(0.0f, -glm::dot(n, view.forward));
            // Ambient, key, fill and rim. A surface square to the eye gets 0.32 + 0.41 + 0.10 + 0,
            // about 0.83; toward the silhouette facing falls to 0 and the rim term rises to 0.3.
            const float light = 0.32f + 0.8f * std::max(0.0f, glm::dot(n, key)) +
                                0.22f * std::max(0.0f, glm::dot(n, fill)) + 0.3f * std::pow(1 - facing, 3.0f);
            const Vec3 albedo = (vc[0] * w0 + vc[1] * w1 + vc[2] * w2) * tint;
            shade[at] = albedo * light + glow;
            covered[at] = 1;
        });
    }

    // Down to the icon's size: the item's colour and how much of each pixel it covers.
    std::vector<float> cover(size_t(size) * size, 0);
    std::vector<Vec3> item(size_t(size) * size, Vec3(0));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Vec3 sum(0);
            int n = 0;
            for (int sy = 0; sy < kSuper; ++sy)
                for (int sx = 0; sx < kSuper; ++sx) {
                    const size_t at = size_t(y * kSuper + sy) * side + size_t(x * kSuper + sx);
                    if (covered[at]) sum += shade[at], ++n;
                }
            // Three covered samples of four give 0.75. The colour is averaged over covered samples
            // alone, so empty ones don't darken the edge; cover carries the edge's softness
            // instead.
            cover[size_t(y) * size + x] = float(n) / float(kSuper * kSuper);
            if (n) item[size_t(y) * size + x] = sum / float(n);
        }
    // A dark outline and a soft shadow below right: the item reads on any backdrop.
    auto grown = [&](int x, int y, int r) {
        // The highest coverage within r pixels, which widens the item's shape by r. The limit r *
        // r + r rounds the disc: for r = 2 it is 6, so offset (2, 1) at 5 counts and (2, 2) at 8
        // doesn't.
        float m = 0;
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                const int xx = x + dx, yy = y + dy;
                if (xx < 0 || yy < 0 || xx >= size || yy >= size || dx * dx + dy * dy > r * r + r) continue;
                m = std::max(m, cover[size_t(yy) * size + xx]);
            }
        return m;
    };
    const int outline = std::max(1, size / 64), shadow = std::max(2, size / 32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const size_t at = size_t(y) * size + x;
            Vec3 c = base[at];
            const float s = grown(x - shadow, y - shadow, shadow);
            c = glm::mix(c, Vec3(0), 0.55f * s);
            c = glm::mix(c, Vec3(0.02f, 0.015f, 0.01f), grown(x, y, outline));
            // The item goes last, so its partly covered edge pixels blend into the dark outline
            // rather than the backdrop.
            c = glm::mix(c, item[at], cover[at]);
            uint8_t* p = &out[at * 4];
            p[0] = Byte(c.x), p[1] = Byte(c.y), p[2] = Byte(c.z), p[3] = 255;
        }
    return out;
}

std::shared_ptr<Sprite> MeshIcon::Get(const std::shared_ptr<Mesh>& mesh, Color color, Color emission, Vec3 scale,
                                      int size) {
    if (!mesh || mesh->indices.size() < 3) return nullptr;
    // Clamped before the key is built, so sizes 4 and 8 share one sprite.
    size = std::clamp(size, 8, 1024);
    using Key = std::tuple<const Mesh*, float, float, float, float, float, float, float, float, float, int>;
    static std::mutex lock;
    // Weak pointers let a sprite die with its last holder. The lock is held from lookup to insert,
    // so two threads asking for one icon can't each make it.
    static std::map<Key, std::weak_ptr<Sprite>> made;
    const Key key{mesh.get(), color.r, color.g, color.b, emission.r, emission.g, emission.b, scale.x, scale.y, scale.z, size};
    std::lock_guard guard(lock);
    if (auto it = made.find(key); it != made.end())
        if (auto s = it->second.lock()) return s;
    // A miss sweeps out dead entries, so the map doesn't keep growing with icons long gone.
    for (auto it = made.begin(); it != made.end();) it = it->second.expired() ? made.erase(it) : std::next(it);

    const std::string name = fmt::format("icon/{}", mesh->name.empty() ? "mesh" : mesh->name);
    // The generator may run after the caller lets go of the mesh, so it holds a share of its own.
    std::shared_ptr<Mesh> keep = mesh;
    auto texture = Texture::Generated(name, size, size, [keep, color, emission, scale, size] {
        std::string error;
        auto back = std::static_pointer_cast<Texture>(Assets::Load(Texture::kAssetKind, kBackdrop, error));
        if (back && !back->Pixels().empty()) return Draw(*keep, color, emission, scale, size, back->Pixels(), back->width, back->height);
        return Draw(*keep, color, emission, scale, size);
    });
    auto sprite = Sprite::FromTexture(name, texture);
    made[key] = sprite;
    return sprite;
}

}  // namespace eng
