/*
 * Turns a frame's list of 2D items into ImGui triangles and puts them over the scene. DrawOverlay
 * hands each item to a Painter, which writes into one ImDrawList with the fonts that
 * AddOverlayFonts loaded. With a built OverlayCache the list is hashed: a new hash renders it into
 * a texture and works out the tiles it covers, a repeated one reuses both. Composite then blends
 * those tiles over the bound framebuffer, at once or later if the caller asked to defer. The ImGui
 * context and its font texture must exist before anything is drawn.
 */
#include "engine/render/gl/GLOverlay.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GLProgram.h"
#include "engine/render/gl/GLTextures.h"

namespace eng::gl {
namespace {

constexpr const char* kSansFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kMonoFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
// The overlay draws each text with the nearest size at or above the one asked for, scaled.
constexpr float kSizes[] = {13, 16, 20, 26, 34, 48, 64};
constexpr int kSizeCount = int(sizeof(kSizes) / sizeof(kSizes[0]));
// Fonts up to this size get two horizontal samples per pixel in the atlas, here 13 and 16; the
// larger ones get one.
constexpr float kOversampledUpTo = 16;

// One slot for each entry of kSizes, filled by AddOverlayFonts. The fonts belong to ImGui's atlas,
// so the pointers are good only while it lives. With the built-in font all slots hold the same
// pointer.
ImFont* gFonts[kSizeCount] = {};
ImFont* gDeveloper = nullptr;

// Pairs of first and last code point, ended by 0. The array is static because ImGui keeps the
// pointer and reads it when the atlas is built, after AddOverlayFonts has returned.
const ImWchar* GlyphRanges() {
    // Latin with its extensions, Greek and Cyrillic: what the translation tables may hold; the
    // arrows of the captions and the controls page.
    static const ImWchar ranges[] = {0x0020, 0x024F, 0x0370, 0x03FF, 0x0400, 0x04FF, 0x2010, 0x205E, 0x20AC, 0x20AC, 0x2190, 0x2195, 0};
    return ranges;
}

// Clamps each channel to 0..1 and rounds it to a byte: 0.5 becomes 128, 3 becomes 255. NaN and
// infinity count as 0, since lround has no defined result for them.
ImU32 Col(Color c) {
    auto ch = [](float v) { return int(std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 255)); };
    return IM_COL32(ch(c.r), ch(c.g), ch(c.b), ch(c.a));
}

Color Mul(Color a, Color b) { return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a); }

// Walks up the sizes and stops at the first that is large enough: 18 gives the 20 font, while 100
// runs off the end and keeps the 64 one, to be enlarged. Empty slots are skipped; with none filled
// the atlas's first font serves, or null if it has none.
ImFont* FontFor(float px) {
    ImFont* best = nullptr;
    for (int i = 0; i < kSizeCount; ++i) {
        if (!gFonts[i]) continue;
        best = gFonts[i];
        if (kSizes[i] >= px) break;
    }
    return best ? best : ImGui::GetIO().Fonts->Fonts.empty() ? nullptr : ImGui::GetIO().Fonts->Fonts[0];
}

// Holds references to the draw list and the texture cache, so it must not outlive either.
struct Painter {
    ImDrawList& list;
    TextureCache& textures;
    ImTextureID fontTexture;

