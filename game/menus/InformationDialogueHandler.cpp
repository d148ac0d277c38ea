/*
 * Shows a notice with a text held by AdInitializer and keeps a halt on from Start until it is
 * dismissed. Both the button and the drawn fallback end in Close, which destroys the object only
 * when the halt reports that this call closed it.
 */
#include "game/menus/InformationDialogueHandler.h"

#include "engine/scene/Engine.h"
#include "game/ads/AdInitializer.h"
#include "game/menus/DialogueLayout.h"

using namespace eng;

void InformationDialogueHandler::Start() {
    halt_.Hold();
    if (eng::Text* t = Text.get()) t->SetText(AdInitializer::InformationDialogueText);
}

void InformationDialogueHandler::Close() {
    if (halt_.Close()) Destroy(&gameObject());
}

void InformationDialogueHandler::DoneInformation() { Close(); }
// Covers an object destroyed by another route, such as a scene change, so its halt does not
// outlive it.
void InformationDialogueHandler::OnDestroy() { halt_.Close(); }

void InformationDialogueHandler::OnGUI() {
    // A Text component already shows the notice, so the drawn version is for objects without one.
    if (halt_.closed() || Text.get()) return;
    if (DialogueLayout::Draw("News", AdInitializer::InformationDialogueText, {"OK"}) == 0) DoneInformation();
}

ENG_REGISTER(InformationDialogueHandler)
void InformationDialogueHandler::Bind(ClassBuilder<InformationDialogueHandler>& c) {
    c.field("Text", &InformationDialogueHandler::Text).op("DoneInformation", &InformationDialogueHandler::DoneInformation);
}
