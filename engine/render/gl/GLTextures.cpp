#include "engine/render/gl/GLTextures.h"

#include <algorithm>
#include <vector>

#include "engine/render/QualitySettings.h"
#include "engine/render/Texture.h"

namespace eng::gl {

GLuint AlphaTexture(const unsigned char* alpha, int w, int h) {
    if (!alpha || w <= 0 || h <= 0) return 0;
    GLint last = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &last);
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, alpha);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glBindTexture(GL_TEXTURE_2D, GLuint(last));
    return id;
}

void DeleteTexture(GLuint id) {
    if (id) glDeleteTextures(1, &id);
}

TextureCache::~TextureCache() {
    for (auto& [k, e] : entries_) glDeleteTextures(1, &e.id);
    if (white_) glDeleteTextures(1, &white_);
}

GLuint TextureCache::White() {
    if (!white_) {
        const unsigned char px[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return white_;
}

GLuint TextureCache::Get(const std::shared_ptr<Texture>& t, bool srgb, const QualityLevel& q, bool repeat) {
    if (!t) return White();
    repeat = repeat || srgb;
    auto key = std::make_pair(t.get(), int(srgb) | int(repeat) << 1);
    auto it = entries_.find(key);
    if (it != entries_.end() && it->second.texture.lock() != t) {
        glDeleteTextures(1, &it->second.id);   // a new texture at a dead one's address
        entries_.erase(it);
        it = entries_.end();
    }
    int limit = std::clamp(q.masterTextureLimit, 0, 3);
    // Surfaces ask for it and get 2x where the level enables it and filters soft shadows (High
    // and up: software GL pays for every extra tap, a third of Medium's shading in the house);
    // forced, every texture gets the most the driver has (up to 16x); the overlay's textures are
    // drawn flat and need none.
    static const float maxAniso = [] {
        GLfloat m = 1;
        if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") || epoxy_gl_version() >= 46)
            glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &m);
        return std::max(1.0f, float(m));
    }();
    float aniso = q.anisotropicFiltering == AnisotropicFiltering::ForceEnable ? std::min(16.0f, maxAniso)
                  : q.anisotropicFiltering == AnisotropicFiltering::Enable && repeat && q.shadows == ShadowQuality::All ? std::min(2.0f, maxAniso)
                                                                                       : 1.0f;
    if (it == entries_.end()) {
        const std::vector<uint8_t>& px = t->Pixels();
        int w = t->width, h = t->height;
        if (px.empty() || w <= 0 || h <= 0 || px.size() < size_t(w) * size_t(h) * 4) return White();
        // Rows come from the top; texture coordinates start at the bottom.
        std::vector<uint8_t> flipped(px.size());
        size_t row = size_t(w) * 4;
        for (int y = 0; y < h; ++y) std::copy_n(&px[size_t(h - 1 - y) * row], row, &flipped[size_t(y) * row]);
        Entry e;
        e.texture = t;
        glGenTextures(1, &e.id);
        glBindTexture(GL_TEXTURE_2D, e.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        t->ReleasePixels();   // the driver has its own copy
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
        int levels = 1;
        for (int side = std::max(w, h); side > 1; side /= 2) ++levels;
        e.levels = levels;
        it = entries_.emplace(key, e).first;
    }
    Entry& e = it->second;
    // Blending two mip levels is for the levels with soft shadows (High and up): software GL
    // pays dearly for it on every pixel.
    const bool trilinear = q.shadows == ShadowQuality::All;
    if (e.limit != limit || e.aniso != aniso || e.trilinear != trilinear) {
        glBindTexture(GL_TEXTURE_2D, e.id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
        e.trilinear = trilinear;
        // The texture limit drops the finest mip levels, as a smaller upload would.
        // Never past the smallest level a small texture has.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, std::min(limit, e.levels - 1));
        if (maxAniso > 1) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, aniso);
        e.limit = limit;
        e.aniso = aniso;
    }
    return e.id;
}

void TextureCache::Purge() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.texture.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng::gl