    // ImGui's OpenGL backend expects the texture name itself widened into the id, not a pointer to
    // something.
    static ImTextureID Id(GLuint t) { return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(t)); }

    // A texture held by the item wins over one looked up by name, and 0 means there is neither.
    // Draw skips a Texture item on 0, while Image puts the white texture in its place and so
    // paints a plain tinted rectangle.
    GLuint TextureOf(const Draw2D& d) {
        std::shared_ptr<Texture> t = d.textureRef;
        if (!t && !d.texture.empty()) t = Assets::Get<Texture>(d.texture);
        return t ? textures.Get(t, false, QualitySettings::current()) : 0;
    }

    // Cuts the text into lines, then places the block by their number and each line by its
    // measured width. The lines are views into d.text, which has to stay unchanged until the last
    // one is drawn.
    void Text(const Draw2D& d, Rect r, float pad, bool wrap) {
        if (d.text.empty() || d.textColor.a <= 0) return;
        float size = float(std::clamp(d.fontSize, 4, 300));
        ImFont* font = FontFor(size);
        if (!font) return;
        // Relative to the size the font was loaded at: 18 drawn with the 20 font gives 0.9.
        float scale = size / font->FontSize;
        // Zero means no wrapping in the loop below. The minimum of 1 keeps wrapping on in a
        // rectangle narrower than its padding.
        float wrapWidth = wrap ? std::max(1.0f, r.width - 2 * pad) : 0.0f;
        // Split into lines first, so that each line is aligned on its own.
        std::vector<std::string_view> lines;
        std::string_view all = d.text;
        // With `<=` a text that ends in a newline gets one more, empty line, so "a\n" takes the
        // height of two. On the last line find returns npos, which min turns into the end of the
        // text.
        for (size_t start = 0; start <= all.size();) {
            size_t nl = std::min(all.find('\n', start), all.size());
            const char* s = all.data() + start;
            const char* lineEnd = all.data() + nl;
            if (s == lineEnd) lines.emplace_back(s, 0);
            while (s < lineEnd) {
                const char* cut = wrapWidth > 0 ? font->CalcWordWrapPositionA(scale, s, lineEnd, wrapWidth) : lineEnd;
                // If not even one character fits, one is taken anyway, or the loop would never
                // advance. Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves
                // past them and does not split it.
                if (cut <= s) {
                    cut = s + 1;
                    while (cut < lineEnd && (static_cast<unsigned char>(*cut) & 0xC0) == 0x80) ++cut;
                }
                lines.emplace_back(s, size_t(cut - s));
                // Spaces after a cut are dropped, so that a wrapped line starts with its next
                // word. Spaces at the start of the text or after a newline stay.
                s = cut;
                while (s < lineEnd && *s == ' ') ++s;
            }
            start = nl + 1;
        }
        float lineHeight = size * 1.15f;
        float total = lineHeight * float(lines.size());
        int a = int(d.alignment);
        // For example, 5 gives column 2 and row 1, the middle right.
        int col = a % 3, row = a / 3;   // TextAnchor: Upper, Middle, Lower rows of Left, Center, Right
        // The rectangle only positions the block and does not clip it: a centred text that is too
        // tall sticks out equally above and below.
        float y = row == 0 ? r.y + pad : row == 1 ? r.y + (r.height - total) * 0.5f : r.y + r.height - pad - total;
        ImU32 c = Col(d.textColor);
        // A dark outline under every text, so that it reads over the flashlight's hot spot as
        // well as over the dark; it grows with the size of the letters.
        const float o = std::max(1.0f, std::round(size / 16.0f));
        // The outline's alpha follows that of the text, so that both fade together.
        const ImU32 edge = Col(Color(0, 0, 0, std::clamp(d.textColor.a, 0.0f, 1.0f) * 0.85f));
        for (std::string_view line : lines) {
            float w = font->CalcTextSizeA(size, FLT_MAX, 0, line.data(), line.data() + line.size()).x;
            float x = col == 0 ? r.x + pad : col == 1 ? r.x + (r.width - w) * 0.5f : r.x + r.width - pad - w;
            // Whole pixels keep the letters from landing on fractions. Half of the extra line
            // height goes above them: at size 20 a line is 23 high and the text starts 1.5 below
            // its top, before the rounding down.
            const ImVec2 at(std::floor(x), std::floor(y + (lineHeight - size) * 0.5f));
            // The eight positions around the text, row by row: 0 to 2 above, 3 and 4 beside, 5 to
            // 7 below. They come first so that the text covers them. At size 48 the offset is 3
            // pixels, below 24 it is 1.
            for (int k = 0; k < 8; ++k) {
                const float dx = k == 0 || k == 3 || k == 5 ? -o : k == 2 || k == 4 || k == 7 ? o : 0;
                const float dy = k < 3 ? -o : k > 4 ? o : 0;
                list.AddText(font, size, ImVec2(at.x + dx, at.y + dy), edge, line.data(), line.data() + line.size());
            }
            list.AddText(font, size, at, c, line.data(), line.data() + line.size());
            y += lineHeight;
        }
    }

    void Panel(Rect r, Color fill, Color border, float rounding) {
        ImVec2 a(r.x, r.y), b(r.x + r.width, r.y + r.height);
        list.AddRectFilled(a, b, Col(fill), rounding);
        if (border.a > 0) list.AddRect(a, b, Col(border), rounding, 0, 1.0f);
    }

    // An image, or a part of it when filled: horizontal and vertical cut the rectangle, radial
    // sweeps clockwise from the top.
    void Image(Rect r, GLuint tex, Color tint, float fill, int method, int origin) {
        ImTextureID id = tex ? Id(tex) : Id(textures.White());
        fill = std::clamp(std::isfinite(fill) ? fill : 0.0f, 0.0f, 1.0f);
        if (fill <= 0 || tint.a <= 0) return;
        ImU32 c = Col(tint);
        // Texture rows are stored bottom first.
        float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
        // The Prim calls take their texture from the list's current state, so it has to be pushed
        // before PrimReserve. Both ways out from here on must pop it again.
        list.PushTextureID(id);
        // A full radial image goes to the other branch, where neither cut applies and the whole
        // rectangle is drawn.
        if (method == 2 && fill < 1) {
            ImVec2 centre((x0 + x1) * 0.5f, (y0 + y1) * 0.5f);
            // One triangle for each 1/48 of a turn, and at least three: a fill of 0.25 gives 12.
            int segments = std::max(3, int(48 * fill));
            // Minus a quarter turn points straight up. As y grows downwards on the screen, growing
            // angles run clockwise.
            float start = -float(M_PI) * 0.5f, sweep = 2 * float(M_PI) * fill;
            auto uvOf = [&](ImVec2 p) { return ImVec2((p.x - x0) / r.width, 1 - (p.y - y0) / r.height); };
            auto edge = [&](float ang) {
                // The point where the ray from the centre leaves the rectangle.
                float dx = std::cos(ang), dy = std::sin(ang);
                // Distances along the ray to the left or right side and to the top or bottom; the
                // nearer one is where it leaves. A ray parallel to a pair of sides gets a huge
                // distance to them, so the other pair decides: straight up in a 200 x 100
                // rectangle gives 50.
                float tx = std::abs(dx) > 1e-6f ? (r.width * 0.5f) / std::abs(dx) : 1e9f;
                float ty = std::abs(dy) > 1e-6f ? (r.height * 0.5f) / std::abs(dy) : 1e9f;
                float t = std::min(tx, ty);
                return ImVec2(centre.x + dx * t, centre.y + dy * t);
            };
            // A fan around the centre: n triangles need the centre and n + 1 points on the rim.
            // The counts must match what is written below, as PrimReserve has already grown the
            // buffers by them.
            list.PrimReserve(segments * 3, segments + 2);
            // Read after PrimReserve, which may begin a new vertex offset and restart the
            // numbering.
            ImDrawIdx base = ImDrawIdx(list._VtxCurrentIdx);
            list.PrimWriteVtx(centre, uvOf(centre), c);
            for (int i = 0; i <= segments; ++i) {
                ImVec2 p = edge(start + sweep * float(i) / float(segments));
                list.PrimWriteVtx(p, uvOf(p), c);
            }
            for (int i = 0; i < segments; ++i) {
                list.PrimWriteIdx(base);
                list.PrimWriteIdx(ImDrawIdx(base + 1 + i));
                list.PrimWriteIdx(ImDrawIdx(base + 2 + i));
            }
        } else {
            float u0 = 0, u1 = 1, v0 = 1, v1 = 0;   // v0 at the top edge
            // A cut edge moves by whole pixels: a meter that drains a little every frame (the
            // flashlight's) would otherwise change the overlay, and redraw it, every frame.
            if (method == 0 && fill < 1 && r.width > 0) {
                // The texture coordinates are cut by the same share as the rectangle, so the image
                // is uncovered and not squeezed. With width 150 and fill 0.333, 49.95 rounds to 50
                // and both use 50/150.
                fill = std::round(r.width * fill) / r.width;
                // Origin 1 keeps the right edge in place, any other value the left.
                if (origin == 1) { x0 = x1 - r.width * fill; u0 = 1 - fill; }
                else { x1 = x0 + r.width * fill; u1 = fill; }
            } else if (method == 1 && fill < 1 && r.height > 0) {
                fill = std::round(r.height * fill) / r.height;
                if (origin == 1) { y1 = y0 + r.height * fill; v1 = 1 - fill; }   // from the top
                else { y0 = y1 - r.height * fill; v0 = fill; }                 // from the bottom
            }
            // Rounding can bring a small fill down to nothing: 0.004 of 100 pixels is 0.4, which
            // becomes 0.
            if (fill <= 0) {
                list.PopTextureID();
                return;
            }
            list.AddImage(id, ImVec2(x0, y0), ImVec2(x1, y1), ImVec2(u0, v0), ImVec2(u1, v1), c);
        }
        list.PopTextureID();
    }

    // Items with a NaN or infinity in the rectangle are dropped before any layout. `d.color`
    // multiplies the built-in panel colours, so white leaves them as they are; the text has its
    // own textColor.
    void Draw(const Draw2D& d) {
        Rect r = d.rect;
        if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height)) return;
        switch (d.kind) {
            case Draw2D::Kind::Label:
            case Draw2D::Kind::Text: Text(d, r, 0, true); break;
            case Draw2D::Kind::Box:
                Panel(r, Mul(Color(0.10f, 0.10f, 0.11f, 0.80f), d.color), Mul(Color(0.4f, 0.4f, 0.42f, 0.6f), d.color), 3);
                Text(d, r, 4, true);
                break;
            case Draw2D::Kind::Button:
                Panel(r, Mul(d.on ? Color(0.32f, 0.30f, 0.30f, 0.92f) : Color(0.16f, 0.15f, 0.15f, 0.88f), d.color),
                      Mul(Color(0.55f, 0.52f, 0.5f, 0.8f), d.color), 4);
                Text(d, r, 4, false);
                break;
            case Draw2D::Kind::TextField:
            case Draw2D::Kind::TextArea:
                Panel(r, Mul(Color(0.05f, 0.05f, 0.05f, 0.9f), d.color), Mul(Color(0.45f, 0.45f, 0.45f, 0.8f), d.color), 2);
                // Only a TextArea wraps; a TextField breaks at newlines alone.
                Text(d, r, 4, d.kind == Draw2D::Kind::TextArea);
                break;
            case Draw2D::Kind::Toggle: {
                // The box shrinks with rows lower than 16 pixels, and the tick's points are
                // fractions of its side, so they shrink along.
                float s = std::min(r.height, 16.0f);
                Rect box{r.x, r.y + (r.height - s) * 0.5f, s, s};
                Panel(box, Mul(Color(0.08f, 0.08f, 0.08f, 0.9f), d.color), Mul(Color(0.6f, 0.6f, 0.6f, 0.9f), d.color), 2);
                if (d.on) {
                    ImU32 c = Col(Mul(Color(0.9f, 0.88f, 0.85f, 1), d.color));
                    list.AddLine(ImVec2(box.x + s * 0.2f, box.y + s * 0.5f), ImVec2(box.x + s * 0.42f, box.y + s * 0.75f), c, 2);
                    list.AddLine(ImVec2(box.x + s * 0.42f, box.y + s * 0.75f), ImVec2(box.x + s * 0.8f, box.y + s * 0.22f), c, 2);
                }
                // The label is aligned within what the box and a gap of 5 leave over. The width
                // stops at 0, as the alignment is worked out from it.
                Rect label{r.x + s + 5, r.y, std::max(0.0f, r.width - s - 5), r.height};
                Text(d, label, 0, false);
                break;
            }
            case Draw2D::Kind::Texture: {
                GLuint t = TextureOf(d);
                if (t) Image(r, t, d.color, 1, 0, 0);
                break;
            }
            case Draw2D::Kind::Image: Image(r, TextureOf(d), d.color, d.fillAmount, d.fillMethod, d.fillOrigin); break;
        }
    }
};

}  // namespace

