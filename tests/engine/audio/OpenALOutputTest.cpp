// The OpenAL output, heard through OpenAL Soft's wave writer: what would come out of the
// speakers is written to a WAV file, which the test measures.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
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

TEST(OpenALOutput, NearSourceIsLouderThanAFarOneInTheWrittenOutput) {
    const std::string dir = ::testing::TempDir();
    // Named by the process: other runs of the suite on this machine write theirs at the same time.
    const std::string tag = std::to_string(::getpid());
    const std::string out = dir + "anim-openal-out-" + tag + ".wav";
    const std::string conf = dir + "anim-alsoft-" + tag + ".conf";
    std::ofstream(conf) << "[general]\ndrivers=wave\n[wave]\nfile=" << out << "\n";
    ::setenv("ALSOFT_CONF", conf.c_str(), 1);   // read when OpenAL first opens a device

    std::vector<float> tone(size_t(22050 * 0.4));
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * std::sin(float(i) * 2 * 3.14159265f * 440 / 22050);
    auto clip = AudioClip::Create("tone", 1, 22050, tone);

    auto measure = [&](float distance, PcmData& heard) {
        Engine engine;
        std::string error;
        auto backend = MakeOpenALBackend(error);
        if (!backend) return false;
        auto* audio = engine.GetSystem<AudioSystem>();
        audio->SetBackend(std::move(backend));
        engine.CreateObject("Ear")->AddComponent<AudioListener>();
        auto* src = engine.CreateObject("Speaker")->AddComponent<AudioSource>();
        src->transform().SetPosition({0, 0, distance});
        src->spatialBlend = 1;
        src->clip = AudioClipRef("tone", clip);
        src->Play();
        for (int i = 0; i < 30 && src->isPlaying(); ++i) {   // the wave writer runs in real time
            engine.Frame(1 / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(17));
        }
        audio->SetBackend(nullptr);   // closes the device, which completes the file
        auto bytes = Files::ReadText(out);
        return bytes && ReadWav(*bytes, heard, error);
    };

    PcmData near, far;
    if (!measure(1, near)) GTEST_SKIP() << "OpenAL could not open the wave writer";
    ASSERT_TRUE(measure(16, far));
    EXPECT_GT(near.frames(), size_t(22050 * 0.2));
    EXPECT_GT(Rms(near), 0.05f);
    EXPECT_GT(Rms(near), 4 * Rms(far));
    EXPECT_GT(Rms(far), 0.0f);
}

}  // namespace
