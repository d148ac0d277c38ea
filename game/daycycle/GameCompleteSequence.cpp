/*
 * Enabling settles the outcome, clears the old objects and creates the closing ones in one go;
 * EnableAfter finishes the job after Duration. Empty references in the lists are skipped.
 */
#include "game/daycycle/GameCompleteSequence.h"

#include "engine/scene/Engine.h"
#include "game/daycycle/LevelOutcome.h"

using namespace eng;

void GameCompleteSequence::OnEnable() {
    // Decided before the player is destroyed: GamePlayController starts no new day once an outcome
    // is decided.
    LevelOutcome::Decide(LevelOutcome::Result::Completed, "the closing sequence");
    if (GameObject* player = Find("Player")) Destroy(player);
    for (auto& g : ObjectsToDestroy)
        if (GameObject* o = g.get()) Destroy(o);
    for (auto& t : ObjectstoInitiate)
        if (const Template* tt = t.get()) Instantiate(*tt);
    Invoke("EnableAfter", Duration);
}

void GameCompleteSequence::EnableAfter() {
    for (auto& g : ObjectstoEnableAfterDuration)
        if (GameObject* o = g.get()) o->SetActive(true);
    // Requested last, when the final objects are already active.
    LevelOutcome::RequestCompletionAd();
}

ENG_REGISTER(GameCompleteSequence)
void GameCompleteSequence::Bind(ClassBuilder<GameCompleteSequence>& c) {
    c.field("ObjectsToDestroy", &GameCompleteSequence::ObjectsToDestroy)
        .field("ObjectstoInitiate", &GameCompleteSequence::ObjectstoInitiate)
        .field("ObjectstoEnableAfterDuration", &GameCompleteSequence::ObjectstoEnableAfterDuration)
        .field("Duration", &GameCompleteSequence::Duration)
        .op("EnableAfter", &GameCompleteSequence::EnableAfter);
}
