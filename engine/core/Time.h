#pragma once
// Game time as behaviours read it. The frame loop owns the values.
namespace eng {

struct Time {
    static inline float time = 0;                 // game seconds since start
    static inline float deltaTime = 0;            // this frame, scaled
    static inline float unscaledDeltaTime = 0;
    static inline float timeScale = 1;
    static inline float fixedDeltaTime = 0.02f;
    static inline float unscaledTime = 0;
    static inline float realtimeSinceStartup = 0;
    static inline long frameCount = 0;
    static inline bool inFixedStep = false;
    static inline float maximumDeltaTime = 1.0f / 3.0f;

    static void Reset() {
        time = deltaTime = unscaledDeltaTime = unscaledTime = realtimeSinceStartup = 0;
        timeScale = 1;
        frameCount = 0;
        inFixedStep = false;
    }
};

}  // namespace eng
