#pragma once
// Game time as behaviours read it. Every engine owns its own clock; `Time` shows the clock of the
// engine that runs (the engine binds its clock when it runs a frame, loads a scene or resumes a
// sequence), so two engines in one process keep their own time and time scale.
namespace eng {

struct GameClock {
    float time = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float unscaledTime = 0;
    float realtimeSinceStartup = 0;
    long frameCount = 0;
    bool inFixedStep = false;
    float maximumDeltaTime = 1.0f / 3.0f;
};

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
    static GameClock Save() {
        return {time, deltaTime, unscaledDeltaTime, timeScale, fixedDeltaTime, unscaledTime, realtimeSinceStartup,
                frameCount, inFixedStep, maximumDeltaTime};
    }
    static void Load(const GameClock& c) {
        time = c.time;
        deltaTime = c.deltaTime;
        unscaledDeltaTime = c.unscaledDeltaTime;
        timeScale = c.timeScale;
        fixedDeltaTime = c.fixedDeltaTime;
        unscaledTime = c.unscaledTime;
        realtimeSinceStartup = c.realtimeSinceStartup;
        frameCount = c.frameCount;
        inFixedStep = c.inFixedStep;
        maximumDeltaTime = c.maximumDeltaTime;
    }
};

}  // namespace eng
