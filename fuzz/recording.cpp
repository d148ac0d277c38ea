// A recording handed to --replay may be anything: any bytes must read or be refused with the
// file and line, a refused read leaves the recording as it was, and whatever reads is written
// back to text that reads again to exactly the same recording.
#include <cmath>
#include <cstdint>

#include "engine/platform/Recording.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text = fuzz::Text(data, size);
    eng::Recording r;
    r.seed = 12345;
    std::string error;
    if (!eng::ReadRecording(text, "fuzz.rec", r, error)) {
        FUZZ_CHECK(fuzz::NamesFile(error, "fuzz.rec"));
        FUZZ_CHECK(r.seed == 12345 && r.frames.empty());
        return 0;
    }
    FUZZ_CHECK(r.frames.size() <= eng::Recording::kMaxFrames);
    for (const eng::Recording::Frame& f : r.frames) {
        FUZZ_CHECK(std::isfinite(f.dt) && f.dt >= 0);
        FUZZ_CHECK(f.axes.size() == 2 * r.axes.size());
        for (uint16_t b : f.buttons) FUZZ_CHECK(b < r.buttons.size());
        for (uint16_t k : f.keys) FUZZ_CHECK(k > 0 && k < eng::kKeyCount);
        FUZZ_CHECK(f.touches.size() <= eng::Recording::kMaxTouches && f.text.size() <= eng::Recording::kMaxText);
        eng::InputFrame in = r.ToInput(f);
        FUZZ_CHECK(in.buttons.size() == f.buttons.size() && in.axes.size() == r.axes.size());
    }
    for (size_t i = 0; i < r.hashes.size(); ++i)
        FUZZ_CHECK(r.hashes[i].second == i + 1 && r.hashes[i].afterFrame < r.frames.size());
    std::string again = eng::WriteRecording(r);
    eng::Recording back;
    FUZZ_CHECK(eng::ReadRecording(again, "again.rec", back, error));
    FUZZ_CHECK(eng::WriteRecording(back) == again);
    return 0;
}
