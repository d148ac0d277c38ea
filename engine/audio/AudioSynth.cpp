/*
 * Turns a YAML sound recipe into a mono clip. SynthesizeClip checks the recipe's ranges, then
 * reads and renders its layers one after another, each adding into a shared float buffer. Loop
 * blending, gain, normalizing and clamping follow on the finished mix, in that order, before it
 * becomes a clip. Random numbers come from a seed in each layer, so a recipe's noise does not
 * depend on other layers or on game state.
 */
#include "engine/audio/AudioSynth.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/audio/AudioClip.h"
#include "engine/core/ContentReader.h"

namespace eng {
namespace {

constexpr double kTau = 2 * std::numbers::pi;

// A number or a [from, to] pair.
std::pair<double, double> Range(const ContentReader& r, const YAML::Node& n, double lo, double hi) {
    if (n.IsSequence()) {
        if (n.size() != 2) r.Fail(n, "expected a number or [from, to]");
        return {r.Number(n[0], lo, hi), r.Number(n[1], lo, hi)};
    }
    double v = r.Number(n, lo, hi);
    return {v, v};
}

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// One layer as read from the recipe. A negative duration means to the end of the clip, and a
// filter whose first cutoff is 0 is off.
struct Layer {
    Wave wave = Wave::Sine;
    std::pair<double, double> freq{440, 440};
    bool expSweep = false;
    double amp = 0.5, start = 0, duration = -1, duty = 0.5;
    double attack = 0, decay = 0, sustain = 1, release = 0;
    double vibRate = 0, vibDepth = 0, tremRate = 0, tremDepth = 0;
    std::pair<double, double> lowpass{0, 0}, highpass{0, 0};
    double drive = 0;
    int repeat = 1;
    double every = 0;
    uint32_t seed = 1;
};

// Small deterministic generator: recipes sound the same every run and leave the game's random
// generator alone.
struct Noise {
    uint32_t state;
    // Shifts and xors can never leave a state of zero, so seed 0 is swapped for a fixed nonzero
    // one.
    explicit Noise(uint32_t s) : state(s ? s : 0x9e3779b9u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit state onto about -1 to 1.
        return float(state) / 2147483648.0f - 1.0f;
    }
};

// Level at t seconds into the layer: up to 1 over the attack, down to sustain over the decay, then
// held. The release multiplies that level over the last r seconds, even if attack or decay is
// still running. With dur 1, sustain 0.7 and release 0.2, t = 0.9 gives 0.7 * 0.5 = 0.35.
double Envelope(const Layer& l, double t, double dur) {
    // A release longer than the layer is cut to its length, so it cannot start before t = 0.
    double a = l.attack, d = l.decay, r = std::min(l.release, dur);
    double level;
    // With an attack or decay of 0 its branch is never taken, so neither division meets a zero.
    if (t < a) level = t / a;
    else if (t < a + d) level = 1 - (1 - l.sustain) * (t - a) / d;
    else level = l.sustain;
    double releaseAt = dur - r;
    if (r > 0 && t > releaseAt) level *= std::max(0.0, (dur - t) / r);
    return level;
}

double Lerp(std::pair<double, double> r, double u, bool exp) {
    // Equal steps of u multiply by equal ratios: halfway from 100 to 400 is 200, where the linear
    // sweep gives 250. A ratio needs both ends above zero; otherwise the linear form is used.
    if (exp && r.first > 0 && r.second > 0) return r.first * std::pow(r.second / r.first, u);
    return r.first + (r.second - r.first) * u;
}

void Render(const Layer& l, int rate, double clipLength, std::vector<float>& mix) {
    const double dur = l.duration > 0 ? l.duration : clipLength - l.start;
    const size_t n = size_t(dur * rate);
    std::vector<float> buf(n);
    Noise noise(l.seed);
    double phase = 0, held = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / rate, u = dur > 0 ? t / dur : 0;
        double f = Lerp(l.freq, u, l.expSweep);
        if (l.vibDepth > 0) f *= 1 + l.vibDepth * std::sin(kTau * l.vibRate * t);
        double prev = phase;
        // Phase is summed sample by sample because f changes with sweep and vibrato; computing it
        // as f * t would make the pitch wrong during a sweep. Wrapping it to 0..1 gives the
        // position within one period.
        phase += f / rate;
        phase -= std::floor(phase);
        double v = 0;
        switch (l.wave) {
            case Wave::Sine: v = std::sin(kTau * phase); break;
            case Wave::Square: v = phase < l.duty ? 1 : -1; break;
            case Wave::Saw: v = 2 * phase - 1; break;
            // Peaks at 1 in mid-period and reaches -1 at both ends, so it joins up where the phase
            // wraps.
            case Wave::Triangle: v = 1 - 4 * std::fabs(phase - 0.5); break;
            case Wave::Noise:
                // A phase below the previous one marks a new period, and only then is a new value
                // drawn. At 2205 Hz and 22050 samples per second each value lasts about ten
                // samples; at 0 Hz every sample gets its own.
                if (f <= 0 || phase < prev || i == 0) held = noise.Next();   // white, or held for a period
                v = held;
                break;
        }
        // Starts at full level and dips to 1 - tremDepth, never above 1: a depth of 0.5 swings
        // between 1 and 0.5.
        if (l.tremDepth > 0) v *= 1 - l.tremDepth * 0.5 * (1 - std::cos(kTau * l.tremRate * t));
        buf[i] = float(v);
    }
    // Filters, one pole each, cutoffs swept over the layer.
    if (l.lowpass.first > 0) {
        double y = 0;
        for (size_t i = 0; i < n; ++i) {
            double fc = Lerp(l.lowpass, n ? double(i) / n : 0, true);
            // The share of the gap to the input that y closes per sample. It stays between 0 and 1
            // for any cutoff, so the filter cannot run away; 100 Hz at 22050 gives about 0.028.
            double a = 1 - std::exp(-kTau * fc / rate);
            y += a * (buf[i] - y);
            buf[i] = float(y);
        }
    }
    if (l.highpass.first > 0) {
        double y = 0;
        for (size_t i = 0; i < n; ++i) {
            double fc = Lerp(l.highpass, n ? double(i) / n : 0, true);
            double a = 1 - std::exp(-kTau * fc / rate);
            y += a * (buf[i] - y);
            // y follows the slow part of the signal, so taking it away leaves the highs.
            buf[i] = float(buf[i] - y);
        }
    }
    for (size_t i = 0; i < n; ++i) {
        double v = buf[i];
        // Dividing by tanh(drive) keeps an input of 1 at 1 while quieter parts rise: with drive 3,
        // 0.5 becomes about 0.91. It comes before the envelope and amp, so the amount of
        // saturation does not change as the sound fades.
        if (l.drive > 0) v = std::tanh(v * l.drive) / std::tanh(l.drive);
        buf[i] = float(v * l.amp * Envelope(l, double(i) / rate, dur));
    }
    for (int k = 0; k < l.repeat; ++k) {
        // Each copy is the same rendered buffer, with the same noise, placed later: start 0.1 and
        // every 0.5 put the third copy at 1.1 seconds. Overlapping copies add up, and what runs
        // past the clip's end is dropped.
        size_t off = size_t((l.start + k * l.every) * rate);
        for (size_t i = 0; i < n && off + i < mix.size(); ++i) mix[off + i] += buf[i];
    }
}

Layer ReadLayer(const ContentReader& r, const YAML::Node& n, double length) {
    r.Keys(n, {"wave", "freq", "sweep", "amp", "start", "duration", "duty", "envelope", "vibrato", "tremolo",
               "lowpass", "highpass", "drive", "repeat", "seed"}, "a layer");
    Layer l;
    l.wave = r.Enum<Wave>(r.Required(n, "wave", "a wave: sine, square, saw, triangle or noise"),
                          {{"sine", Wave::Sine}, {"square", Wave::Square}, {"saw", Wave::Saw},
                           {"triangle", Wave::Triangle}, {"noise", Wave::Noise}},
                          "wave");
    // Only noise may go down to 0 Hz, where it means white noise.
    if (n["freq"]) l.freq = Range(r, n["freq"], l.wave == Wave::Noise ? 0 : 1, 20000);
    else if (l.wave == Wave::Noise) l.freq = {0, 0};
    else r.Fail(n, "an oscillator layer needs freq");
    if (YAML::Node s = n["sweep"]) l.expSweep = r.Enum<bool>(s, {{"linear", false}, {"exp", true}}, "sweep");
    l.amp = r.Opt(n, "amp", 0.5, 0, 4);
    l.start = r.Opt(n, "start", 0, 0, length);
    l.duration = r.Opt(n, "duration", -1, 0.001, 30);
    l.duty = r.Opt(n, "duty", 0.5, 0.01, 0.99);
    if (YAML::Node e = n["envelope"]) {
        r.Keys(e, {"attack", "decay", "sustain", "release"}, "an envelope");
        l.attack = r.Opt(e, "attack", 0, 0, 30);
        l.decay = r.Opt(e, "decay", 0, 0, 30);
        l.sustain = r.Opt(e, "sustain", 1, 0, 1);
        l.release = r.Opt(e, "release", 0, 0, 30);
    }
    if (YAML::Node v = n["vibrato"]) {
        r.Keys(v, {"rate", "depth"}, "a vibrato");
        l.vibRate = r.Opt(v, "rate", 5, 0, 1000);
        l.vibDepth = r.Opt(v, "depth", 0, 0, 1);
    }
    if (YAML::Node t = n["tremolo"]) {
        r.Keys(t, {"rate", "depth"}, "a tremolo");
        l.tremRate = r.Opt(t, "rate", 5, 0, 1000);
        l.tremDepth = r.Opt(t, "depth", 0, 0, 1);
    }
    if (n["lowpass"]) l.lowpass = Range(r, n["lowpass"], 10, 20000);
    if (n["highpass"]) l.highpass = Range(r, n["highpass"], 10, 20000);
    l.drive = r.Opt(n, "drive", 0, 0, 50);
    if (YAML::Node rep = n["repeat"]) {
        r.Keys(rep, {"count", "every"}, "a repeat");
        l.repeat = r.Int(r.Required(rep, "count", "how many times, 1 to 256"), 1, 256);
        l.every = r.Number(r.Required(rep, "every", "the seconds between repeats"), 0.001, 30);
    }
    // The upper limit is the largest 32-bit value, so the cast cannot overflow.
    l.seed = uint32_t(r.Opt(n, "seed", 1, 0, 4294967295.0));
    return l;
}

}  // namespace