// Needs the ImGui context, and has to run before the font atlas is turned into a texture. False
// means the sans font is missing; the overlay still draws, scaling ImGui's built-in font to each
// size.
bool AddOverlayFonts() {
    ImGuiIO& io = ImGui::GetIO();
    bool found = std::filesystem::exists(kSansFile);
    if (found) {
        // No horizontal oversampling above the small sizes: three times the atlas (ImGui's
        // default) for a sharpness of half-pixel positions that large type does not show.
        ImFontConfig config;
        for (int i = 0; i < kSizeCount; ++i) {
            config.OversampleH = kSizes[i] <= kOversampledUpTo ? 2 : 1;
            gFonts[i] = io.Fonts->AddFontFromFileTTF(kSansFile, kSizes[i], &config, GlyphRanges());
        }
        config.OversampleH = 2;
        // Without the monospaced file the 16-pixel sans font stands in, entry 1 of kSizes.
        gDeveloper = std::filesystem::exists(kMonoFile) ? io.Fonts->AddFontFromFileTTF(kMonoFile, 15, &config, GlyphRanges())
                                                         : gFonts[1];
    } else {
        Log::Warning("{} is not installed: the overlay uses ImGui's built-in font", kSansFile);
        ImFont* builtIn = io.Fonts->AddFontDefault();
        for (auto& f : gFonts) f = builtIn;
        gDeveloper = builtIn;
    }
    // This affects ImGui's own windows; overlay texts pass their font explicitly.
    io.FontDefault = gDeveloper;
    return found;
}

