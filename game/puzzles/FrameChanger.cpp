/*
 * Steps through a ring of pictures, sliding the current one out while the next slides in.
 * ChangeFrame picks the pair, starts both tweens through OutFrame and InFrame, and then records
 * the new index and whether it is the right one. The state changes at once, without waiting for
 * the slides to end.
 */
#include "game/puzzles/FrameChanger.h"

#include "engine/core/Log.h"
#include "engine/services/Tween.h"

using namespace eng;

void FrameChanger::Start() {
    if (Frames.empty()) Log::Warning("FrameChanger {}: no pictures to show", gameObject().name());
}

void FrameChanger::ChangeFrame() {
    const int n = int(Frames.size());
    if (n == 0) {
        Log::Warning("FrameChanger {}: no pictures to change", gameObject().name());
        return;
    }
    // CurrentFrame can be set from scene data, so it is checked before it indexes the list.
    if (CurrentFrame < 0 || CurrentFrame >= n) {
        Log::Warning("FrameChanger {}: CurrentFrame {} is not one of its {} pictures; counting from 0",
                     gameObject().name(), CurrentFrame, n);
        CurrentFrame = 0;
    }
    // Wraps at the end: with three pictures, index 2 is followed by 0.
    const int next = CurrentFrame + 1 >= n ? 0 : CurrentFrame + 1;
    GameObject* current = Frames[size_t(CurrentFrame)].get();
    GameObject* incoming = Frames[size_t(next)].get();
    // Puts the next picture at its entering place first; otherwise it would slide in from wherever
    // its last slide left it.
    if (incoming) incoming->transform().SetLocalPosition(StartPosition);
    OutFrame(current);
    InFrame(incoming);
    CurrentFrame = next;
    // Updated only by a change, so until the first one isCorrect keeps its configured value.
    isCorrect = next == CorrectFigureIndex;
}

void FrameChanger::OutFrame(GameObject* frame) { TweenFrameToPosition(frame, OutPosition); }
void FrameChanger::InFrame(GameObject* frame) { TweenFrameToPosition(frame, InPosition); }

void FrameChanger::TweenFrameToPosition(GameObject* frame, Vec3 position) {
    // An empty entry has nothing to move, but ChangeFrame still counts it as a step.
    if (!frame) return;
    Tween::MoveTo(frame, TweenArgs{.value = position, .time = animationTime, .easeType = Ease::easeOutExpo, .isLocal = true});
}

ENG_REGISTER(FrameChanger)
void FrameChanger::Bind(ClassBuilder<FrameChanger>& c) {
    c.field("Frames", &FrameChanger::Frames)
        .field("CurrentFrame", &FrameChanger::CurrentFrame)
        .field("InPosition", &FrameChanger::InPosition)
        .field("OutPosition", &FrameChanger::OutPosition)
        .field("StartPosition", &FrameChanger::StartPosition)
        .field("animationTime", &FrameChanger::animationTime)
        .field("CorrectFigureIndex", &FrameChanger::CorrectFigureIndex)
        .field("isCorrect", &FrameChanger::isCorrect)
        .op("ChangeFrame", &FrameChanger::ChangeFrame)
        .op("OutFrame", &FrameChanger::OutFrame)
        .op("InFrame", &FrameChanger::InFrame);
}