std::shared_ptr<AudioClip> SynthesizeClip(const std::string& text, const std::string& name, const std::string& file,
                                          std::string& error) {
    ContentReader r(file, ContentBudget{.maxBytes = 1u << 20});
    std::shared_ptr<AudioClip> clip;
    if (!r.Run(error, [&] {
            YAML::Node root = r.Parse(text);
            r.Keys(root, {"frequency", "length", "gain", "normalize", "loopFade", "layers", "caption"}, "a sound recipe");
            const int rate = int(r.Opt(root, "frequency", 22050, 8000, 48000));
            const double length = r.Number(r.Required(root, "length", "the length in seconds"), 0.01, 30);
            const double gain = r.Opt(root, "gain", 1, 0, 8);
            YAML::Node layers = r.Required(root, "layers", "a list of layers");
            if (!layers.IsSequence() || layers.size() == 0) r.Fail(layers, "layers must be a non-empty list");
            // The ranges above bound this buffer: 30 seconds at 48000 is 1,440,000 samples.
            std::vector<float> mix(size_t(length * rate), 0.0f);
            for (auto ln : layers) Render(ReadLayer(r, ln, length), rate, length, mix);
            if (YAML::Node lf = root["loopFade"]) {
                // The tail fades out while the head fades in over the same span, then the tail is cut.
                size_t k = size_t(r.Number(lf, 0.001, length / 2) * rate);
                size_t n = mix.size();
                // k is at most half of the mix, so head and tail do not overlap. The first sample
                // becomes exactly mix[n - k], the one that followed the last sample kept, which
                // makes the jump back to the start continuous. One second at 22050 with a fade of
                // 0.05 has k = 1102 and keeps 20948 samples.
                for (size_t i = 0; i < k; ++i) {
                    float u = float(i) / float(k);
                    mix[i] = mix[i] * u + mix[n - k + i] * (1 - u);
                }
                mix.resize(n - k);
            }
            // Applied before the peak is measured, so with normalize set the target decides the
            // final level and a nonzero gain cancels out.
            for (float& v : mix) v = float(v * gain);
            if (YAML::Node nm = root["normalize"]) {
                double target = r.Number(nm, 0.01, 1);
                float peak = 0;
                for (float v : mix) peak = std::max(peak, std::fabs(v));
                // A silent mix has no peak to scale by, and dividing by it would fill the clip
                // with NaN.
                if (peak > 0)
                    for (float& v : mix) v = float(v * target / peak);
            }
            // Layers add up and can pass full scale: two in step at amp 0.8 reach 1.6.
            for (float& v : mix) v = std::clamp(v, -1.0f, 1.0f);
            clip = AudioClip::Create(name, 1, rate, std::move(mix));
            if (YAML::Node c = root["caption"]) clip->caption = r.Text(c, "a caption term");
        }))
        return nullptr;
    return clip;
}

}  // namespace eng
