/*
 * Sends a clown to the train until the phase ends, and starts the train's effects on the first
 * arrival. Switching on and Update both go through SendClown, which stores the clown it found or
 * sets waiting_, so that Update stops searching until GetPlayer clears it. The trigger leads to
 * ClownDidArrivedAtTrain, whose effects run once, guarded by arrived_.
 */
#include "game/enemy/UponTrainCompletion.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Engine.h"

using namespace eng;

void UponTrainCompletion::SendClown() {
    ScaryClownAI* clown = FindObjectOfType<ScaryClownAI>();
    ClownAI = clown;
    // With no clown, ClownAI is empty and waiting_ is true; without the flag, Update would search
    // the scene again in every frame.
    waiting_ = !clown;
    if (!clown) {
        if (!waitingTold_) Log::Info("UponTrainCompletion {}: no clown yet; the errand waits for one", gameObject().name());
        waitingTold_ = true;
        return;
    }
    waitingTold_ = false;
    clown->GoAndPlayWithTrain();
    // A clown sent after the first arrival must not switch Harmless on again, since that arrival
    // has switched it off.
    if (!arrived_)
        if (GameObject* h = Harmless.get()) h->SetActive(true);
}

void UponTrainCompletion::OnEnable() { SendClown(); }

void UponTrainCompletion::Update() {
    // The clown it sent is gone (killed, or the day ended): the next one goes too.
    if (!phaseEnded_ && !ClownAI && !waiting_) SendClown();
}

void UponTrainCompletion::OnTriggerEnter(Collider* other) {
    const std::string& name = other->gameObject().name();
    Log::Info("coll {}", name);
    if (name == "ClownEnemy") ClownDidArrivedAtTrain();
}

void UponTrainCompletion::ClownDidArrivedAtTrain() {
    // A second arrival (a bump, a new day's clown) must not restart the phase and its counter.
    if (arrived_) return;
    // Set before the effects, so an arrival reported while they run returns at the guard above.
    arrived_ = true;
    if (GameObject* p = PassCode.get()) p->SetActive(true);
    Invoke("StartTrainAnimations", 3);
    StartTrainAnimations();
    if (GameObject* c = CounterHarmless.get()) c->SetActive(true);
    if (GameObject* h = Harmless.get()) h->SetActive(false);
}

void UponTrainCompletion::StartTrainAnimations() {
    Log::Info("Train Animations Start");
    if (Animator* a = TrainAnim.get()) a->SetBool("Start", true);
}

ENG_REGISTER(UponTrainCompletion)
void UponTrainCompletion::Bind(ClassBuilder<UponTrainCompletion>& c) {
    c.field("ClownAI", &UponTrainCompletion::ClownAI)
        .field("PassCode", &UponTrainCompletion::PassCode)
        .field("CounterHarmless", &UponTrainCompletion::CounterHarmless)
        .field("Harmless", &UponTrainCompletion::Harmless)
        .field("TrainAnim", &UponTrainCompletion::TrainAnim)
        .op("ClownDidArrivedAtTrain", &UponTrainCompletion::ClownDidArrivedAtTrain)
        .op("StartTrainAnimations", &UponTrainCompletion::StartTrainAnimations)
        .op("EndPhase", &UponTrainCompletion::EndPhase)
        .op("GetPlayer", &UponTrainCompletion::GetPlayer);
}
