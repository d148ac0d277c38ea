#include "game/menus/InformationDialogueHandler.h"

#include "engine/scene/Engine.h"
#include "game/ads/AdInitializer.h"
#include "game/menus/TimeHalt.h"
#include "game/menus/DialogueLayout.h"

using namespace eng;

void InformationDialogueHandler::Start() {
    TimeHalt::Hold("InformationDialogue");
    if (eng::Text* t = Text.get()) t->SetText(AdInitializer::InformationDialogueText);
}

void InformationDialogueHandler::Close() {
    if (closed_) return;
    closed_ = true;
    TimeHalt::Release("InformationDialogue");
    Destroy(&gameObject());
}

void InformationDialogueHandler::DoneInformation() { Close(); }
void InformationDialogueHandler::OnDestroy() {
    if (!closed_) TimeHalt::Release("InformationDialogue");
    closed_ = true;
}

void InformationDialogueHandler::OnGUI() {
    if (closed_ || Text.get()) return;
    if (DialogueLayout::Draw("News", AdInitializer::InformationDialogueText, {"OK"}) == 0) DoneInformation();
}

ENG_REGISTER(InformationDialogueHandler)
void InformationDialogueHandler::Bind(ClassBuilder<InformationDialogueHandler>& c) {
    c.field("Text", &InformationDialogueHandler::Text).op("DoneInformation", &InformationDialogueHandler::DoneInformation);
}
