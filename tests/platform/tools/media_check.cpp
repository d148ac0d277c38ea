// Checks what the windowed game wrote: a screenshot is lit and varied and carries the HUD; a
// recording of its sound is not silent. Prints what it measured; exits 1 on a failed check.
//
//   media_check image FILE [--hud X Y W H]     the HUD region in image pixels, from the top left;
//                                             FILE a PNG or an X window dump of 24 or 32 bits (Xvfb's
//                                             screen file: what the window showed)
//   media_check sound FILE
//   media_check luma FILE                     prints the mean luminance (0 to 255)
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

int Fail(const std::string& why) {
    std::printf("FAIL: %s\n", why.c_str());
    return 1;
}

double Luma(const unsigned char* p) { return 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]; }

uint32_t BigEndian(const unsigned char* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// An X window dump (XWD version 7, as Xvfb keeps its screen with -fbdir): a header of big-endian
// words, the window's name, a colour map, then rows of 32-bit pixels with red, green and blue at
// the masks it names. Empty when the file is no such dump.
std::vector<unsigned char> LoadXwd(const char* file, int& w, int& h) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (d.size() < 100 || BigEndian(&d[4]) != 7) return {};
    const uint32_t header = BigEndian(&d[0]), width = BigEndian(&d[16]), height = BigEndian(&d[20]);
    const uint32_t order = BigEndian(&d[28]), bpp = BigEndian(&d[44]), pitch = BigEndian(&d[48]), colours = BigEndian(&d[76]);
    const uint32_t masks[3] = {BigEndian(&d[52]), BigEndian(&d[56]), BigEndian(&d[60])};
    const size_t start = size_t(header) + size_t(colours) * 12;
    if (bpp != 32 || width == 0 || height == 0 || width > 16384 || height > 16384 || pitch < width * 4 ||
        start + size_t(pitch) * height > d.size())
        return {};
    w = int(width);
    h = int(height);
    std::vector<unsigned char> img(size_t(w) * size_t(h) * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = &d[start + size_t(y) * pitch + size_t(x) * 4];
            uint32_t v = order == 0 ? uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0] : BigEndian(p);
            for (int c = 0; c < 3; ++c) {
                int shift = 0;
                while (shift < 32 && !(masks[c] >> shift & 1)) ++shift;
                img[(size_t(y) * size_t(w) + size_t(x)) * 3 + size_t(c)] = static_cast<unsigned char>((v & masks[c]) >> shift);
            }
        }
    return img;
}

// A PNG (or anything stb reads) or an X window dump, as rows of RGB from the top.
std::vector<unsigned char> LoadImage(const char* file, int& w, int& h) {
    std::vector<unsigned char> img = LoadXwd(file, w, h);
    if (!img.empty()) return img;
    int n = 0;
    unsigned char* px = stbi_load(file, &w, &h, &n, 3);
    if (!px) return {};
    img.assign(px, px + size_t(w) * size_t(h) * 3);
    stbi_image_free(px);
    return img;
}

int CheckImage(const char* file, const int* hud) {
    int w = 0, h = 0;
    std::vector<unsigned char> img = LoadImage(file, w, h);
    if (img.empty()) return Fail(std::string("cannot read the image ") + file);

    double sum = 0;
    long lit = 0;
    std::set<uint32_t> colours;
    for (size_t i = 0; i < img.size(); i += 3) {
        double l = Luma(&img[i]);
        sum += l;
        if (l > 40) ++lit;
        colours.insert(uint32_t(img[i] >> 2) << 12 | uint32_t(img[i + 1] >> 2) << 6 | uint32_t(img[i + 2] >> 2));
    }
    double mean = sum / (double(w) * h);
    // Structure, not grain: how much 16 x 16 blocks differ from each other.
    std::vector<double> blocks;
    for (int by = 0; by + 16 <= h; by += 16)
        for (int bx = 0; bx + 16 <= w; bx += 16) {
            double s = 0;
            for (int y = by; y < by + 16; ++y)
                for (int x = bx; x < bx + 16; ++x) s += Luma(&img[(size_t(y) * w + x) * 3]);
            blocks.push_back(s / 256);
        }
    double bm = 0, bv = 0;
    for (double b : blocks) bm += b;
    bm /= double(std::max<size_t>(blocks.size(), 1));
    for (double b : blocks) bv += (b - bm) * (b - bm);
    double blockSd = std::sqrt(bv / double(std::max<size_t>(blocks.size(), 1)));
    double litShare = double(lit) / (double(w) * h);
    std::printf("%dx%d, mean luminance %.1f, block deviation %.1f, lit share %.3f, %zu colours\n", w, h, mean, blockSd,
                litShare, colours.size());
    if (mean < 8) return Fail("the image is black");
    if (mean > 200) return Fail("the image is washed out");
    if (blockSd < 8) return Fail("the image is flat: no lit shapes");
    if (litShare < 0.1) return Fail("less than a tenth of the image is lit");
    if (colours.size() < 300) return Fail("too few colours: nothing is shaded");

    if (hud) {
        int x0 = std::clamp(hud[0], 0, w), y0 = std::clamp(hud[1], 0, h);
        int x1 = std::clamp(hud[0] + hud[2], 0, w), y1 = std::clamp(hud[1] + hud[3], 0, h);
        long bright = 0, dark = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                double l = Luma(&img[(size_t(y) * w + x) * 3]);
                bright += l > 170;
                dark += l < 90;
            }
        std::printf("HUD region: %ld bright and %ld dark pixels\n", bright, dark);
        // Text: bright strokes on the dark scene, neither missing nor a filled box.
        if (bright < 60) return Fail("no HUD text where the HUD draws");
        if (dark < bright) return Fail("the HUD region is a bright block, not text");
    }
    std::printf("PASS\n");
    return 0;
}

