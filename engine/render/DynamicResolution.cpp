#include "engine/render/DynamicResolution.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
float Quantize(float s) { return std::round(s / DynamicResolution::kStep) * DynamicResolution::kStep; }
}  // namespace

void DynamicResolution::Reset() {
    scale_ = 1;
    smoothed_ = 0;
    sinceChange_ = 0;
    fastFrames_ = 0;
}

float DynamicResolution::Update(float seconds, float top, float floor, float targetFrameRate) {
    top = std::isfinite(top) ? std::clamp(top, 0.25f, 1.0f) : 1.0f;
    floor = std::isfinite(floor) ? std::clamp(floor, 0.25f, top) : top;
    if (!(targetFrameRate > 0) || !std::isfinite(targetFrameRate) || floor >= top) {
        scale_ = top;
        smoothed_ = 0;
        return scale_;
    }
    scale_ = std::clamp(scale_, floor, top);
    if (!(seconds > 0) || !std::isfinite(seconds) || seconds > 0.5f) return scale_;
    smoothed_ = smoothed_ > 0 ? smoothed_ + (seconds - smoothed_) * 0.2f : seconds;
    ++sinceChange_;
    const float target = 1.0f / targetFrameRate;
    if (sinceChange_ < 6) return scale_;   // let the last change show in the frame time
    // Held means under the target, not about it: down as soon as the smoothed frame runs over,
    // up only where the step is predicted to leave a tenth of the frame spare (frame times
    // wander by a few per cent, and a band around the target settled at 57 frames a second).
    if (smoothed_ > target && scale_ > floor) {
        // The pixels' share of the frame goes with the square of the scale; step down at least
        // one step, at most a fifth.
        float want = scale_ * std::clamp(std::sqrt(target / smoothed_), 0.8f, 1.0f);
        scale_ = std::clamp(std::min(Quantize(want), scale_ - kStep), floor, top);
        sinceChange_ = 0;
        fastFrames_ = 0;
    } else if (scale_ < top && smoothed_ * std::pow((scale_ + kStep) / scale_, 2.0f) < target * 0.9f) {
        // Up one step once the frame has kept under the target for a while with room for it.
        if (++fastFrames_ >= 20) {
            scale_ = std::min(Quantize(scale_ + kStep), top);
            sinceChange_ = 0;
            fastFrames_ = 0;
        }
    } else {
        fastFrames_ = 0;
    }
    return scale_;
}

}  // namespace eng
