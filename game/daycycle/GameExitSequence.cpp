#include "game/daycycle/GameExitSequence.h"

#include "engine/scene/Engine.h"
#include "game/daycycle/GamePlayController.h"
#include "game/daycycle/LevelOutcome.h"
#include "game/enemy/FinalAttack.h"
#include "game/enemy/ScaryClownAI.h"

using namespace eng;

void GameExitSequence::Start() {
    LevelOutcome::Decide(LevelOutcome::Result::Completed, "the escape");
    Controller = FindObjectOfType<GamePlayController>();
    if (GamePlayController* gc = Controller.get())
        if (GameObject* player = gc->playerInstance.get()) Destroy(player);
    // A clown in the middle of its kill sequence has no brain any more but is alive all the same.
    GameObject* clown = nullptr;
    if (auto* ai = FindObjectOfType<ScaryClownAI>()) clown = &ai->gameObject();
    else if (auto* attack = FindObjectOfType<FinalAttack>()) clown = &attack->gameObject();
    if (!clown) return;   // killed earlier: nothing stands in for it
    Destroy(clown);
    for (auto& g : ToEnableIfClownNotDead)
        if (GameObject* o = g.get()) o->SetActive(true);
}

ENG_REGISTER(GameExitSequence)
void GameExitSequence::Bind(ClassBuilder<GameExitSequence>& c) {
    c.field("Controller", &GameExitSequence::Controller).field("ToEnableIfClownNotDead", &GameExitSequence::ToEnableIfClownNotDead);
}
