#include "engine/render/gl/GLOverlay.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GLTextures.h"

namespace eng::gl {
namespace {

constexpr const char* kSansFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kMonoFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
// The overlay draws each text with the nearest size at or above the one asked for, scaled.
constexpr float kSizes[] = {13, 16, 20, 26, 34, 48, 64};
constexpr int kSizeCount = int(sizeof(kSizes) / sizeof(kSizes[0]));
constexpr float kOversampledUpTo = 16;

ImFont* gFonts[kSizeCount] = {};
ImFont* gDeveloper = nullptr;

const ImWchar* GlyphRanges() {
    // Latin with its extensions, Greek and Cyrillic: what the translation tables may hold; the
    // arrows of the captions and the controls page.
    static const ImWchar ranges[] = {0x0020, 0x024F, 0x0370, 0x03FF, 0x0400, 0x04FF, 0x2010, 0x205E, 0x20AC, 0x20AC, 0x2190, 0x2195, 0};
    return ranges;
}

ImU32 Col(Color c) {
    auto ch = [](float v) { return int(std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 255)); };
    return IM_COL32(ch(c.r), ch(c.g), ch(c.b), ch(c.a));
}

Color Mul(Color a, Color b) { return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a); }

ImFont* FontFor(float px) {
    ImFont* best = nullptr;
    for (int i = 0; i < kSizeCount; ++i) {
        if (!gFonts[i]) continue;
        best = gFonts[i];
        if (kSizes[i] >= px) break;
    }
    return best ? best : ImGui::GetIO().Fonts->Fonts.empty() ? nullptr : ImGui::GetIO().Fonts->Fonts[0];
}

struct Painter {
    ImDrawList& list;
    TextureCache& textures;
    ImTextureID fontTexture;

