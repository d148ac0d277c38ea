// The OpenAL output, heard through OpenAL Soft's wave writer: what would come out of the
// speakers is written to a WAV file, which the test measures.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <algorithm>
#include <fstream>
#include <memory>
#include <thread>

#include <unistd.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Files.h"
#include "engine/scene/Engine.h"

using namespace eng;

namespace {

float Rms(const PcmData& p) {
    double sum = 0;
    for (float v : p.samples) sum += double(v) * v;
    return p.samples.empty() ? 0.0f : float(std::sqrt(sum / double(p.samples.size())));
}

// The file the wave writer writes. OpenAL reads its settings once, when a process first opens a
// device: every test here shares them.
const std::string& WaveOutput() {
    static const std::string out = [] {
        const std::string dir = ::testing::TempDir();
        // Named by the process: other runs of the suite on this machine write theirs at the same time.
        const std::string tag = std::to_string(::getpid());
        const std::string file = dir + "anim-openal-out-" + tag + ".wav";
        const std::string conf = dir + "anim-alsoft-" + tag + ".conf";
        std::ofstream(conf) << "[general]\ndrivers=wave\nfrequency=44100\n[wave]\nfile=" << file << "\n";
        ::setenv("ALSOFT_CONF", conf.c_str(), 1);
        return file;
    }();
    return out;
}

// An engine of its own heard through the wave writer: a listener at the origin, sources added by
// the test, frames run at the writer's pace, and what was written read back once the device closes.
struct OpenALOutput : ::testing::Test {
    std::unique_ptr<Engine> engine;
    AudioSystem* audio = nullptr;
    std::string error;

