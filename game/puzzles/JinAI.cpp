/*
 * Takes the captive from his dropped pose through his talk to his run-off. Start sets the pose,
 * FreeJin marks him free and schedules DoneTalking, and DoneTalking refreshes the chooser before
 * starting the flythrough. The isJinFree flag is what EscapeWithCaptive reports.
 */
#include "game/puzzles/JinAI.h"

#include "engine/scene/Engine.h"
#include "game/puzzles/EscapeVariant.h"
#include "game/accessibility/SpokenLines.h"

using namespace eng;

bool JinAI::EscapeWithCaptive() {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return false;
    JinAI* jin = e->scene().FindObjectOfType<JinAI>();
    return jin && jin->isJinFree;
}

void JinAI::Start() {
    if (!Anim) Anim = gameObject().GetComponent<Animator>();
    if (Animator* a = Anim.get()) a->SetBool("Droped", true);
}

void JinAI::FreeJin() {
    // Set before the talk rather than after it, so EscapeWithCaptive() is already true when
    // DoneTalking refreshes the chooser.
    isJinFree = true;
    if (Animator* a = Anim.get()) a->SetBool("FreeFromDroped", true);
    Invoke("DoneTalking", TalkDuration);
    if (auto* lines = GetComponent<SpokenLines>()) lines->Speak(TalkDuration);
    for (auto& g : OnFreeObj)
        if (GameObject* o = g.get()) o->SetActive(true);
}

void JinAI::DoneTalking() {
    if (Behaviour* chooser = ExitSequence.get()) {
        // The cast succeeds when the behaviour's class also derives from EscapeVariantChooser;
        // otherwise the message goes to its object and requires a receiver.
        if (auto* typed = dynamic_cast<EscapeVariantChooser*>(chooser)) typed->RefreshLeaveSequence();
        else chooser->gameObject().SendMessage("RefreshLeaveSequence", {}, SendOptions::RequireReceiver);
    }
    if (Animator* a = Anim.get()) {
        // Clears both pose flags, so neither is still set when the run-off starts.
        a->SetBool("FreeFromDroped", false);
        a->SetBool("Droped", false);
    }
    if (Flythrough* f = RunAway.get()) f->StartWithoutInit();
    else Log::Warning("JinAI {}: no RunAway flythrough to start", gameObject().name());
}

ENG_REGISTER(JinAI)
void JinAI::Bind(ClassBuilder<JinAI>& c) {
    c.field("isJinFree", &JinAI::isJinFree)
        .field("ExitSequence", &JinAI::ExitSequence)
        .field("Anim", &JinAI::Anim)
        .field("TalkDuration", &JinAI::TalkDuration)
        .field("RunAway", &JinAI::RunAway)
        .field("OnFreeObj", &JinAI::OnFreeObj)
        .op("FreeJin", &JinAI::FreeJin)
        .op("DoneTalking", &JinAI::DoneTalking);
}
