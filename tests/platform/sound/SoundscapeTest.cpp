// A minute of the Playground as a player hears it, through OpenAL Soft's wave writer: the game
// plays a scripted minute (the hall, the kitchen and its key, the clown coming down the corridor,
// a kill, the next day) at a fixed step paced to the clock, since the writer records in real
// time (CTest runs it alone, as sound.playground), every measurement placed where the output's
// clock says its frame is heard. The recording must have headroom (no sample at full scale, the
// loudest moment below -2 dBFS), the house alone must sound near -30 dBFS, the recording must
// never drop out (fewer than 1 % of samples exactly zero), give the clown away
// at least 3 s before each kill (a rise of 5 dB in the band its steps, saw and breath sound in,
// over the quietest second of the house before), and the music's state changes must be logged
// and heard.
#include <gtest/gtest.h>

#include "WaveCapture.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>

#include <unistd.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavFile.h"
#include "engine/console/Console.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "game/enemy/ClownMusic.h"

using namespace eng;

namespace {

// One RBJ band-pass biquad.
struct BandPass {
    double b0, b1, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    BandPass(double lo, double hi, double rate) {
        const double f0 = std::sqrt(lo * hi), q = f0 / (hi - lo), w = 2 * M_PI * f0 / rate;
        const double alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
        b0 = alpha / a0;
        b1 = 0;
        b2 = -alpha / a0;
        a1 = -2 * std::cos(w) / a0;
        a2 = (1 - alpha) / a0;
    }
    double operator()(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

constexpr double kWindow = 0.25;   // seconds a measurement

// Mean energy of each window of the mono mix, after an optional band-pass.
std::vector<double> Energies(const PcmData& p, double lo, double hi) {
    BandPass bp(lo, hi, p.frequency);
    const size_t per = size_t(kWindow * p.frequency);
    std::vector<double> out;
    double sum = 0;
    size_t n = 0;
    for (size_t f = 0; f < p.frames(); ++f) {
        double m = 0;
        for (int c = 0; c < p.channels; ++c) m += p.samples[f * size_t(p.channels) + size_t(c)];
        m /= p.channels;
        double y = lo > 0 ? bp(m) : m;
        sum += y * y;
        if (++n == per) {
            out.push_back(sum / double(n));
            sum = 0;
            n = 0;
        }
    }
    return out;
}

double Db(double energy) { return 10 * std::log10(std::max(energy, 1e-20)); }

double MeanOver(const std::vector<double>& e, double from, double to) {
    size_t a = size_t(std::max(0.0, from / kWindow)), b = std::min(e.size(), size_t(std::max(0.0, to / kWindow)));
    double s = 0;
    for (size_t i = a; i < b; ++i) s += e[i];
    return b > a ? s / double(b - a) : 0;
}

TEST(Soundscape, AMinuteOfThePlaygroundWarnsOfTheClownAndNeverClips) {
    const WaveCapture wave("soundscape");
    const std::string& out = wave.out;

    LogCapture log;
    Engine engine;
    Console console(engine);
    console.output = [](const std::string&) {};
    ASSERT_TRUE(engine.LoadSceneNow("Playground")) << log.Dump();
    std::string error;
    auto backend = MakeOpenALBackend(error);
    if (!backend) GTEST_SKIP() << "OpenAL could not open the wave writer: " << error;
    auto* audio = engine.GetSystem<AudioSystem>();
    audio->SetBackend(std::move(backend));
    const HeardClock heard(audio->backend());

    // What the player does, by game time in seconds.
    struct Step {
        double at;
        const char* line;
    };
    const Step script[] = {
        // The opening, then up the hall and through the kitchen door.
        {1.7, "axis Vertical 1"},
        {2.8, "axis Vertical 0"},
        {3.1, "set Player.rotation (0, 90, 0)"},
        {3.2, "axis Vertical 1"},
        {4.7, "axis Vertical 0"},
        {4.8, "tap Interact"},
        {6.2, "axis Vertical 1"},
        {7.4, "axis Vertical 0"},
        // The key on the kitchen table.
        {8.0, "set Player.position (7, 0.905, 0.4)"},
        {8.0, "set Player.rotation (0, -52.6, 0)"},
        {8.0, "set Player/MouseLook:NVX_MouseLook.rotationY -38"},
        {8.2, "tap Interact"},
        {9.0, "tap Flashlight"},
        // Quiet in the kitchen (the measurements' baseline) while the clown is far off on its rounds.
        {9.5, "set ClownEnemy.position (-8.5, 0, 12.5)"},
        // Into the corridor's east end; the clown comes out of the bedroom, down the corridor.
        {15.0, "set Player.position (8.5, 0.905, 6.5)"},
        {15.0, "set Player.rotation (0, -90, 0)"},
        {15.0, "set Player/MouseLook:NVX_MouseLook.rotationY 0"},
        {15.0, "set ClownEnemy.position (-6, 0, 11)"},
        {15.0, "set ClownEnemy.rotation (0, 180, 0)"},
        // If it has not struck yet, it is sent round from the corridor's far end.
        {32.0, "set ClownEnemy.position (-9, 0, 6.5)"},
        {32.0, "set ClownEnemy.rotation (0, 90, 0)"},
        // The next day: walking the hall.
        {48.0, "axis Vertical 1"},
        {49.0, "axis Vertical 0"},
        {52.0, "axis Horizontal 1"},
        {53.0, "axis Horizontal 0"},
    };
    constexpr double kLength = 60, kDt = 1.0 / 64;
    std::vector<double> kills;
    std::vector<std::pair<double, ClownMusic::State>> music;
    size_t next = 0;
    bool alive = false;
    auto* director = FindObjectOfType<ClownMusic>();
    ASSERT_TRUE(director);
    // Every measurement is placed where its frame is heard in the recording (the output's
    // clock), whether the frames or the writer kept pace or not.
    std::vector<double> clock;
    auto heardAt = [&](double gameTime) {
        if (clock.empty()) return gameTime;
        size_t f = std::min(clock.size() - 1, size_t(std::max(0.0, gameTime / kDt)));
        return clock[f];
    };
    for (long frame = 0;; ++frame) {
        const double t = double(frame) * kDt;
        if (t >= kLength) break;
        while (next < std::size(script) && script[next].at <= t) {
            // A line about an object that is not there (the player between days) is skipped.
            console.Execute(script[next].line);
            ++next;
        }
        const auto frameStart = std::chrono::steady_clock::now();
        engine.Frame(float(kDt));
        clock.push_back(heard());
        const bool now = Find("Player") != nullptr;
        if (alive && !now) kills.push_back(clock.back());
        alive = now;
        if (music.empty() || music.back().second != director->state()) music.push_back({clock.back(), director->state()});
        if (frame % 32 == 0 && std::getenv("SOUNDSCAPE_TRACE")) {
            GameObject* c = Find("ClownEnemy");
            GameObject* p = Find("Player");
            GameObject* idle = Find("ClownEnemy/Voice/Idle");
            std::printf("%5.1f clown (%.1f, %.1f) player (%.1f, %.1f) walls %.1f %s\n", t, c ? c->transform().position().x : 0.f,
                        c ? c->transform().position().z : 0.f, p ? p->transform().position().x : 0.f,
                        p ? p->transform().position().z : 0.f,
                        idle ? audio->Occlusion(idle->GetComponent<AudioSource>()) : -1.f, ClownMusic::Name(director->state()));
        }
        // Never faster than the clock; a frame that came late is not made up by a burst, which
        // would squeeze seconds of play into a moment of the recording.
        std::this_thread::sleep_until(frameStart + std::chrono::microseconds(long(kDt * 1e6)));
    }
    audio->SetBackend(nullptr);   // closes the device, which completes the file

    auto bytes = Files::ReadText(out);
    ASSERT_TRUE(bytes);
    PcmData pcm;
    ASSERT_TRUE(ReadWav(*bytes, pcm, error)) << error;
    ASSERT_GT(pcm.frames(), size_t(pcm.frequency * 50)) << "the recording is a minute long";

    // Headroom and no drop-outs.
    float peak = 0;
    size_t zeros = 0;
    for (float s : pcm.samples) {
        peak = std::max(peak, std::fabs(s));
        zeros += s == 0.0f;
    }
    const double zeroShare = double(zeros) / double(pcm.samples.size());
    std::printf("peak %.1f dBFS, %.3f %% of samples zero, %zu kills, %zu music changes\n", 20 * std::log10(peak),
                100 * zeroShare, kills.size(), music.size());
    EXPECT_LT(peak, 0.99f) << "a sample reached full scale";
    EXPECT_LT(20 * std::log10(peak), -2.0) << "the loudest moment leaves no headroom";
    EXPECT_GT(peak, 0.35f) << "the loudest moment should come near -3 dBFS, not be buried";
    EXPECT_LT(zeroShare, 0.01);
    const auto all = Energies(pcm, 0, 0);
    const double ambience = Db(MeanOver(all, heardAt(10), heardAt(14)));
    std::printf("the house alone (kitchen, clown far): %.1f dBFS\n", ambience);
    EXPECT_GT(ambience, -33) << "the house is too quiet to be heard";
    EXPECT_LT(ambience, -27) << "the house drowns what the player should hear";

    // The clown is given away at least 3 s before every kill.
    ASSERT_FALSE(kills.empty()) << "the clown should have struck in this minute";
    // The rise is measured over the quietest second of the ten before (the house as it sounds
    // where the player is, without the clown near).
    const auto band = Energies(pcm, 150, 700);
    for (double k : kills) {
        double quiet = 1e9;
        for (double from = k - 15; from + 1 <= k - 5; from += kWindow)
            if (from >= heardAt(2)) quiet = std::min(quiet, MeanOver(band, from, from + 1));
        const double before = MeanOver(band, k - 4, k - 3);
        std::printf("kill at %.1f s: the clown's band %.1f dB over the quiet house 3-4 s before\n", k, Db(before) - Db(quiet));
        EXPECT_GT(Db(before) - Db(quiet), 5.0) << "nothing to hear before the kill at " << k;
    }

    // Each state of the score was reached, logged and heard as a change of the mix.
    bool seen[4] = {};
    for (auto& [t, s] : music) seen[int(s)] = true;
    for (ClownMusic::State s : {ClownMusic::State::Explore, ClownMusic::State::Chase, ClownMusic::State::Death}) {
        EXPECT_TRUE(seen[int(s)]) << ClownMusic::Name(s) << " never played";
        EXPECT_TRUE(log.Contains(std::string("Music: ") + ClownMusic::Name(s))) << ClownMusic::Name(s);
    }
    // Heard: the spectrum moves by 3 dB in at least one octave band across the cross-fade.
    std::vector<std::vector<double>> octaves;
    for (double lo = 31.25; lo < 8000; lo *= 2) octaves.push_back(Energies(pcm, lo, 2 * lo));
    for (size_t i = 1; i < music.size(); ++i) {
        const double t = music[i].first;
        if (t < heardAt(2) || t + 3 > heardAt(kLength - kDt)) continue;
        double moved = 0;
        for (auto& e : octaves) moved = std::max(moved, std::fabs(Db(MeanOver(e, t + 1.5, t + 3)) - Db(MeanOver(e, t - 1.5, t))));
        std::printf("music %s -> %s at %.1f s: the spectrum moves %.1f dB\n", ClownMusic::Name(music[i - 1].second),
                    ClownMusic::Name(music[i].second), t, moved);
        if (music[i].second == ClownMusic::State::Chase || music[i].second == ClownMusic::State::Death)
            EXPECT_GT(moved, 3.0) << "the change to " << ClownMusic::Name(music[i].second) << " is not heard";
    }
}

}  // namespace
