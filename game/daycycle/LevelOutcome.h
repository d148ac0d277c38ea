#pragma once
// A level ends once. Completion (the exit, the escape) and failure (the last day's death) both
// go through here; the first to come decides the level, and whatever comes after it is refused
// with a log line: a kill sequence still running at the exit starts no new day and shows no
// failure screen over the completion screen, and the exit trigger entered again gives no second
// completion or reward. The outcome belongs to the scene: loading a scene clears it.
//
// It is also the one place where the endings hand over to the gameplay screens and the ad
// placements.
#include <string_view>

#include "engine/scene/Engine.h"

class LevelOutcome : public eng::EngineSystem {
public:
    enum class Result { None, Completed, Failed };

    explicit LevelOutcome(eng::Engine&) {}
    void SceneLoaded(const eng::Value&) override {
        result_ = Result::None;
        completionShown_ = false;
    }

    // On the current engine. Decide returns false (and logs who was refused) when the level
    // already has an outcome.
    static Result Current();
    static bool Decided() { return Current() != Result::None; }
    static bool Decide(Result r, std::string_view by);

    // The hand-overs. Complete and Fail decide the level first and show their screen only
    // when they did.
    static void Complete(std::string_view by);
    static void Fail(std::string_view by);
    static void RequestFailureAd();
    static void RequestCompletionAd();

private:
    Result result_ = Result::None;
    bool completionShown_ = false;
};
