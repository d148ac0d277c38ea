/*
 * A collider whose object is named "Player" leads to GameCompleted, which reports the completion
 * to LevelOutcome.
 */
#include "game/daycycle/GameCompleteTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/daycycle/LevelOutcome.h"

using namespace eng;

void GameCompleteTrigger::OnTriggerEnter(Collider* other) {
    if (Performed || !other || other->gameObject().name() != "Player") return;
    GameCompleted();
}

void GameCompleteTrigger::GameCompleted() {
    // Tested again because GameCompleted is also registered as an operation and can be called
    // without the collider check.
    if (Performed) return;
    LevelOutcome::Complete("the completion trigger");
}

ENG_REGISTER(GameCompleteTrigger)
void GameCompleteTrigger::Bind(ClassBuilder<GameCompleteTrigger>& c) {
    c.field("Performed", &GameCompleteTrigger::Performed).op("GameCompleted", &GameCompleteTrigger::GameCompleted);
}
