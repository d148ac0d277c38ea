/*
 * Checks the ways a sound becomes a clip (a synthesized recipe, WAV bytes, floats in memory) and
 * how the clip then keeps it as 16-bit samples. A float is stored in steps of 1/32768 and read
 * back through Sample(), so some tests can demand equality while others allow for rounding. Clips
 * asked for by name need content, and those tests keep an Engine alive; the tests on text or bytes
 * run without one. Loaders report failure through a false result and a message in the error
 * string, which the refusal tests match in part.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSynth.h"
#include "engine/audio/WavFile.h"
#include "engine/scene/Engine.h"

using namespace eng;

namespace {

TEST(AudioRecipes, ShippedRecipesSynthesizeTheirLengthAndAreNotSilent) {
    struct Case {
        const char* name;
        float length;
    };
    const Case cases[] = {
        {"chainsaw_start", 1.6f}, {"chainsaw_loop", 1.0f}, {"chainsaw_stop", 1.2f}, {"footstep", 0.25f},
        {"door_creak", 1.4f},     {"pickup_blip", 0.2f},   {"scare_stinger", 2.5f}, {"music_loop", 8.0f},
    };
    // Not mentioned again below, but it must stay alive while the clips are looked up by name.
    Engine engine;
    for (const Case& c : cases) {
        auto clip = AudioClipRef::Named(c.name);
        ASSERT_TRUE(clip) << c.name;
        EXPECT_EQ(clip->channels, 1);
        EXPECT_NEAR(clip->length(), c.length, 1e-3f) << c.name;
        // A recipe can have the right length and still produce nothing, so the loudness is checked
        // too.
        EXPECT_GT(clip->Rms(), 0.02f) << c.name;
        EXPECT_LE(clip->Peak(), 1.0f) << c.name;
    }
}

TEST(AudioRecipes, LayersStartWhereTheySayAndEnvelopesShapeThem) {
    std::string error;
    auto clip = SynthesizeClip(R"(
frequency: 8000
length: 1
layers:
  - {wave: square, freq: 100, amp: 0.5, start: 0.5, duration: 0.25}
)",
                               "t", "t.yaml", error);
    ASSERT_TRUE(clip) << error;
    ASSERT_EQ(clip->samples(), 8000);
    // Largest absolute sample in the half-open range from..to, so neighbouring ranges can share a
    // bound without overlapping.
    auto level = [&](int from, int to) {
        float peak = 0;
        for (int i = from; i < to; ++i) peak = std::max(peak, std::fabs(clip->Sample(size_t(i))));
        return peak;
    };
    // At 8000 Hz a start of 0.5 s is frame 4000, and 0.25 s more ends at frame 6000. Outside that
    // stretch the samples must be exactly zero.
    EXPECT_EQ(level(0, 4000), 0);
    EXPECT_FLOAT_EQ(level(4000, 6000), 0.5f);
    EXPECT_EQ(level(6000, 8000), 0);
}

TEST(AudioClipSamples, HeldInSixteenBitsWithinHalfAStepOfTheFloats) {
    struct Case {
        float in;
        int16_t held;
    };
    const float nan = std::nanf("");
    // Values are scaled by 32768, rounded to the nearest step and clamped: 0.5 gives 16384, while
    // 1 would give 32768, which an int16_t can't hold, and so becomes 32767. NaN has no nearest
    // step and is held as 0.
    const Case cases[] = {
        {0, 0},           {0.5f, 16384},       {-0.5f, -16384}, {-1, -32768},      {1, 32767},
        {1.5f, 32767},    {-7, -32768},        {nan, 0},        {INFINITY, 32767}, {-INFINITY, -32768},
        {0.4f / 32768, 0}, {0.6f / 32768, 1}, {-0.6f / 32768, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(AudioClip::Quantize(c.in), c.held) << c.in;

    std::vector<float> wave(4000);
    for (size_t i = 0; i < wave.size(); ++i) wave[i] = 0.9f * std::sin(float(i) * 0.0137f) * std::cos(float(i) * 0.31f);
    auto clip = AudioClip::Create("w", 2, 8000, wave);
    // samples() counts frames, not values: 4000 interleaved values in two channels are 2000
    // frames. Pcm() holds all 4000.
    ASSERT_EQ(clip->samples(), 2000);
    ASSERT_EQ(clip->Pcm().size(), wave.size());
    // Rounding to the nearest step is off by at most half a step. This holds because the wave
    // stays within 0.9; a clamped value could be further off.
    for (size_t i = 0; i < wave.size(); ++i) ASSERT_NEAR(clip->Sample(i), wave[i], 0.5f / 32768) << i;
    EXPECT_NEAR(clip->Peak(), 0.9f, 0.01f);
}

TEST(AudioClipSamples, ASixteenBitWavIsHeldExactly) {
    PcmData pcm;
    pcm.channels = 1;
    pcm.frequency = 11025;
    // Covers the 16-bit range from its lowest value in strides of 97; dividing by 32768 is exact
    // in a float.
    for (int i = -32768; i < 32768; i += 97) pcm.samples.push_back(float(i) / 32768);
    std::string error;
    PcmData back;
    auto bytes = WriteWav16(pcm);
    // The clip is compared with what the reader returns, not with the values written, so any
    // rounding by the writer is already in both sides and equality can be asked for.
    ASSERT_TRUE(ReadWav(bytes, back, error)) << error;
    auto clip = AudioClip::FromWav(bytes, "ramp", error);
    ASSERT_TRUE(clip) << error;
    ASSERT_EQ(clip->Pcm().size(), back.samples.size());
    for (size_t i = 0; i < back.samples.size(); ++i) ASSERT_EQ(clip->Sample(i), back.samples[i]) << i;
}

// The output holds its own copy of a clip's samples: a clip loaded by name lets its go and
// makes the same again when asked; one made in memory has nothing to make them from.
TEST(AudioClipSamples, ReleasedSamplesOfANamedClipAreMadeAgainTheSame) {
    Engine engine;
    for (const char* name : {"footstep", "door_creak"}) {
        auto clip = AudioClipRef::Named(name);
        ASSERT_TRUE(clip) << name;
        // A copy, not a reference, because the clip's own samples are about to be released.
        const std::vector<int16_t> before = clip->Pcm();
        const int frames = clip->samples();
        const float length = clip->length();
        clip->ReleaseSamples();
        // Pcm() is the call that makes the samples again, so what is expected of a released clip
        // has to be checked before it.
        EXPECT_FALSE(clip->SamplesHeld()) << name;
        EXPECT_EQ(clip->samples(), frames) << name;   // the model's clock still knows its length
        EXPECT_EQ(clip->length(), length) << name;
        EXPECT_EQ(clip->Pcm(), before) << name;
        EXPECT_TRUE(clip->SamplesHeld()) << name;
    }
    auto made = AudioClip::Create("made", 1, 8000, std::vector<float>(800, 0.25f));
    made->ReleaseSamples();
    EXPECT_TRUE(made->SamplesHeld());
    ASSERT_EQ(made->Pcm().size(), 800u);
    // 0.25 is exactly 8192 steps of 1/32768, so it comes back unchanged.
    EXPECT_EQ(made->Sample(799), 0.25f);
}

TEST(AudioRecipes, BadRecipesAreRefusedWithFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"length: 1\nlayers:\n  - {wave: kazoo, freq: 1}\n", "r.yaml:3: unknown wave \"kazoo\""},
        {"length: 1\nlayers:\n  - {wave: sine}\n", "r.yaml:3: an oscillator layer needs freq"},
        {"length: 100\nlayers:\n  - {wave: noise}\n", "r.yaml:1: 100 is out of range"},
        {"length: 1\nlayers:\n  - {wave: sine, freq: 440, envelope: {attack: x}}\n", "expected a number, got \"x\""},
        {"length: 1\nlayers: []\n", "layers must be a non-empty list"},
        {"length: 1\nvolume: 2\nlayers:\n  - {wave: noise}\n", "r.yaml:2: unknown key \"volume\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SynthesizeClip(c.text, "r", "r.yaml", error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
    }
}

// 200 values in two channels: 100 frames running from -0.78125 to just under 0.78, clear of the
// clamping limits. Written as 16-bit WAV they take 400 bytes of data.
PcmData Ramp() {
    PcmData p;
    p.channels = 2;
    p.frequency = 8000;
    for (int i = 0; i < 200; ++i) p.samples.push_back(float(i - 100) / 128.0f);
    return p;
}

TEST(WavReader, ReadsBackWhatWasWritten) {
    PcmData in = Ramp(), out;
    std::string error;
    ASSERT_TRUE(ReadWav(WriteWav16(in), out, error)) << error;
    EXPECT_EQ(out.channels, 2);
    EXPECT_EQ(out.frequency, 8000);
    ASSERT_EQ(out.samples.size(), in.samples.size());
    // The tolerance is one step of 16 bits, enough for the rounding on writing.
    for (size_t i = 0; i < in.samples.size(); ++i) EXPECT_NEAR(out.samples[i], in.samples[i], 1.0f / 32767);
    auto clip = AudioClip::FromWav(WriteWav16(in), "ramp", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->samples(), 100);
    EXPECT_FLOAT_EQ(clip->length(), 100.0f / 8000);
}

TEST(WavReader, RefusesDamagedFiles) {
    const std::string good = WriteWav16(Ramp());
    // Overwrites bytes in place, so the file keeps its size and the later offsets still point at
    // the same fields.
    auto patched = [&](size_t at, std::string bytes) {
        std::string s = good;
        s.replace(at, bytes.size(), bytes);
        return s;
    };
    struct Case {
        std::string bytes;
        const char* message;
    };
    // Offsets follow the plain 44-byte WAV header: form type at 8, format chunk at 12, sample
    // format at 20, channels at 22, block alignment at 32, data size at 40. Fields with zero bytes
    // are built with an explicit length, since a string made from a bare literal would stop at the
    // first zero. In the last case a stereo 16-bit frame takes 4 bytes, so 398 bytes would be 99.5
    // frames.
    const Case cases[] = {
        {good.substr(0, good.size() - 10), "truncated"},
        {good.substr(0, 30), "truncated"},
        {good.substr(0, 8), "not a RIFF/WAVE file"},
        {patched(8, "WAVX"), "not a RIFF/WAVE file"},
        {patched(20, std::string("\x02\x00", 2)), "sample format 2 is not PCM or float"},
        {patched(22, std::string("\x00\x00", 2)), "0 channels is out of range"},
        {patched(32, std::string("\x03\x00", 2)), "block alignment"},
        {patched(12, "junk"), "the data chunk comes before the format chunk"},
        {patched(40, std::string("\x8e\x01\x00\x00", 4)), "whole number of sample frames"},   // 398 bytes of data
    };
    for (const Case& c : cases) {
        PcmData out;
        std::string error;
        EXPECT_FALSE(ReadWav(c.bytes, out, error)) << c.message;
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
    }
}

}  // namespace