// Null until AddOverlayFonts has run.
ImFont* DeveloperFont() { return gDeveloper; }

namespace {

// The positions in quads_ are already in clip space, so no matrix is needed.
constexpr const char* kCompositeVS = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
out vec2 vUV;
void main() {
    vUV = aUV;
    gl_Position = vec4(aPos, 0.0, 1.0);
}
)";
constexpr const char* kCompositeFS = R"(#version 330 core
in vec2 vUV;
uniform sampler2D uTex;
out vec4 oColor;
void main() { oColor = texture(uTex, vUV); }   // premultiplied by the blending that drew it
)";

// Side in pixels of the squares in which the overlay's coverage is recorded. Smaller tiles fit the
// contents more closely and blend fewer empty pixels, but make more quads.
constexpr int kTile = 32;

// What the overlay draws: its triangles, colours, textures and clip rectangles, and the size.
uint64_t KeyOf(const ImDrawList& list, int width, int height) {
    // DrawOverlay takes equal keys for equal pictures without comparing further, so whatever can
    // change the picture has to be mixed in here. Width and height fill separate halves, which
    // keeps 800 x 600 apart from 600 x 800.
    uint64_t h = 0x9E3779B97F4A7C15ull ^ (uint64_t(uint32_t(width)) << 32 | uint32_t(height));
    // Eight bytes at a time, read by memcpy because the data need not be aligned for a uint64_t,
    // then the rest singly. A multiplication carries changes only towards the high bits; the shift
    // brings them back down.
    auto mix = [&](const void* data, size_t bytes) {
        const unsigned char* p = static_cast<const unsigned char*>(data);
        for (; bytes >= 8; bytes -= 8, p += 8) {
            uint64_t v;
            std::memcpy(&v, p, 8);
            h = (h ^ v) * 0x100000001B3ull;
            h ^= h >> 29;
        }
        for (; bytes; --bytes, ++p) h = (h ^ *p) * 0x100000001B3ull;
    };
    mix(list.VtxBuffer.Data, size_t(list.VtxBuffer.Size) * sizeof(ImDrawVert));
    mix(list.IdxBuffer.Data, size_t(list.IdxBuffer.Size) * sizeof(ImDrawIdx));
    for (const ImDrawCmd& c : list.CmdBuffer) {
        mix(&c.ClipRect, sizeof c.ClipRect);
        mix(&c.TextureId, sizeof c.TextureId);
        mix(&c.ElemCount, sizeof c.ElemCount);
        mix(&c.IdxOffset, sizeof c.IdxOffset);
    }
    return h | 1;   // never 0, which means nothing cached
}

}  // namespace

