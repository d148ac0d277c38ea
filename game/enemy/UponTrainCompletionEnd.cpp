/*
 * Ends the train phase when enabled: it stops the errand from sending more clowns, switches off
 * the listed objects, turns the present clown back and clears the train's Start flag.
 */
#include "game/enemy/UponTrainCompletionEnd.h"

#include "engine/scene/Engine.h"
#include "game/enemy/UponTrainCompletion.h"

using namespace eng;

void UponTrainCompletionEnd::OnEnable() {
    // Told first, so the errand's Update does not send a clown to the train again after it is
    // turned back below.
    if (auto* train = FindObjectOfType<UponTrainCompletion>()) train->EndPhase();
    Clown = FindObjectOfType<ScaryClownAI>();
    for (auto& g : ToDisable)
        if (GameObject* o = g.get()) o->SetActive(false);
    if (ScaryClownAI* c = Clown.get()) {
        c->GetBackToNormalToFollowAttack();
        c->GetBackToFarthestStartPoint();
    }
    if (Animator* a = TrainAnim.get()) a->SetBool("Start", false);
}

ENG_REGISTER(UponTrainCompletionEnd)
void UponTrainCompletionEnd::Bind(ClassBuilder<UponTrainCompletionEnd>& c) {
    c.field("ToDisable", &UponTrainCompletionEnd::ToDisable)
        .field("Clown", &UponTrainCompletionEnd::Clown)
        .field("TrainAnim", &UponTrainCompletionEnd::TrainAnim);
}
