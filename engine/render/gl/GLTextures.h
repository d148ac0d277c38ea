#pragma once
// GL textures made from the engine's textures, uploaded once per texture and colour space.
// Entries whose texture died are dropped by Purge.
#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <utility>

namespace eng {
class Texture;
struct QualityLevel;
}

namespace eng::gl {

// One channel of coverage (a font atlas), sampled as white with that alpha: a quarter of the
// memory of the same texture in RGBA, drawn the same by any shader that multiplies by it.
GLuint AlphaTexture(const unsigned char* alpha, int w, int h);
void DeleteTexture(GLuint id);

class TextureCache {
public:
    ~TextureCache();
    // sRGB for surfaces lit in linear space; plain for the overlay, which blends as stored.
    // `repeat` tiles linear data too (normal maps); the overlay's plain textures clamp.
    GLuint Get(const std::shared_ptr<Texture>& t, bool srgb, const QualityLevel& quality, bool repeat = false);
    GLuint White();
    void Purge();
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<Texture> texture;
        GLuint id = 0;
        int limit = -1;
        float aniso = 0;
        int levels = 1;
        bool trilinear = true;
    };
    std::map<std::pair<const Texture*, int>, Entry> entries_;
    GLuint white_ = 0;
};

}  // namespace eng::gl
