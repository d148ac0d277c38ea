#pragma once
// Textures and sprites, assets of kinds "Texture" and "Sprite". A texture NAME is the image
// content/textures/NAME.png (or .jpg); "white" is always there. Headless, only the size is
// read; the pixels are decoded when a drawing backend first asks for them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Math.h"

namespace eng {

class Texture {
public:
    static constexpr const char* kAssetKind = "Texture";
    std::string name;
    int width = 0, height = 0;
    std::string path;   // the image file; empty for textures made in code

    // RGBA, 8 bits a channel, rows from the top. Empty when the file cannot be decoded.
    const std::vector<uint8_t>& Pixels() const;
    // Frees the pixels of a texture that can make them again (from its file or its maker): a
    // drawing backend that has uploaded them keeps no second copy. The next Pixels() makes them
    // anew. Textures made from pixels in memory keep theirs.
    void ReleasePixels() const;

    // Made in code and registered under `name`.
    static std::shared_ptr<Texture> Solid(const std::string& name, int w, int h, Color c);
    static std::shared_ptr<Texture> FromPixels(const std::string& name, int w, int h, std::vector<uint8_t> rgba);
    // Made in code when a drawing backend first asks for the pixels (never headless).
    static std::shared_ptr<Texture> Generated(const std::string& name, int w, int h,
                                              std::function<std::vector<uint8_t>()> make);
    static std::shared_ptr<Texture> Load(const std::string& name, std::string& error);

private:
    mutable std::vector<uint8_t> pixels_;
    mutable bool decoded_ = false;
    std::function<std::vector<uint8_t>()> make_;
};

// A sprite is a texture, or a part of one, drawn by UI images. Sprite NAME is all of texture NAME.
class Sprite {
public:
    static constexpr const char* kAssetKind = "Sprite";
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;   // pixels of the texture

    static std::shared_ptr<Sprite> FromTexture(const std::string& name, std::shared_ptr<Texture> t);
};

using TextureRef = AssetRef<Texture>;
using SpriteRef = AssetRef<Sprite>;

// A name as written in content: plain segments separated by '/', no "..".
bool IsSafeAssetName(const std::string& name);

}  // namespace eng
