/*
 * Moves the prisoner through three stages: held with navigation off, talking, then walking. Free
 * starts the talk and a timer, and the timer calls TalkingDidEnd, which hands him to the
 * navigation agent. Update feeds the agent's speed to the animator throughout, so the walk
 * animation follows the real movement.
 */
#include "game/puzzles/PrisonerAI.h"

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "game/accessibility/SpokenLines.h"

using namespace eng;

void PrisonerAI::Start() {
    if (!Anim) Anim = gameObject().GetComponent<Animator>();
    if (!Agent) Agent = gameObject().GetComponent<NavAgent>();
    if (NavAgent* a = Agent.get()) a->SetEnabled(false);
}

void PrisonerAI::Free() {
    transform().SetParent(nullptr, true);
    if (Animator* a = Anim.get()) a->SetBool("Free", true);
    // The name must match the op registered in Bind. The spoken lines below get the same TalkTime,
    // so speech and timer end together.
    Invoke("TalkingDidEnd", TalkTime);
    if (auto* lines = GetComponent<SpokenLines>()) lines->Speak(TalkTime);
}

void PrisonerAI::TalkingDidEnd() {
    NavAgent* agent = Agent.get();
    if (agent) {
        // The agent was switched off in Start, so it is enabled before it gets a destination.
        agent->SetEnabled(true);
        if (GameObject* exit = ExitPoint.get()) agent->SetDestination(exit->transform().position());
        else Log::Warning("PrisonerAI {}: no ExitPoint to walk to", gameObject().name());
    } else {
        Log::Warning("PrisonerAI {}: no navigation agent; he stays where he is", gameObject().name());
    }
    if (Animator* a = Anim.get()) {
        a->SetBool("DoneTalking", true);
        a->applyRootMotion = false;
    }
}

void PrisonerAI::Update() {
    Animator* a = Anim.get();
    if (!a) return;
    NavAgent* agent = Agent.get();
    // A missing or disabled agent counts as standing still.
    a->SetFloat("Speed", agent && agent->enabled() ? glm::length(agent->velocity()) : 0.0f);
}

ENG_REGISTER(PrisonerAI)
void PrisonerAI::Bind(ClassBuilder<PrisonerAI>& c) {
    c.field("Anim", &PrisonerAI::Anim)
        .field("ExitPoint", &PrisonerAI::ExitPoint)
        .field("Agent", &PrisonerAI::Agent)
        .field("TalkTime", &PrisonerAI::TalkTime)
        .op("Free", &PrisonerAI::Free)
        .op("TalkingDidEnd", &PrisonerAI::TalkingDidEnd);
}
