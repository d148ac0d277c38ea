/*
 * Turns WAV files, Ogg Vorbis files and YAML sound descriptions into interleaved 16-bit samples
 * held in memory. Load picks the source by file extension, and the WAV and Ogg decoders hand their
 * samples to Create, which settles the channel and frame counts. A clip that came from Load may
 * drop its samples with ReleaseSamples; Pcm then loads them again by name when they are next
 * needed. Peak and Rms read through Pcm, so they can trigger that reload too.
 */
#include "engine/audio/AudioClip.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/audio/AudioSynth.h"
#include "engine/audio/WavFile.h"
#include "engine/core/ContentReader.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
constexpr size_t kMaxFileBytes = size_t(64) << 20;
constexpr int kMaxChannels = 8;
// Counts samples over all channels: 33,554,432 of them are about 380 seconds of stereo at 44,100
// Hz.
constexpr size_t kMaxDecodedSamples = size_t(32) << 20;   // 64 MiB of samples: minutes of music

// libvorbisfile reads through these from the bytes in memory.
struct OggSource {
    // A reference, not a copy: the string must outlive the decoder that reads from it.
    const std::string& bytes;
    size_t pos = 0;
};

// Follows fread: returns the number of whole items copied, and 0 at the end. The size check
// prevents a division by zero.
size_t OggRead(void* ptr, size_t size, size_t count, void* src) {
    auto& s = *static_cast<OggSource*>(src);
    if (size == 0) return 0;
    size_t n = std::min(count, (s.bytes.size() - s.pos) / size);
    std::memcpy(ptr, s.bytes.data() + s.pos, n * size);
    s.pos += n * size;
    return n;
}

int OggSeek(void* src, ogg_int64_t offset, int whence) {
    auto& s = *static_cast<OggSource*>(src);
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(s.pos) : ogg_int64_t(s.bytes.size());
    ogg_int64_t to = base + offset;
    // The end itself is a valid position. Refusing anything beyond it keeps pos within the data,
    // so the subtraction in OggRead cannot wrap around.
    if (to < 0 || to > ogg_int64_t(s.bytes.size())) return -1;
    s.pos = size_t(to);
    return 0;
}

long OggTell(void* src) { return long(static_cast<OggSource*>(src)->pos); }

const char* OggWhy(long code) {
    switch (code) {
        case OV_ENOTVORBIS: return "not Vorbis audio";
        case OV_EBADHEADER: return "a broken Vorbis header";
        case OV_EVERSION: return "an unknown Vorbis version";
        case OV_ENOTAUDIO: return "not audio";
        case OV_EBADLINK: return "a broken link between streams";
        case OV_EFAULT: return "a decoder fault";
        case OV_EREAD: return "a read error";
        default: return "damaged data";
    }
}
}  // namespace

float AudioClip::Peak() const {
    int p = 0;
    // Widening to int lets -32768 become 32768, a peak of exactly 1; the highest positive sample
    // gives just under 1.
    for (int16_t v : Pcm()) p = std::max(p, std::abs(int(v)));
    return float(p) / 32768.0f;
}

float AudioClip::Rms() const {
    const std::vector<int16_t>& pcm = Pcm();
    if (pcm.empty()) return 0;
    double sum = 0;
    for (int16_t v : pcm) sum += double(v) * v;
    return float(std::sqrt(sum / double(pcm.size())) / 32768.0);
}

// Const, yet it may read files and refill the samples. The new data must match the old channel and
// sample counts, since frames_ is kept. On failure the clip stays released, so each later call
// tries again and gets an empty list meanwhile.
const std::vector<int16_t>& AudioClip::Pcm() const {
    if (!released_) return pcm_;
    std::string error;
    auto again = Load(name, error);
    if (!again || again->channels != channels || again->pcm_.size() != size_t(frames_) * size_t(channels)) {
        Log::Warning("AudioClip \"{}\": its samples could not be made again ({})", name,
                     again ? "the file changed" : error);
        static const std::vector<int16_t> none;
        return none;
    }
    pcm_ = std::move(again->pcm_);
    released_ = false;
    return pcm_;
}

void AudioClip::ReleaseSamples() const {
    // Samples built in code have no file to come back from, so only clips marked by Load are
    // released.
    if (!loaded_ || released_) return;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<int16_t>().swap(pcm_);
    released_ = true;
}

int16_t AudioClip::Quantize(float x) {
    // Only NaN differs from itself; it becomes silence.
    if (!(x == x)) return 0;
    const float scaled = std::clamp(x, -1.0f, 1.0f) * 32768.0f;
    // 1.0 scales to 32768, one more than int16_t holds, and is cut to 32767, while -1.0 fits as
    // -32768. The earlier clamp keeps infinities out of lround.
    return int16_t(std::clamp(std::lround(scaled), -32768L, 32767L));
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency, const std::vector<float>& data) {
    std::vector<int16_t> pcm(data.size());
    for (size_t i = 0; i < data.size(); ++i) pcm[i] = Quantize(data[i]);
    return Create(std::move(name), channels, frequency, std::move(pcm));
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency, std::vector<int16_t> pcm) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->channels = std::max(1, channels);
    c->frequency = std::max(1, frequency);
    c->pcm_ = std::move(pcm);
    // Drops an incomplete last frame: 7 stereo samples become 6, which is 3 frames.
    c->pcm_.resize(c->pcm_.size() - c->pcm_.size() % size_t(c->channels));
    c->pcm_.shrink_to_fit();
    c->frames_ = int(c->pcm_.size() / size_t(c->channels));
    return c;
}

