/*
 * Creates textures from files, memory or maker functions, and sprites that cover them. Load reads
 * only an image's size and keeps its path; Pixels fills the cache later from the maker or the
 * path, and ReleasePixels empties it so that the next call fills it again. The two loaders
 * registered at the end let the asset store create either kind by name.
 */
#include "engine/render/Texture.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_FAILURE_USERMSG
#include <stb_image.h>

#include <algorithm>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace eng {
namespace {
// Adding 0.5 rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5, cut to
// 255.
uint8_t Byte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
constexpr int kMaxSide = 8192;
}  // namespace

bool IsSafeAssetName(const std::string& name) { return Files::IsSafeContentName(name); }

const std::vector<uint8_t>& Texture::Pixels() const {
    if (!decoded_ && make_) {
        // Set before the maker runs, so a result of the wrong size is not made again on each call;
        // the empty pixels stay until ReleasePixels.
        decoded_ = true;
        pixels_ = make_();
        if (pixels_.size() != size_t(width) * size_t(height) * 4) {
            Log::Error("Texture {}: made {} bytes of pixels for {}x{}", name, pixels_.size(), width, height);
            pixels_.clear();
        }
        return pixels_;
    }
    if (decoded_ || path.empty()) return pixels_;
    decoded_ = true;
    int w, h, n;
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        Log::Error("Texture {}: {} cannot be decoded: {}", name, path, stbi_failure_reason());
        return pixels_;
    }
    // The file may have changed since Load read its size. Pixels that no longer fit width and
    // height are dropped, and the result is empty.
    if (w == width && h == height) pixels_.assign(data, data + size_t(w) * size_t(h) * 4);
    stbi_image_free(data);
    return pixels_;
}

void Texture::ReleasePixels() const {
    // With neither maker nor path the pixels could not be made again, so they stay.
    if (!make_ && path.empty()) return;
    // Swapping with a temporary gives the memory back; clear() would keep the capacity.
    std::vector<uint8_t>().swap(pixels_);
    decoded_ = false;
}

std::shared_ptr<Texture> Texture::Solid(const std::string& name, int w, int h, Color c) {
    w = std::clamp(w, 1, kMaxSide);
    h = std::clamp(h, 1, kMaxSide);
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = Byte(c.r);
        px[i + 1] = Byte(c.g);
        px[i + 2] = Byte(c.b);
        px[i + 3] = Byte(c.a);
    }
    return FromPixels(name, w, h, std::move(px));
}

std::shared_ptr<Texture> Texture::FromPixels(const std::string& name, int w, int h, std::vector<uint8_t> rgba) {
    auto t = std::make_shared<Texture>();
    t->name = name;
    t->width = w;
    t->height = h;
    // Four bytes a pixel: 2x2 needs 16. A buffer of another length is replaced by opaque white.
    if (rgba.size() != size_t(w) * size_t(h) * 4) {
        Log::Error("Texture {}: {} bytes of pixels for {}x{}", name, rgba.size(), w, h);
        rgba.assign(size_t(std::max(w, 0)) * size_t(std::max(h, 0)) * 4, 255);
    }
    t->pixels_ = std::move(rgba);
    t->decoded_ = true;
    Assets::Add(kAssetKind, name, t);
    return t;
}

std::shared_ptr<Texture> Texture::Generated(const std::string& name, int w, int h, std::function<std::vector<uint8_t>()> make) {
    auto t = std::make_shared<Texture>();
    t->name = name;
    t->width = std::clamp(w, 1, kMaxSide);
    t->height = std::clamp(h, 1, kMaxSide);
    t->make_ = std::move(make);
    Assets::Add(kAssetKind, name, t);
    return t;
}

std::shared_ptr<Texture> Texture::Load(const std::string& name, std::string& error) {
    if (!IsSafeAssetName(name)) {
        error = fmt::format("\"{}\" is not a texture name", name);
        return nullptr;
    }
    std::string base = Files::ContentDir() + "/textures/" + name;
    // The first extension found decides: NAME.png hides NAME.jpg, and if it is unreadable the load
    // fails without trying the next.
    for (const char* ext : {".png", ".jpg", ".jpeg"}) {
        std::string path = base + ext;
        if (!Files::Exists(path)) continue;
        int w, h, n;
        if (!stbi_info(path.c_str(), &w, &h, &n)) {
            error = fmt::format("{}: not a readable image ({})", path, stbi_failure_reason());
            return nullptr;
        }
        if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) {
            error = fmt::format("{}: {}x{} is too large", path, w, h);
            return nullptr;
        }
        auto t = std::make_shared<Texture>();
        t->name = name;
        t->width = w;
        t->height = h;
        t->path = path;
        return t;
    }
    // Reached only when no image file has this name, so a white.png in the content takes
    // precedence.
    if (name == "white") {
        auto t = std::make_shared<Texture>();
        t->name = name;
        t->width = t->height = 1;
        t->pixels_ = {255, 255, 255, 255};
        t->decoded_ = true;
        return t;
    }
    error = fmt::format("Texture \"{}\" not found ({}.png)", name, base);
    return nullptr;
}

std::shared_ptr<Sprite> Sprite::FromTexture(const std::string& name, std::shared_ptr<Texture> t) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    // Read before the move below empties t; a null texture leaves the rect at its default.
    if (t) s->rect = {0, 0, float(t->width), float(t->height)};
    s->texture = std::move(t);
    return s;
}

namespace {
// A constant initialised by a lambda, so the loaders are registered without an explicit call.
const bool registered = [] {
    Assets::RegisterLoader(Texture::kAssetKind, [](const std::string& name, std::string& error) -> std::shared_ptr<void> {
        return Texture::Load(name, error);
    });
    Assets::RegisterLoader(Sprite::kAssetKind, [](const std::string& name, std::string& error) -> std::shared_ptr<void> {
        auto t = Assets::Load(Texture::kAssetKind, name, error);
        if (!t) return nullptr;
        return Sprite::FromTexture(name, std::static_pointer_cast<Texture>(t));
    });
    return true;
}();
}  // namespace

}  // namespace eng
