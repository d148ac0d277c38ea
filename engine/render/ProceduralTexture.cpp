#include "engine/render/ProceduralTexture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>

#include "engine/core/Assets.h"

namespace eng::procedural {
namespace {

constexpr int kSize = 256;
constexpr float kPi = 3.14159265f;

// Tileable value noise on a lattice of `cells` per side.
struct Noise {
    uint32_t seed;
    float Hash(int x, int y, int cells) const {
        x = ((x % cells) + cells) % cells;
        y = ((y % cells) + cells) % cells;
        uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return float(h ^ (h >> 16)) / 4294967295.0f;
    }
    float Value(float u, float v, int cells) const {   // u, v in [0, 1)
        float x = u * float(cells), y = v * float(cells);
        int x0 = int(std::floor(x)), y0 = int(std::floor(y));
        float fx = x - float(x0), fy = y - float(y0);
        fx = fx * fx * (3 - 2 * fx);
        fy = fy * fy * (3 - 2 * fy);
        float a = Hash(x0, y0, cells), b = Hash(x0 + 1, y0, cells), c = Hash(x0, y0 + 1, cells), d = Hash(x0 + 1, y0 + 1, cells);
        return a + (b - a) * fx + (c - a) * fy + (a - b - c + d) * fx * fy;
    }
    float Fbm(float u, float v, int cells, int octaves) const {
        float s = 0, amp = 0.5f, norm = 0;
        for (int i = 0; i < octaves; ++i) {
            s += amp * Value(u, v, cells << i);
            norm += amp;
            amp *= 0.5f;
        }
        return s / norm;
    }
};

float Fract(float x) { return x - std::floor(x); }
float Smooth(float a, float b, float x) {
    float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

struct Texel {
    float r, g, b;   // albedo, 0..1 (sRGB), around 0.8 so the material colour tints it
    float h;         // height, 0..1
};

// Wood grain along v, rings from a wobbling centre.
Texel Grain(const Noise& n, float u, float v, float shade) {
    float wob = n.Fbm(u, v, 4, 3);
    float rings = Fract((u * 9 + wob * 3.5f) + 0.15f * std::sin(v * 2 * kPi * 2));
    float ring = Smooth(0.0f, 0.15f, rings) * (1 - Smooth(0.55f, 1.0f, rings));
    float fibre = n.Fbm(u * 1, v, 32, 2);
    float l = shade * (0.68f + 0.22f * ring + 0.12f * fibre);
    return {l * 1.02f, l * 0.98f, l * 0.93f, 0.5f + 0.3f * ring + 0.2f * fibre};
}

Texel Make(const std::string& p, float u, float v, const Noise& n) {
    if (p == "wood") return Grain(n, u, v, 1.0f);
    if (p == "floorboards") {
        // Six boards across, each of its own shade and offset, with dark seams and end joints.
        const int boards = 6;
        float bu = u * boards;
        int b = int(std::floor(bu));
        float across = bu - float(b);
        float offset = n.Hash(b, 7, 64);
        float along = Fract(v + offset);
        float shade = 0.82f + 0.2f * n.Hash(b, 3, 64);
        Texel t = Grain(n, Fract(across / boards + offset), along, shade);
        float seam = Smooth(0.0f, 0.035f, across) * (1 - Smooth(0.965f, 1.0f, across));
        float joint = Smooth(0.0f, 0.01f, along) * (1 - Smooth(0.99f, 1.0f, along));
        float wear = n.Fbm(u, v, 8, 3);
        float k = seam * joint;
        float scuff = 0.9f + 0.15f * wear;
        return {t.r * (0.35f + 0.65f * k) * scuff, t.g * (0.35f + 0.65f * k) * scuff, t.b * (0.35f + 0.65f * k) * scuff,
                t.h * k * 0.8f + 0.2f * k};
    }
    if (p == "wallpaper") {
        // Stripes and a row of small medallions, faded, worn at the bottom, stained.
        float stripe = 0.5f + 0.5f * std::cos(u * 2 * kPi * 6);
        float du = Fract(u * 6 + 0.5f) - 0.5f, dv = Fract(v * 4) - 0.5f;
        float medal = 1 - Smooth(0.12f, 0.2f, std::sqrt(du * du * 2.2f + dv * dv));
        float pattern = 0.86f + 0.06f * Smooth(0.3f, 0.7f, stripe) + 0.1f * medal;
        float wear = n.Fbm(u, v, 4, 4);
        float stain = Smooth(0.62f, 0.8f, n.Fbm(u + 0.37f, v + 0.11f, 2, 4));
        float fade = 0.9f + 0.1f * wear;
        float r = pattern * fade * (1 - 0.25f * stain), g = pattern * fade * (1 - 0.32f * stain),
              b = pattern * fade * (1 - 0.45f * stain);
        float paper = n.Fbm(u, v, 64, 2);
        return {r * (0.95f + 0.05f * paper), g * (0.95f + 0.05f * paper), b * (0.95f + 0.05f * paper),
                0.5f + 0.1f * medal + 0.15f * paper - 0.2f * stain};
    }
    if (p == "plaster") {
        float f = n.Fbm(u, v, 8, 5);
        float crack = 1 - Smooth(0.0f, 0.008f, std::fabs(n.Fbm(u, v, 3, 3) - 0.5f));
        float blot = Smooth(0.6f, 0.8f, n.Fbm(u + 0.5f, v, 2, 3));
        float l = (0.82f + 0.12f * f) * (1 - 0.2f * crack) * (1 - 0.15f * blot);
        return {l, l * 0.99f, l * 0.95f, f - 0.4f * crack};
    }
    if (p == "tiles") {
        // Four by four square tiles with grout, each a little off in shade and glaze.
        const int tiles = 4;
        float tu = u * tiles, tv = v * tiles;
        int ix = int(std::floor(tu)), iy = int(std::floor(tv));
        float fx = tu - float(ix), fy = tv - float(iy);
        float edge = std::min(std::min(fx, 1 - fx), std::min(fy, 1 - fy));
        float tile = Smooth(0.02f, 0.05f, edge);
        float shade = 0.85f + 0.12f * n.Hash(ix, iy, tiles);
        float dirt = n.Fbm(u, v, 8, 3);
        float l = tile * shade * (0.95f + 0.05f * dirt) + (1 - tile) * (0.45f + 0.1f * dirt);
        return {l, l, l * 0.97f, tile * (0.9f + 0.1f * Smooth(0.0f, 0.2f, edge))};
    }
    if (p == "fabric" || p == "carpet") {
        // A weave: threads across and along; carpet adds a loose pile and a faded border.
        const float threads = p == "fabric" ? 64 : 96;
        float a = 0.5f + 0.5f * std::sin(u * 2 * kPi * threads), b = 0.5f + 0.5f * std::sin(v * 2 * kPi * threads);
        bool over = (int(std::floor(u * threads)) + int(std::floor(v * threads))) % 2 == 0;
        float weave = over ? a : b;
        float pile = n.Fbm(u, v, 32, 3);
        float blot = Smooth(0.55f, 0.8f, n.Fbm(u + 0.2f, v + 0.6f, 2, 3));
        float l = (0.75f + 0.15f * weave + (p == "carpet" ? 0.15f * pile : 0.05f * pile)) * (1 - 0.2f * blot);
        return {l, l * 0.97f, l * 0.95f, 0.4f * weave + 0.6f * pile};
    }
    if (p == "metal") {
        float brush = n.Fbm(u * 0.05f, v, 128, 2);
        float rust = Smooth(0.6f, 0.85f, n.Fbm(u, v, 4, 5));
        float l = 0.8f + 0.15f * brush;
        return {l * (1 - 0.1f * rust) + 0.25f * rust, l * (1 - 0.4f * rust) + 0.05f * rust, l * (1 - 0.6f * rust),
                0.5f + 0.1f * brush + 0.3f * rust};
    }
    if (p == "paint") {
        float stroke = n.Fbm(u * 0.25f, v, 32, 3);
        float chip = Smooth(0.74f, 0.78f, n.Fbm(u, v, 32, 2));
        float dirt = n.Fbm(u, v, 4, 4);
        float l = (0.9f + 0.08f * stroke) * (1 - 0.15f * chip) * (0.95f + 0.05f * dirt);
        return {l, l * 0.98f, l * 0.95f, 0.6f + 0.1f * stroke - 0.3f * chip};
    }
    if (p == "glass") {
        // Old glass: faint ripples and grime toward the edges of the pane.
        float ripple = n.Fbm(u, v * 0.5f, 4, 3);
        float grime = Smooth(0.55f, 0.9f, n.Fbm(u, v, 4, 4));
        float l = 0.9f + 0.05f * ripple - 0.25f * grime;
        return {l, l, l * 0.98f, ripple};
    }
    return {1, 1, 1, 0.5f};
}

uint8_t Byte(float x) { return uint8_t(std::lround(std::clamp(x, 0.0f, 1.0f) * 255.0f)); }

float Bumpiness(const std::string& p) {
    if (p == "floorboards") return 3.0f;
    if (p == "tiles") return 4.0f;
    if (p == "plaster") return 2.0f;
    if (p == "carpet" || p == "fabric") return 1.5f;
    if (p == "wallpaper") return 1.0f;
    if (p == "glass") return 0.5f;
    return 1.2f;
}

}  // namespace

const std::vector<std::string>& Patterns() {
    static const std::vector<std::string> all{"wood", "floorboards", "wallpaper", "plaster", "tiles",
                                              "fabric", "carpet", "metal", "glass", "paint"};
    return all;
}

bool Known(const std::string& pattern) {
    const auto& all = Patterns();
    return std::find(all.begin(), all.end(), pattern) != all.end();
}

void Generate(const std::string& pattern, int size, std::vector<uint8_t>& albedo, std::vector<uint8_t>& normal) {
    const size_t n = size_t(size) * size_t(size);
    std::vector<float> height(n);
    albedo.assign(n * 4, 255);
    normal.assign(n * 4, 255);
    uint32_t seed = 1;
    for (char c : pattern) seed = seed * 31 + uint8_t(c);
    Noise noise{seed};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Texel t = Make(pattern, (float(x) + 0.5f) / float(size), (float(y) + 0.5f) / float(size), noise);
            size_t i = size_t(y) * size_t(size) + size_t(x);
            albedo[i * 4 + 0] = Byte(t.r);
            albedo[i * 4 + 1] = Byte(t.g);
            albedo[i * 4 + 2] = Byte(t.b);
            height[i] = t.h;
        }
    // The normal from the height's slope, wrapping at the edges like the texture does.
    const float k = Bumpiness(pattern) * float(size) / 256.0f;
    auto h = [&](int x, int y) { return height[size_t((y + size) % size) * size_t(size) + size_t((x + size) % size)]; };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = (h(x + 1, y) - h(x - 1, y)) * k, dy = (h(x, y + 1) - h(x, y - 1)) * k;
            float len = std::sqrt(dx * dx + dy * dy + 1);
            size_t i = (size_t(y) * size_t(size) + size_t(x)) * 4;
            // Rows run from the top (v down) in the image; the texture flips them on upload.
            normal[i + 0] = Byte(0.5f - 0.5f * dx / len);
            normal[i + 1] = Byte(0.5f + 0.5f * dy / len);
            normal[i + 2] = Byte(0.5f + 0.5f / len);
        }
}

