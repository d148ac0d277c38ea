#pragma once
// Surfaces made in code, so the house needs no image files: wood grain, floorboards, wallpaper
// with wear and stains, plaster, tiles, fabric, carpet, metal, glass and old paint. Each pattern makes an
// albedo (a pale detail map the material's colour tints) and a normal map from the same height
// field, tiling seamlessly. Their pixels are made when a drawing backend first asks for them
// (never headless), the same on every run: their own seeded noise, never the game's random numbers.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace eng {

struct ProceduralSurface {
    std::shared_ptr<Texture> albedo;   // sRGB
    std::shared_ptr<Texture> normal;   // tangent space, +z out of the surface
};

namespace procedural {

const std::vector<std::string>& Patterns();
bool Known(const std::string& pattern);
// Registered as textures "procedural/PATTERN" and "procedural/PATTERN_normal"; made on the
// first call, shared after. Null for an unknown pattern.
ProceduralSurface Surface(const std::string& pattern);
// The raw maps, size x size, RGBA rows from the top (tests and benchmarks).
void Generate(const std::string& pattern, int size, std::vector<uint8_t>& albedo, std::vector<uint8_t>& normal);

}  // namespace procedural
}  // namespace eng
