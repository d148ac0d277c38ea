#pragma once
// OpenAL Soft's wave writer for one test: its file and configuration named by the process, since
// other runs of the suite on this machine record at the same time, and removed when the test ends.
#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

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
        std::remove(out.c_str());
        std::remove(conf.c_str());
    }
    WaveCapture(const WaveCapture&) = delete;
    WaveCapture& operator=(const WaveCapture&) = delete;
};
