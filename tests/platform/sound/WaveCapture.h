#pragma once
// OpenAL Soft's wave writer for one test: its file and configuration named by the process, since
// other runs of the suite on this machine record at the same time, and removed when the test ends
// (kept, and its path printed, with WAVE_KEEP=1, to listen to or measure).
#include <gtest/gtest.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/audio/AudioSystem.h"

struct WaveCapture {
    std::string out, conf;
    explicit WaveCapture(const std::string& name) {
        const std::string base = ::testing::TempDir() + name + "-" + std::to_string(::getpid());
        out = base + ".wav";
        conf = base + "-alsoft.conf";
        std::ofstream(conf) << "[general]\ndrivers=wave\nfrequency=22050\n[wave]\nfile=" << out << "\n";
        ::setenv("ALSOFT_CONF", conf.c_str(), 1);   // read when OpenAL first opens a device
    }
    ~WaveCapture() {
        if (std::getenv("WAVE_KEEP")) std::printf("recording kept: %s\n", out.c_str());
        else std::remove(out.c_str());
        std::remove(conf.c_str());
    }
    WaveCapture(const WaveCapture&) = delete;
    WaveCapture& operator=(const WaveCapture&) = delete;
};

// Where in the recording what a frame sends is heard: the output's own clock as the frame's sync
// began, which is the writer's position in its file then. The writer mixes by the wall clock and
// catches up in a burst after the machine kept it waiting, so the wall clock, or the output's
// clock read after the frame, misplace sounds under load by as long as it waited; the clock read
// at the sync cannot. The wall clock since the output opened where the output keeps no clock.
struct HeardClock {
    const eng::AudioBackend& output;
    const std::chrono::steady_clock::time_point opened = std::chrono::steady_clock::now();
    explicit HeardClock(const eng::AudioBackend& o) : output(o) {}
    double operator()() const {
        const double c = output.OutputClock();
        return c >= 0 ? c : std::chrono::duration<double>(std::chrono::steady_clock::now() - opened).count();
    }
};
