/*
 * Runs the platform's hook when one is set; otherwise logs once per run and returns false.
 */
#include "engine/platform/ImmersiveMode.h"

#include "engine/core/Log.h"

namespace eng {

bool ImmersiveMode::Enter() {
    if (!enter) {
        static bool told = false;
        if (!told) Log::Info("Immersive mode: this platform has no system bars to hide");
        told = true;
        return false;
    }
    enter();
    return true;
}

}  // namespace eng