    static ImTextureID Id(GLuint t) { return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(t)); }

    GLuint TextureOf(const Draw2D& d) {
        std::shared_ptr<Texture> t = d.textureRef;
        if (!t && !d.texture.empty()) t = Assets::Get<Texture>(d.texture);
        return t ? textures.Get(t, false, QualitySettings::current()) : 0;
    }

    void Text(const Draw2D& d, Rect r, float pad, bool wrap) {
        if (d.text.empty() || d.textColor.a <= 0) return;
        float size = float(std::clamp(d.fontSize, 4, 300));
        ImFont* font = FontFor(size);
        if (!font) return;
        float scale = size / font->FontSize;
        float wrapWidth = wrap ? std::max(1.0f, r.width - 2 * pad) : 0.0f;
        // Split into lines first, so that each line is aligned on its own.
        std::vector<std::string_view> lines;
        std::string_view all = d.text;
        for (size_t start = 0; start <= all.size();) {
            size_t nl = std::min(all.find('\n', start), all.size());
            const char* s = all.data() + start;
            const char* lineEnd = all.data() + nl;
            if (s == lineEnd) lines.emplace_back(s, 0);
            while (s < lineEnd) {
                const char* cut = wrapWidth > 0 ? font->CalcWordWrapPositionA(scale, s, lineEnd, wrapWidth) : lineEnd;
                if (cut <= s) {
                    cut = s + 1;
                    while (cut < lineEnd && (static_cast<unsigned char>(*cut) & 0xC0) == 0x80) ++cut;
                }
                lines.emplace_back(s, size_t(cut - s));
                s = cut;
                while (s < lineEnd && *s == ' ') ++s;
            }
            start = nl + 1;
        }
        float lineHeight = size * 1.15f;
        float total = lineHeight * float(lines.size());
        int a = int(d.alignment);
        int col = a % 3, row = a / 3;   // TextAnchor: Upper, Middle, Lower rows of Left, Center, Right
        float y = row == 0 ? r.y + pad : row == 1 ? r.y + (r.height - total) * 0.5f : r.y + r.height - pad - total;
        ImU32 c = Col(d.textColor);
        // A dark outline under every text, so that it reads over the flashlight's hot spot as
        // well as over the dark; it grows with the size of the letters.
        const float o = std::max(1.0f, std::round(size / 16.0f));
        const ImU32 edge = Col(Color(0, 0, 0, std::clamp(d.textColor.a, 0.0f, 1.0f) * 0.85f));
        for (std::string_view line : lines) {
            float w = font->CalcTextSizeA(size, FLT_MAX, 0, line.data(), line.data() + line.size()).x;
            float x = col == 0 ? r.x + pad : col == 1 ? r.x + (r.width - w) * 0.5f : r.x + r.width - pad - w;
            const ImVec2 at(std::floor(x), std::floor(y + (lineHeight - size) * 0.5f));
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
        list.PushTextureID(id);
        if (method == 2 && fill < 1) {
            ImVec2 centre((x0 + x1) * 0.5f, (y0 + y1) * 0.5f);
            int segments = std::max(3, int(48 * fill));
            float start = -float(M_PI) * 0.5f, sweep = 2 * float(M_PI) * fill;
            auto uvOf = [&](ImVec2 p) { return ImVec2((p.x - x0) / r.width, 1 - (p.y - y0) / r.height); };
            auto edge = [&](float ang) {
                // The point where the ray from the centre leaves the rectangle.
                float dx = std::cos(ang), dy = std::sin(ang);
                float tx = std::abs(dx) > 1e-6f ? (r.width * 0.5f) / std::abs(dx) : 1e9f;
                float ty = std::abs(dy) > 1e-6f ? (r.height * 0.5f) / std::abs(dy) : 1e9f;
                float t = std::min(tx, ty);
                return ImVec2(centre.x + dx * t, centre.y + dy * t);
            };
            list.PrimReserve(segments * 3, segments + 2);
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
            if (method == 0 && fill < 1) {
                if (origin == 1) { x0 = x1 - r.width * fill; u0 = 1 - fill; }
                else { x1 = x0 + r.width * fill; u1 = fill; }
            } else if (method == 1 && fill < 1) {
                if (origin == 1) { y1 = y0 + r.height * fill; v1 = 1 - fill; }   // from the top
                else { y0 = y1 - r.height * fill; v0 = fill; }                 // from the bottom
            }
            list.AddImage(id, ImVec2(x0, y0), ImVec2(x1, y1), ImVec2(u0, v0), ImVec2(u1, v1), c);
        }
        list.PopTextureID();
    }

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
                Text(d, r, 4, d.kind == Draw2D::Kind::TextArea);
                break;
            case Draw2D::Kind::Toggle: {
                float s = std::min(r.height, 16.0f);
                Rect box{r.x, r.y + (r.height - s) * 0.5f, s, s};
                Panel(box, Mul(Color(0.08f, 0.08f, 0.08f, 0.9f), d.color), Mul(Color(0.6f, 0.6f, 0.6f, 0.9f), d.color), 2);
                if (d.on) {
                    ImU32 c = Col(Mul(Color(0.9f, 0.88f, 0.85f, 1), d.color));
                    list.AddLine(ImVec2(box.x + s * 0.2f, box.y + s * 0.5f), ImVec2(box.x + s * 0.42f, box.y + s * 0.75f), c, 2);
                    list.AddLine(ImVec2(box.x + s * 0.42f, box.y + s * 0.75f), ImVec2(box.x + s * 0.8f, box.y + s * 0.22f), c, 2);
                }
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
        gDeveloper = std::filesystem::exists(kMonoFile) ? io.Fonts->AddFontFromFileTTF(kMonoFile, 15, &config, GlyphRanges())
                                                         : gFonts[1];
    } else {
        Log::Warning("{} is not installed: the overlay uses ImGui's built-in font", kSansFile);
        ImFont* builtIn = io.Fonts->AddFontDefault();
        for (auto& f : gFonts) f = builtIn;
        gDeveloper = builtIn;
    }
    io.FontDefault = gDeveloper;
    return found;
}

ImFont* DeveloperFont() { return gDeveloper; }

int DrawOverlay(const std::vector<Draw2D>& items, int width, int height, TextureCache& textures) {
    if (items.empty() || width <= 0 || height <= 0 || !ImGui::GetCurrentContext()) return 0;
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    if (!atlas->TexID) return 0;   // the renderer has not made its font texture yet
    ImDrawList list(ImGui::GetDrawListSharedData());
    list._ResetForNewFrame();
    list.PushClipRect(ImVec2(0, 0), ImVec2(float(width), float(height)));
    list.PushTextureID(atlas->TexID);
    Painter p{list, textures, atlas->TexID};
    for (const Draw2D& d : items) p.Draw(d);
    list.PopTextureID();
    list.PopClipRect();
    if (list.VtxBuffer.Size == 0) return int(items.size());

    ImDrawList* lists[] = {&list};
    ImDrawData data;
    data.Valid = true;
    data.CmdLists = lists;
    data.CmdListsCount = 1;
    data.TotalVtxCount = list.VtxBuffer.Size;
    data.TotalIdxCount = list.IdxBuffer.Size;
    data.DisplayPos = ImVec2(0, 0);
    data.DisplaySize = ImVec2(float(width), float(height));
    data.FramebufferScale = ImVec2(1, 1);
    ImGui_ImplOpenGL3_RenderDrawData(&data);
    return int(items.size());
}

}  // namespace eng::gl
