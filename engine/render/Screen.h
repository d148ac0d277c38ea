#pragma once
// The screen (window or phone display) in pixels. The window layer writes the size when it
// opens and on every resize; headless engines run at 1280x720.
namespace eng {

struct Screen {
    static inline int width = 1280;
    static inline int height = 720;
    static inline float dpi = 96;
    static inline bool fullScreen = false;
    static inline int targetFrameRate = -1;   // frames per second the main loop aims for; -1: as fast as allowed

    // Sizes below 1 or above 16384 are refused with a log line.
    static bool SetResolution(int w, int h, bool fullscreen);
    static void Reset();
};

}  // namespace eng
