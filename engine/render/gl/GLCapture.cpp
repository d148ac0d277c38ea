/*
 * Turns a bottom-up RGBA frame into an opaque PNG, enlarged by repeating whole pixels, and leaves
 * the encoding to stb_image_write.
 */
#include "engine/render/gl/GLCapture.h"

#include <algorithm>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace eng::gl {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, int superSize) {
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) return false;
    int k = std::clamp(superSize, 1, 8);
    int w = width * k, h = height * k;
    std::vector<uint8_t> out(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y) {
        // PNG rows run from the top, so the source is read from its last row: with height 4 and k
        // 2, y 0 and 1 take row 3 and y 7 takes row 0.
        const uint8_t* src = &rgba[size_t(height - 1 - y / k) * size_t(width) * 4];
        uint8_t* dst = &out[size_t(y) * size_t(w) * 4];
        for (int x = 0; x < w; ++x) {
            std::copy_n(src + size_t(x / k) * 4, 3, dst + size_t(x) * 4);
            dst[size_t(x) * 4 + 3] = 255;   // the frame is opaque whatever the blending left in alpha
        }
    }
    return stbi_write_png(path.c_str(), w, h, 4, out.data(), w * 4) != 0;
}

}  // namespace eng::gl
