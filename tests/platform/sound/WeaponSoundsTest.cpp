// The shotgun as the player hears it in the shooting range, through OpenAL Soft's wave writer:
// the draw, a shot, a reload of one shell (the pump back, the shell in, the pump home) and the
// trigger on an empty tube, each played by the game itself at its own moment. The recording must
// keep its headroom (no sample near full scale), the shot, the loudest event of the game, must
// peak near -3 dBFS (between -4.5 and -2), and every other sound must be heard, at least 3 dB
// below it. The writer records in real time, so the frames are paced to the clock, each sound is
// placed where the output's clock says it is heard, and CTest runs this alone (sound.weapons).
#include <gtest/gtest.h>

#include "WaveCapture.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "engine/anim/ClipPlayer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "game/weapons/NVX_PumpShotgun.h"
#include "game/weapons/NVX_WeaponsManager.h"

using namespace eng;

namespace {

constexpr double kDt = 1.0 / 64;

struct Level {
    double peak = 0, rms = 0;
};

double Dbfs(double a) { return 20 * std::log10(std::max(a, 1e-10)); }

// Peak and RMS of the mono mix between two moments of the recording.
Level Measure(const PcmData& p, double from, double to) {
    const size_t a = size_t(std::max(0.0, from) * p.frequency), b = std::min(p.frames(), size_t(to * p.frequency));
    Level l;
    double sum = 0;
    for (size_t f = a; f < b; ++f)
        for (int c = 0; c < p.channels; ++c) {
            const double s = p.samples[f * size_t(p.channels) + size_t(c)];
            l.peak = std::max(l.peak, std::fabs(s));
            sum += s * s;
        }
    if (b > a) l.rms = std::sqrt(sum / double((b - a) * size_t(p.channels)));
    return l;
}

TEST(WeaponSounds, TheShotgunKeepsItsHeadroomAndEverySoundIsHeard) {
    const WaveCapture wave("weapon-sounds");
    const std::string& out = wave.out;

    LogCapture log;
    Prefs::Reset();
    Engine engine;
    ASSERT_TRUE(engine.LoadSceneNow("ShootingRange")) << log.Dump();
    engine.RunFrames(40, float(kDt));   // the day starts and the player comes in
    std::string error;
    auto backend = MakeOpenALBackend(error);
    if (!backend) GTEST_SKIP() << "OpenAL could not open the wave writer: " << error;
    auto* audio = engine.GetSystem<AudioSystem>();
    audio->SetBackend(std::move(backend));
    const HeardClock heard(audio->backend());
    // The weapons alone: the clown's voice and steps are measured elsewhere.
    if (GameObject* clown = Find("ClownEnemy")) clown->SetActive(false);
    GameObject* gunObject = Find("Player/MouseLook/CamHolder/Camera/WeaponSway/PumpShotgun");
    ASSERT_TRUE(gunObject);
    auto* gun = gunObject->GetComponent<NVX_PumpShotgun>();
    auto clip = [gun](const std::string& name) {
        const ClipPlayer* p = gun->Animations.shotgunAnims.get();
        return p && p->HasClip(name) ? double(p->GetClipLength(name)) : 0.0;
    };

    // What the player does, by game time; each sound is measured from the moment the game
    // played it (logged below) to the next one.
    enum Step { Draw, Shot, Reload, Empty, End };
    const double at[] = {0.5, 2.0, 3.5, 6.5, 7.5};
    double played[6] = {};   // draw, shot, pump back, shell in, pump home, empty click: where heard
    int step = 0;
    bool reloadSeen = false, insertSeen = false, endSeen = false;
    for (long frame = 0;; ++frame) {
        const double t = double(frame) * kDt;
        const auto frameStart = std::chrono::steady_clock::now();
        if (t >= at[End]) break;
        if (step < End && t >= at[step]) {
            switch (Step(step)) {
                case Draw: Input::Script().Key(KeyCode::Alpha1, true); break;
                case Shot: Input::Script().Tap("WeaponShoot"); break;
                case Reload:
                    gun->ammoLeft = 10;
                    Input::Script().Tap("WeaponReload");
                    break;
                case Empty:
                    gun->currentAmmo = 0;
                    Input::Script().Tap("WeaponShoot");
                    break;
                default: break;
            }
            ++step;
        }
        const bool drawing = gun->IsDraw, playing = gun->playing;
        const int lastShot = gun->m_LastFrameShot;
        const bool startFlag = gun->Animations.state_ReloadStart, insertFlag = gun->Animations.state_Insert;
        const bool endFlag = gun->Animations.state_ReloadEnd;
        engine.Frame(float(kDt));
        const double now = heard();   // what the frame started sounds from here
        if (frame > 0) Input::Script().Key(KeyCode::Alpha1, false);
        if (!played[0] && !drawing && gun->IsDraw) played[0] = now;
        if (!played[1] && lastShot != gun->m_LastFrameShot) played[1] = now;
        if (!reloadSeen && !startFlag && gun->Animations.state_ReloadStart) played[2] = now, reloadSeen = true;
        if (!insertSeen && !insertFlag && gun->Animations.state_Insert) played[3] = now, insertSeen = true;
        if (!endSeen && !endFlag && gun->Animations.state_ReloadEnd) played[4] = now, endSeen = true;
        if (!played[5] && !playing && gun->playing) played[5] = now;
        // Never faster than the clock, and a late frame is not made up by a burst.
        std::this_thread::sleep_until(frameStart + std::chrono::microseconds(long(kDt * 1e6)));
    }
    const double recorded = heard();
    audio->SetBackend(nullptr);   // closes the device, which completes the file
    for (int i = 0; i < 6; ++i) ASSERT_GT(played[i], 0) << "sound " << i << " never played\n" << log.Dump();

    auto bytes = Files::ReadText(out);
    ASSERT_TRUE(bytes);
    PcmData pcm;
    ASSERT_TRUE(ReadWav(*bytes, pcm, error)) << error;
    ASSERT_GT(pcm.frames(), size_t(pcm.frequency * 6));

    const char* names[] = {"draw", "shot", "pump back", "shell in", "pump home", "empty click"};
    // Each sound up to the next one (or its own length), each window opened a little early: the
    // output takes up what a frame sent within a few milliseconds of its clock.
    constexpr double kLead = 0.02;
    const double until[] = {played[1], played[2], played[3], played[4], played[4] + clip("ReloadEnd"),
                            std::min(recorded, played[5] + 0.3)};
    Level levels[6];
    for (int i = 0; i < 6; ++i) {
        levels[i] = Measure(pcm, played[i] - kLead, until[i] - kLead);
        std::printf("%-12s peak %6.1f dBFS  rms %6.1f dBFS\n", names[i], Dbfs(levels[i].peak), Dbfs(levels[i].rms));
    }
    const Level all = Measure(pcm, 0, double(pcm.frames()) / pcm.frequency);
    std::printf("%-12s peak %6.1f dBFS\n", "whole", Dbfs(all.peak));
    EXPECT_LT(all.peak, 0.99) << "a sample reached full scale";
    // The shot is not positioned: it plays at full level in both ears, under the mix bus's 3 dB
    // of headroom.
    EXPECT_GT(Dbfs(levels[1].peak), -4.5) << "the shot is buried";
    EXPECT_LT(Dbfs(levels[1].peak), -2.0) << "the shot leaves no headroom";
    for (int i = 0; i < 6; ++i) {
        if (i == 1) continue;
        EXPECT_LT(Dbfs(levels[i].peak), Dbfs(levels[1].peak) - 3) << names[i] << " is as loud as the shot";
        EXPECT_GT(Dbfs(levels[i].peak), -40) << names[i] << " is not heard";
    }
}

}  // namespace