ProceduralSurface Surface(const std::string& pattern) {
    if (!Known(pattern)) return {};
    static std::mutex m;
    static std::map<std::string, ProceduralSurface> made;
    std::lock_guard lock(m);
    auto it = made.find(pattern);
    if (it != made.end()) return it->second;
    // One pass makes both maps, on the first ask for either; headless nothing is made. Each map
    // is handed over, not copied. The other one is kept for its own ask, which comes at once
    // where the quality level draws normal maps, and never below it: it is dropped when another
    // surface is made. A texture that dropped its pixels after the upload and asks again gets
    // both made anew.
    struct Both {
        std::vector<uint8_t> maps[2];
        bool kept[2] = {};
    };
    auto both = std::make_shared<Both>();
    auto make = [both, pattern](int which) {
        static std::mutex making;
        static std::weak_ptr<Both> keeping;   // the one surface that holds a map not yet asked for
        std::lock_guard hold(making);
        if (!both->kept[which]) {
            if (auto other = keeping.lock(); other && other != both) {
                for (int i = 0; i < 2; ++i) std::vector<uint8_t>().swap(other->maps[i]), other->kept[i] = false;
            }
            Generate(pattern, kSize, both->maps[0], both->maps[1]);
            both->kept[0] = both->kept[1] = true;
            keeping = both;
        }
        both->kept[which] = false;
        return std::move(both->maps[which]);
    };
    ProceduralSurface s;
    s.albedo = Texture::Generated("procedural/" + pattern, kSize, kSize, [make] { return make(0); });
    s.normal = Texture::Generated("procedural/" + pattern + "_normal", kSize, kSize, [make] { return make(1); });
    made[pattern] = s;
    return s;
}

}  // namespace eng::procedural
