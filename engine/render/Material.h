#pragma once
// Materials, assets of kind "Material": a colour, an emission colour and an optional texture.
// Material NAME is content/materials/NAME.yaml:
//
//   color: [0.55, 0.35, 0.2]       # r, g, b[, a]
//   emission: [0, 0, 0]
//   texture: wood                   # content/textures/wood.png
//   smoothness: 0.2
//   transparent: false
//   pattern: floorboards            # a surface made in code (ProceduralTexture.h): its albedo and
//                                   # normal map; instead of, or beside, a texture
//   normalMap: bricks_n             # content/textures/bricks_n.png, tangent space
//   normalStrength: 1               # 0 flat to 2
//   mapping: world                  # uv (the mesh's coordinates) or world: projected along the
//                                   # surface's main axis, so scaled boxes keep the grain's size
//   tiling: 1.5                     # metres one repeat covers (world), or repeats across a UV unit
#include <memory>
#include <string>

#include "engine/core/Assets.h"
#include "engine/render/Texture.h"

namespace eng {

class Material {
public:
    static constexpr const char* kAssetKind = "Material";
    std::string name;
    Color color = Color::White();
    Color emissionColor = Color::Black();
    TextureRef texture;
    float smoothness = 0.5f;
    float metallic = 0;
    bool transparent = false;
    enum class Mapping { UV, World };
    std::string pattern;
    TextureRef normalMap;
    float normalStrength = 1;
    Mapping mapping = Mapping::UV;
    float tiling = 1;

    // Made in code and registered under `name`.
    static std::shared_ptr<Material> Create(const std::string& name, Color color, Color emission = Color::Black());
    // Strict: an unknown key or a bad value is an error "FILE:LINE: message".
    static std::shared_ptr<Material> Parse(const std::string& text, const std::string& name, const std::string& file,
                                           std::string& error);
    static std::shared_ptr<Material> Load(const std::string& name, std::string& error);
};

using MaterialRef = AssetRef<Material>;

}  // namespace eng
