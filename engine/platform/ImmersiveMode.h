#pragma once
// The phone's full-screen immersive mode (system bars hidden until the player swipes them in).
// A phone build's platform layer sets `enter` to its native call, run on its UI thread; the
// desktop has no system bars over a game window, so there it stays empty and Enter() only
// reports that nothing was done.
#include <functional>

namespace eng {

struct ImmersiveMode {
    static inline std::function<void()> enter;
    // True when the platform switched the mode on.
    static bool Enter();
};

}  // namespace eng