    // False when OpenAL cannot open the wave writer (the caller skips).
    bool Open() {
        WaveOutput();
        engine.reset();   // one engine at a time: the clock goes back to the one before
        engine = std::make_unique<Engine>();
        auto backend = MakeOpenALBackend(error);
        if (!backend) return false;
        audio = engine->GetSystem<AudioSystem>();
        audio->SetBackend(std::move(backend));
        engine->CreateObject("Ear")->AddComponent<AudioListener>();
        return true;
    }
    AudioSource* Source(const char* name, Vec3 position, float spatialBlend, AudioClipRef clip) {
        auto* src = engine->CreateObject(name)->AddComponent<AudioSource>();
        src->transform().SetPosition(position);
        src->spatialBlend = spatialBlend;
        src->clip = std::move(clip);
        return src;
    }
    // The wave writer runs in real time: each frame is given its sixtieth of a second.
    void Play(AudioSource* src, int frames) {
        for (int i = 0; i < frames && src->isPlaying(); ++i) {
            engine->Frame(1 / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(17));
        }
    }
    // Closing the device completes the file.
    bool Heard(PcmData& heard) {
        audio->SetBackend(nullptr);
        auto bytes = Files::ReadText(WaveOutput());
        return bytes && ReadWav(*bytes, heard, error);
    }
};

TEST_F(OpenALOutput, NearSourceIsLouderThanAFarOneInTheWrittenOutput) {
    std::vector<float> tone(size_t(22050 * 0.4));
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * std::sin(float(i) * 2 * 3.14159265f * 440 / 22050);
    auto clip = AudioClip::Create("tone", 1, 22050, tone);

    auto measure = [&](float distance, PcmData& heard) {
        if (!Open()) return false;
        AudioSource* src = Source("Speaker", {0, 0, distance}, 1, AudioClipRef("tone", clip));
        src->Play();
        Play(src, 30);
        return Heard(heard);
    };

    PcmData near, far;
    if (!measure(1, near)) GTEST_SKIP() << "OpenAL could not open the wave writer";
    ASSERT_TRUE(measure(16, far));
    EXPECT_TRUE(clip->SamplesHeld());   // made in memory: nothing to make them again from
    EXPECT_GT(near.frames(), size_t(22050 * 0.2));
    EXPECT_GT(Rms(near), 0.05f);
    EXPECT_GT(Rms(near), 4 * Rms(far));
    EXPECT_GT(Rms(far), 0.0f);
}

// Clips are held in 16 bits: a sound that is not positioned comes out of both channels as the
// clip's own samples at the mix's level, within one step of 16 bits, at the output's rate.
TEST_F(OpenALOutput, AFlatClipComesOutAsItsSixteenBitSamples) {
    // A chirp under a slow swell: no two stretches alike, so the alignment below is unambiguous.
    std::vector<float> signal(size_t(44100 * 0.5));
    for (size_t i = 0; i < signal.size(); ++i) {
        const float t = float(i) / 44100;
        signal[i] = (0.1f + 0.8f * t) * std::sin(2 * 3.14159265f * (200 + 1500 * t) * t);
    }
    auto clip = AudioClip::Create("chirp", 1, 44100, signal);
    PcmData heard;
    if (!Open()) GTEST_SKIP() << "OpenAL could not open the wave writer: " << error;
    AudioSource* src = Source("Radio", {0, 0, 0}, 0, AudioClipRef("chirp", clip));
    src->Play();
    Play(src, 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(Heard(heard)) << error;
    if (heard.channels != 2 || heard.frequency != 44100)
        GTEST_SKIP() << "the wave writer wrote " << heard.channels << " channels at " << heard.frequency << " Hz";
    // The source starts where the model's clock is by the time the output takes it (a frame or
    // more into the clip) and fades in over its first mixing steps: the comparison starts after
    // them, at the clip's position the output shows there.
    const size_t frames = heard.frames();
    size_t start = 0;
    while (start < frames && heard.samples[start * 2] == 0) ++start;
    const size_t from = start + 2048, span = 8000;
    ASSERT_GE(frames, from + span) << "the output stopped early";
    const float gain = AudioSystem::kHeadroom;   // the whole mix's, at the listener's full volume
    auto deviation = [&](size_t lag, float enough) {
        float worst = 0;
        for (size_t k = 0; k < span && worst <= enough; ++k)
            for (int c = 0; c < 2; ++c)
                worst = std::max(worst, std::fabs(heard.samples[(from + k) * 2 + size_t(c)] - gain * clip->Sample(lag + k)));
        return worst;
    };
    size_t best = 0;
    float worst = 2;
    for (size_t lag = 0; lag + span <= size_t(clip->samples()); ++lag)
        if (float e = deviation(lag, worst); e < worst) worst = e, best = lag;
    EXPECT_LE(worst, 1.0f / 32768) << "the output differs from the clip by " << worst * 32768 << " steps at its best alignment (" << best << ")";
}

// A clip loaded by name lets its samples go once OpenAL has them, and makes them again for the
// other form OpenAL needs when the sound stops being positioned halfway.
TEST_F(OpenALOutput, ANamedClipHandsItsSamplesToTheOutputAndMakesThemAgainWhenAsked) {
    if (!Open()) GTEST_SKIP() << "OpenAL could not open the wave writer: " << error;
    AudioSource* src = Source("Door", {2, 0, 1}, 1, AudioClipRef::Named("door_creak"));   // 1.4 seconds
    ASSERT_TRUE(src->clip);
    src->Play();
    Play(src, 20);
    ASSERT_TRUE(src->isPlaying());
    EXPECT_FALSE(src->clip->SamplesHeld());
    src->spatialBlend = 0;
    Play(src, 20);
    EXPECT_FALSE(src->clip->SamplesHeld());
    PcmData heard;
    ASSERT_TRUE(Heard(heard)) << error;
    // The flat part, from a little after the switch on: the clip went on sounding.
    PcmData late = heard;
    const size_t from = std::min(heard.samples.size(), size_t(heard.frequency) * 2 * 26 / 60);
    late.samples.assign(heard.samples.begin() + std::ptrdiff_t(from), heard.samples.end());
    EXPECT_GT(Rms(late), 0.005f);
}

}  // namespace