uint32_t U32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t U16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

int CheckSound(const char* file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) || std::memcmp(d.data() + 8, "WAVE", 4))
        return Fail(std::string("not a WAV file: ") + file);
    int format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    const unsigned char* data = nullptr;
    size_t dataSize = 0;
    for (size_t at = 12; at + 8 <= d.size();) {
        uint32_t size = U32(&d[at + 4]);
        size_t body = at + 8, end = std::min(d.size(), body + size);
        if (!std::memcmp(&d[at], "fmt ", 4) && end - body >= 16) {
            format = U16(&d[body]);
            channels = U16(&d[body + 2]);
            rate = U32(&d[body + 4]);
            bits = U16(&d[body + 14]);
            if (format == 0xFFFE && end - body >= 26) format = U16(&d[body + 24]);   // extensible: the sub format
        } else if (!std::memcmp(&d[at], "data", 4)) {
            data = &d[body];
            dataSize = end - body;   // the writer may not have closed it: take what is there
        }
        at = body + size + (size & 1);
    }
    if (!data || channels <= 0 || rate == 0 || (format != 1 && format != 3)) return Fail("no PCM data in the WAV file");
    size_t bytes = size_t(bits / 8), frames = bytes ? dataSize / (bytes * size_t(channels)) : 0;
    auto sample = [&](size_t i) -> double {
        const unsigned char* p = data + i * bytes;
        if (format == 3 && bits == 32) {
            float f;
            std::memcpy(&f, p, 4);
            return f;
        }
        if (bits == 16) return int16_t(U16(p)) / 32768.0;
        if (bits == 8) return (p[0] - 128) / 128.0;
        if (bits == 32) return int32_t(U32(p)) / 2147483648.0;
        return 0;
    };
    size_t skip = std::min(frames, size_t(rate / 5)) * size_t(channels);   // the device's first moments
    double sq = 0, peak = 0;
    size_t count = 0;
    for (size_t i = skip; i < frames * size_t(channels); ++i) {
        double s = sample(i);
        sq += s * s;
        peak = std::max(peak, std::abs(s));
        ++count;
    }
    double rms = count ? std::sqrt(sq / double(count)) : 0;
    double seconds = double(frames) / rate;
    std::printf("%.2f s at %u Hz, %d channels, %d bits, rms %.4f, peak %.4f\n", seconds, rate, channels, bits, rms, peak);
    if (seconds < 0.5) return Fail("the recording is shorter than half a second");
    if (rms < 0.005) return Fail("the recording is silent");
    std::printf("PASS\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && !std::strcmp(argv[1], "image")) {
        if (argc == 3) return CheckImage(argv[2], nullptr);
        if (argc == 8 && !std::strcmp(argv[3], "--hud")) {
            int hud[4];
            for (int i = 0; i < 4; ++i) hud[i] = std::atoi(argv[4 + i]);
            return CheckImage(argv[2], hud);
        }
    } else if (argc == 3 && !std::strcmp(argv[1], "luma")) {
        int w = 0, h = 0;
        std::vector<unsigned char> px = LoadImage(argv[2], w, h);
        if (px.empty()) return Fail(std::string("cannot read the image ") + argv[2]);
        double sum = 0;
        for (long i = 0; i < long(w) * h; ++i) sum += Luma(px.data() + i * 3);
        std::printf("%.2f\n", sum / (double(w) * h));
        return 0;
    } else if (argc == 3 && !std::strcmp(argv[1], "sound")) {
        return CheckSound(argv[2]);
    }
    std::fprintf(stderr, "usage: media_check image FILE [--hud X Y W H] | media_check sound FILE | media_check luma FILE\n");
    return 2;
}
