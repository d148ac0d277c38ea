/*
 * Starts one endless linear tween and leaves the rest to the tween service: one second up, one
 * second back.
 */
#include "game/puzzles/ScaleUpDown.h"

#include "engine/services/Tween.h"

using namespace eng;

void ScaleUpDown::Start() {
    Tween::ScaleTo(&gameObject(), TweenArgs{.value = {1.25f, 1.25f, 1.25f}, .time = 1, .easeType = Ease::linear,
                                            .loopType = LoopType::pingPong, .isLocal = true});
}

ENG_REGISTER(ScaleUpDown)
void ScaleUpDown::Bind(ClassBuilder<ScaleUpDown>&) {}