std::shared_ptr<AudioClip> AudioClip::FromWav(const std::string& bytes, const std::string& name, std::string& error) {
    PcmData pcm;
    if (!ReadWav(bytes, pcm, error)) return nullptr;
    return Create(name, pcm.channels, pcm.frequency, std::move(pcm.samples));
}

std::shared_ptr<AudioClip> AudioClip::FromOgg(const std::string& bytes, const std::string& name, std::string& error) {
    OggSource src{bytes};
    // There is no close callback because the bytes belong to the caller.
    ov_callbacks io{OggRead, OggSeek, nullptr, OggTell};
    OggVorbis_File vf;
    if (int r = ov_open_callbacks(&src, &vf, nullptr, 0, io); r < 0) {
        error = fmt::format("not a readable Ogg Vorbis file ({})", OggWhy(r));
        return nullptr;
    }
    // Created only after a successful open, and declared after vf and src so that it clears the
    // decoder before they go, on every return below.
    struct Closer {
        OggVorbis_File* f;
        ~Closer() { ov_clear(f); }
    } closer{&vf};
    const vorbis_info* info = ov_info(&vf, -1);
    if (!info || info->channels < 1 || info->channels > kMaxChannels || info->rate < 1000 || info->rate > 192000) {
        error = info ? fmt::format("{} channels at {} Hz is not a sound we play", info->channels, info->rate)
                     : "no Vorbis stream";
        return nullptr;
    }
    // Kept as the format of the first stream; chained streams that follow are compared with it,
    // because a clip has one channel count and one rate.
    const int channels = info->channels;
    const long rate = info->rate;
    std::vector<int16_t> data;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        long frames = ov_read_float(&vf, &pcm, 4096, &section);
        if (frames == 0) break;
        if (frames == OV_HOLE) continue;   // a gap in the data: the rest still plays
        if (frames < 0) {
            error = fmt::format("damaged after {} samples ({})", data.size() / size_t(channels), OggWhy(frames));
            return nullptr;
        }
        const vorbis_info* now = ov_info(&vf, section);
        if (!now || now->channels != channels || now->rate != rate) {
            error = "chained streams change channels or rate";
            return nullptr;
        }
        if (data.size() + size_t(frames) * size_t(channels) > kMaxDecodedSamples) {
            error = fmt::format("longer than {} samples", kMaxDecodedSamples);
            return nullptr;
        }
        // The decoder gives one array per channel; the clip wants them interleaved, so stereo is
        // stored as left 0, right 0, left 1, right 1.
        for (long i = 0; i < frames; ++i)
            for (int c = 0; c < channels; ++c) data.push_back(Quantize(pcm[c][i]));
    }
    if (data.empty()) {
        error = "no audio in the Ogg Vorbis file";
        return nullptr;
    }
    return Create(name, channels, int(rate), std::move(data));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& name, std::string& error) {
    // Checked before the name becomes part of a path.
    if (!Files::IsSafeName(name)) {
        error = fmt::format("audio clip name \"{}\" is not a plain file name", name);
        return nullptr;
    }
    const std::string base = Files::ContentDir() + "/audio/" + name;
    const std::pair<const char*, size_t> kinds[] = {{".wav", kMaxFileBytes}, {".ogg", kMaxFileBytes}, {".yaml", 1u << 20}};
    // The first file that exists decides: a broken .wav is an error even if a good .ogg lies
    // beside it.
    for (auto [ext, cap] : kinds) {
        const std::string path = base + ext;
        if (!Files::Exists(path)) continue;
        auto bytes = ContentReader::ReadPath(path, fmt::format("AudioClip \"{}\"", name), error, cap);
        if (!bytes) return nullptr;
        std::shared_ptr<AudioClip> clip;
        // Converting to std::string compares the text; two char pointers would compare addresses.
        if (ext == std::string(".yaml")) {
            clip = SynthesizeClip(*bytes, name, path, error);
        } else {
            clip = ext == std::string(".wav") ? FromWav(*bytes, name, error) : FromOgg(*bytes, name, error);
            if (!clip) error = fmt::format("{}: {}", path, error);
        }
        if (clip) clip->loaded_ = true;
        return clip;
    }
    error = fmt::format("AudioClip \"{}\" not found (no {}.wav, .ogg or .yaml)", name, base);
    return nullptr;
}

namespace {
// Registers the loader during static initialization; the constant exists only to run this lambda.
[[maybe_unused]] const bool registered = [] {
    Assets::RegisterLoader(AudioClip::kAssetKind, [](const std::string& name, std::string& error) -> std::shared_ptr<void> {
        return AudioClip::Load(name, error);
    });
    return true;
}();
}  // namespace

}  // namespace eng