OverlayCache::OverlayCache() : composite_(std::make_unique<Program>()) {}

// The context that made these objects must still be current.
OverlayCache::~OverlayCache() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (tex_) glDeleteTextures(1, &tex_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
}

// Call it once, with the context current. If the program fails to build, it returns before making
// a vertex array, and without one DrawOverlay bypasses the cache.
bool OverlayCache::Build(std::string& error) {
    if (!composite_->Build("overlay", kCompositeVS, kCompositeFS, error)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    // A vertex is four floats: x and y, then u and v from byte 8. Whatever fills quads_ has to
    // keep this layout.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<void*>(2 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

// Runs Composite once with a throwaway transparent texel, so that work the driver puts off until a
// first draw happens now. Blending it leaves the bound framebuffer's pixels as they were. Call it
// before the first overlay: it empties quads_ but not key_, and a later match would find no tiles
// to draw.
void OverlayCache::WarmUp() {
    if (!vao_) return;
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    const unsigned char px[4] = {0, 0, 0, 0};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Composite reads its texture from tex_, so the small one is lent to it for the call. The
    // second swap puts the old name back and leaves the small one in `t` to be deleted.
    std::swap(t, tex_);
    // One triangle reaching to 3 on both axes covers the whole clip square from -1 to 1.
    quads_ = {-1, -1, 0, 0, 3, -1, 1, 0, -1, 3, 0, 1};
    Composite(1, 1);
    std::swap(t, tex_);
    glDeleteTextures(1, &t);
    quads_.clear();
}

// Draws into whichever framebuffer is bound, which should have the size the overlay was rendered
// at, so that texels fall on pixels. Depth test, culling, scissor test and blending are off
// afterwards and not restored.
void OverlayCache::Composite(int width, int height) {
    if (quads_.empty()) return;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // The stored colour already carries its alpha. White at half alpha is stored as 0.5 and over a
    // background of 0.2 gives 0.5 + 0.2 * 0.5 = 0.6, the same as drawing it there directly.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    composite_->Use();
    composite_->Set("uTex", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // New storage on each call lets the driver keep the previous data for a draw still in progress
    // instead of waiting for it.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(quads_.size() * sizeof(float)), quads_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(quads_.size() / 4));
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

// Returns the number of items, or 0 when there is nothing to draw or to draw with. With `deferred`
// given, -1 means that no cache can serve and the caller has to draw the overlay itself, while
// `*deferred` set to true means that the picture is ready and the caller still has to run
// Composite.
int DrawOverlay(const std::vector<Draw2D>& items, int width, int height, TextureCache& textures, OverlayCache* cache, bool* deferred) {
    if (deferred) *deferred = false;
    if (items.empty() || width <= 0 || height <= 0 || !ImGui::GetCurrentContext()) return 0;
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    if (!atlas->TexID) return 0;   // the renderer has not made its font texture yet
    // A list apart from those of ImGui's windows. It starts with no clip rectangle or texture of
    // its own, so both are pushed before the painter adds anything.
    ImDrawList list(ImGui::GetDrawListSharedData());
    list._ResetForNewFrame();
    list.PushClipRect(ImVec2(0, 0), ImVec2(float(width), float(height)));
    list.PushTextureID(atlas->TexID);
    Painter p{list, textures, atlas->TexID};
    for (const Draw2D& d : items) p.Draw(d);
    list.PopTextureID();
    list.PopClipRect();
    // Nothing visible came out, for example from empty texts. The cached picture and its key stay,
    // ready if the same overlay returns.
    if (list.VtxBuffer.Size == 0) return int(items.size());

    ImDrawList* lists[] = {&list};
    ImDrawData data;
    data.Valid = true;
    data.CmdLists = lists;
    data.CmdListsCount = 1;
    data.TotalVtxCount = list.VtxBuffer.Size;
    data.TotalIdxCount = list.IdxBuffer.Size;
    // With the origin at 0 and a scale of 1, ImGui's units are pixels of the frame, which the tile
    // arithmetic below relies on.
    data.DisplayPos = ImVec2(0, 0);
    data.DisplaySize = ImVec2(float(width), float(height));
    data.FramebufferScale = ImVec2(1, 1);
    if (!cache || !cache->vao_) {
        if (deferred) return -1;   // the caller draws it into the frame itself
        ImGui_ImplOpenGL3_RenderDrawData(&data);
        return int(items.size());
    }
    const uint64_t key = KeyOf(list, width, height);
    // An unchanged overlay costs building its list, the hash and the blend; the texture and quads_
    // of the earlier call are used again.
    if (key == cache->key_ && cache->w_ == width && cache->h_ == height) {
        ++cache->hits;
        if (deferred)
            *deferred = true;
        else
            cache->Composite(width, height);
        return int(items.size());
    }
    ++cache->misses;
    // Rendering into the cache binds another framebuffer, so the caller's is remembered here and
    // bound again on both ways out.
    GLint frame = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &frame);
    if (cache->w_ != width || cache->h_ != height || !cache->fbo_) {
        if (cache->fbo_) glDeleteFramebuffers(1, &cache->fbo_);
        if (cache->tex_) glDeleteTextures(1, &cache->tex_);
        glGenTextures(1, &cache->tex_);
        glBindTexture(GL_TEXTURE_2D, cache->tex_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // Each texel falls on one pixel, so nearest filtering loses nothing. The default minifying
        // filter would need mipmaps, which this texture does not have.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glGenFramebuffers(1, &cache->fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, cache->fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, cache->tex_, 0);
        cache->w_ = width;
        cache->h_ = height;
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // Drawn straight into the frame from now on.
            Log::Error("OpenGL: the overlay's render target is incomplete");
            glBindFramebuffer(GL_FRAMEBUFFER, GLuint(frame));
            glDeleteFramebuffers(1, &cache->fbo_);
            glDeleteVertexArrays(1, &cache->vao_);
            // A vao_ of 0 marks the cache as unusable: later calls turn off before reaching this
            // point, so the error is logged once. Zeroing both names also keeps the destructor
            // from deleting them again.
            cache->fbo_ = cache->vao_ = 0;
            if (deferred) return -1;
            ImGui_ImplOpenGL3_RenderDrawData(&data);
            return int(items.size());
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, cache->fbo_);
    glViewport(0, 0, width, height);
    // glClear obeys the scissor test, and a rectangle left over from earlier drawing would keep
    // part of the old picture.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    // ImGui blends colour by alpha and alpha by one: over a clear target that leaves colour
    // premultiplied, which goes over the scene with (1, 1 - alpha) as if drawn there.
    ImGui_ImplOpenGL3_RenderDrawData(&data);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(frame));
    // Set only once the texture holds the picture, so that the failure path above does not leave a
    // key without one.
    cache->key_ = key;
    // The tiles the triangles touch, a quad for each run of them along a row.
    const int tx = (width + kTile - 1) / kTile, ty = (height + kTile - 1) / kTile;
    // One byte for each tile, rows from the top. The counts are rounded up to include partial
    // tiles at the right and bottom: 1920 x 1080 gives 60 x 34.
    std::vector<uint8_t> used(size_t(tx) * size_t(ty), 0);
    for (const ImDrawCmd& c : list.CmdBuffer) {
        for (unsigned i = 0; i + 2 < c.ElemCount; i += 3) {
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (unsigned k = 0; k < 3; ++k) {
                // Indices count from the command's own VtxOffset, which has to be added to reach
                // the vertex.
                const ImDrawVert& v = list.VtxBuffer[int(list.IdxBuffer[int(c.IdxOffset + i + k)] + c.VtxOffset)];
                x0 = std::min(x0, v.pos.x);
                y0 = std::min(y0, v.pos.y);
                x1 = std::max(x1, v.pos.x);
                y1 = std::max(y1, v.pos.y);
            }
            // The triangle's bounding box, trimmed to what the clip rectangle lets through. For a
            // slanted triangle it may mark tiles that stay empty, which costs some blending but
            // changes no pixel.
            x0 = std::max(x0, c.ClipRect.x);
            y0 = std::max(y0, c.ClipRect.y);
            x1 = std::min(x1, c.ClipRect.z);
            y1 = std::min(y1, c.ClipRect.w);
            if (!(x1 > x0 && y1 > y0)) continue;
            // The right edge counts as inside: a box from 30 to 64 marks tiles 0 to 2. The clamp
            // keeps an edge at the frame's full width within the last tile.
            int a = std::clamp(int(std::floor(x0)) / kTile, 0, tx - 1), b = std::clamp(int(std::ceil(x1)) / kTile, 0, tx - 1);
            int r0 = std::clamp(int(std::floor(y0)) / kTile, 0, ty - 1), r1 = std::clamp(int(std::ceil(y1)) / kTile, 0, ty - 1);
            for (int r = r0; r <= r1; ++r) std::fill(&used[size_t(r) * size_t(tx) + size_t(a)], &used[size_t(r) * size_t(tx) + size_t(b)] + 1, 1);
        }
    }
    cache->quads_.clear();
    const float W = float(width), H = float(height);
    // Neighbouring used tiles in a row become one quad: tiles 3 to 5 give a single one from pixel
    // 96 to 192.
    for (int r = 0; r < ty; ++r) {
        for (int a = 0; a < tx;) {
            if (!used[size_t(r) * size_t(tx) + size_t(a)]) {
                ++a;
                continue;
            }
            int b = a;
            while (b + 1 < tx && used[size_t(r) * size_t(tx) + size_t(b + 1)]) ++b;
            // Pixels from the top left; the target's rows from the bottom.
            float px0 = float(a * kTile), px1 = std::min(float((b + 1) * kTile), W);
            float py0 = float(r * kTile), py1 = std::min(float((r + 1) * kTile), H);
            // Clip positions follow from the texture coordinates: in a frame 800 wide, pixel 200
            // has u 0.25 and X -0.5. Both v and Y fall from the top down, as OpenGL counts from
            // the bottom.
            float u0 = px0 / W, u1 = px1 / W, v0 = 1 - py0 / H, v1 = 1 - py1 / H;
            float X0 = u0 * 2 - 1, X1 = u1 * 2 - 1, Y0 = v0 * 2 - 1, Y1 = v1 * 2 - 1;
            cache->quads_.insert(cache->quads_.end(), {X0, Y0, u0, v0, X1, Y0, u1, v0, X1, Y1, u1, v1,
                                                      X0, Y0, u0, v0, X1, Y1, u1, v1, X0, Y1, u0, v1});
            a = b + 1;
        }
    }
    if (deferred)
        *deferred = true;
    else
        cache->Composite(width, height);
    return int(items.size());
}

}  // namespace eng::gl
