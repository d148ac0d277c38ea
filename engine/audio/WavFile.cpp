/*
 * Turns the bytes of a WAV file into float samples in -1 to 1, and writes such samples back out as
 * 16-bit PCM. Reading walks the chunks in file order, so the format chunk has to come before the
 * data chunk whose samples it describes. Sizes and format fields are checked before the reads and
 * divisions that rely on them, and the first failed check ends the read with a message. Both
 * directions go through small helpers that handle numbers byte by byte, low byte first, so neither
 * the host's byte order nor alignment matters.
 */
#include "engine/audio/WavFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace eng {
namespace {

constexpr size_t kMaxSamples = size_t(64) << 20;   // 64 M samples: about 12 minutes of 48 kHz stereo

// Each byte is widened before its shift, so a top byte of 0x80 or more never lands in the sign bit
// of an int.
uint32_t U32(const unsigned char* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t U16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

void Put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 0xff));
}
void Put16(std::string& s, uint16_t v) {
    s.push_back(char(v & 0xff));
    s.push_back(char(v >> 8));
}

}  // namespace

// On failure `error` holds the reason and `out` keeps what it had, since it is filled just before
// the successful return. That return comes at the first data chunk; chunks after it are not looked
// at.
bool ReadWav(std::string_view bytes, PcmData& out, std::string& error) {
    auto fail = [&](std::string msg) {
        error = std::move(msg);
        return false;
    };
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    if (size < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0)
        return fail("not a RIFF/WAVE file");
    // The size field leaves out the 8 bytes before "WAVE": a 444-byte file stores 436. Bytes past
    // this end are ignored, and all later bounds are tested against it.
    uint64_t riffEnd = uint64_t(U32(b + 4)) + 8;
    if (riffEnd > size) return fail(fmt::format("truncated: the header promises {} bytes, the file has {}", riffEnd, size));
    if (riffEnd < 12) return fail("the RIFF size is too small");

    bool haveFormat = false;
    int format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    size_t blockAlign = 0;
    size_t pos = 12;
    while (pos + 8 <= riffEnd) {
        const unsigned char* h = b + pos;
        uint64_t chunkSize = U32(h + 4);
        size_t body = pos + 8;
        // The sum is 64-bit, so a chunk size near 4 GB cannot wrap round and pass.
        if (body + chunkSize > riffEnd)
            return fail(fmt::format("truncated: chunk \"{}\" runs past the end of the file", std::string(reinterpret_cast<const char*>(h), 4)));
        if (std::memcmp(h, "fmt ", 4) == 0) {
            if (haveFormat) return fail("two format chunks");
            if (chunkSize < 16) return fail("the format chunk is too short");
            const unsigned char* f = b + body;
            format = U16(f);
            channels = U16(f + 2);
            rate = U32(f + 4);
            uint32_t byteRate = U32(f + 8);
            blockAlign = U16(f + 12);
            bits = U16(f + 14);
            if (format == 0xFFFE) {
                if (chunkSize < 40) return fail("the extensible format chunk is too short");
                format = U16(f + 24);   // the sub-format GUID starts with the plain format tag
            }
            if (format != 1 && format != 3) return fail(fmt::format("sample format {} is not PCM or float", format));
            if (channels < 1 || channels > 8) return fail(fmt::format("{} channels is out of range (1 to 8)", channels));
            if (rate < 1000 || rate > 384000) return fail(fmt::format("sample rate {} is out of range", rate));
            bool okBits = format == 1 ? (bits == 8 || bits == 16 || bits == 24 || bits == 32) : (bits == 32 || bits == 64);
            if (!okBits) return fail(fmt::format("{} bits per sample is not supported for format {}", bits, format));
            if (blockAlign != size_t(channels) * size_t(bits / 8)) return fail("the block alignment does not match channels and bits");
            if (byteRate != rate * blockAlign) return fail("the byte rate does not match rate and block alignment");
            // Set after every check has passed, so the data branch can divide by blockAlign and by
            // the bytes per sample without meeting zero.
            haveFormat = true;
        } else if (std::memcmp(h, "data", 4) == 0) {
            if (!haveFormat) return fail("the data chunk comes before the format chunk");
            if (chunkSize % blockAlign != 0) return fail("the data is not a whole number of sample frames");
            size_t count = size_t(chunkSize) / (size_t(bits) / 8);
            if (count > kMaxSamples) return fail("the file is too long");
            const unsigned char* d = b + body;
            std::vector<float> s(count);
            for (size_t i = 0; i < count; ++i) {
                float v = 0;
                // Float formats are negated to keep them apart from integers of the same width: 32
                // is an int32, -32 a float.
                switch (format == 3 ? -bits : bits) {
                    case 8: v = (float(d[i]) - 128.0f) / 128.0f; break;
                    case 16: v = float(int16_t(U16(d + 2 * i))) / 32768.0f; break;
                    case 24: {
                        const unsigned char* p = d + 3 * i;
                        // The three bytes fill the top of the word, and the shift back down
                        // carries the sign: FF FF FF becomes 0xFFFFFF00, then -1.
                        int32_t x = int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) >> 8;
                        v = float(x) / 8388608.0f;
                        break;
                    }
                    case 32: v = float(double(int32_t(U32(d + 4 * i))) / 2147483648.0); break;
                    case -32: {
                        uint32_t x = U32(d + 4 * i);
                        std::memcpy(&v, &x, 4);
                        break;
                    }
                    case -64: {
                        uint64_t x = uint64_t(U32(d + 8 * i)) | uint64_t(U32(d + 8 * i + 4)) << 32;
                        double dv;
                        std::memcpy(&dv, &x, 8);
                        v = float(dv);
                        break;
                    }
                }
                if (!std::isfinite(v)) return fail("the data holds a sample that is not a number");
                s[i] = std::clamp(v, -1.0f, 1.0f);
            }
            out.channels = channels;
            out.frequency = int(rate);
            out.samples = std::move(s);
            return true;
        }
        // Chunks start on even offsets, so an odd size is followed by a pad byte: a 5-byte body at
        // 20 puts the next header at 26.
        pos = body + size_t(chunkSize) + (chunkSize & 1);
    }
    return fail(haveFormat ? "no data chunk" : "no format chunk");
}

std::string WriteWav16(const PcmData& pcm) {
    std::string s;
    uint32_t dataBytes = uint32_t(pcm.samples.size() * 2);
    uint16_t channels = uint16_t(std::max(1, pcm.channels));
    s.reserve(44 + dataBytes);
    s += "RIFF";
    // 36 is "WAVE" (4), the format chunk with its header (24) and the data header (8).
    Put32(s, 36 + dataBytes);
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, 1);
    Put16(s, channels);
    Put32(s, uint32_t(pcm.frequency));
    Put32(s, uint32_t(pcm.frequency) * channels * 2);
    Put16(s, uint16_t(channels * 2));
    Put16(s, 16);
    s += "data";
    Put32(s, dataBytes);
    // Clamping first keeps the scaled value within 16 bits: 1 gives 32767 and -1 gives -32767.
    for (float v : pcm.samples) Put16(s, uint16_t(int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f))));
    return s;
}

}  // namespace eng
