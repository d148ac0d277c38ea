/*
 * Runs one dialogue from halt to removal. Start takes the halt and fills in the text, and the
 * three button operations end in Close, which destroys the object only when halt_.Close() reports
 * true.
 */
#include "game/menus/UpdateDialogueHandler.h"

#include "engine/scene/Engine.h"
#include "game/ads/AdInitializer.h"
#include "game/menus/DialogueLayout.h"

using namespace eng;

void UpdateDialogueHandler::Start() {
    halt_.Hold();
    if (Text* t = UpdateText.get()) t->SetText(AdInitializer::UpdateDialogueText);
}

void UpdateDialogueHandler::Close() {
    if (halt_.Close()) Destroy(&gameObject());
}

void UpdateDialogueHandler::Done() { Close(); }
void UpdateDialogueHandler::NotNowButtonPressed() { Close(); }
void UpdateDialogueHandler::UpdateButtonPress() {
    AdInitializer::RateUsButtonPress();   // the game's store page
    Close();
}
// Lets go of the halt when the object is destroyed without a button press.
void UpdateDialogueHandler::OnDestroy() { halt_.Close(); }

void UpdateDialogueHandler::OnGUI() {
    // The drawn dialogue stands in when no Text is assigned; once closed, nothing more is drawn.
    if (halt_.closed() || UpdateText.get()) return;
    // The result is the button's place in the list: 0 is "Update", 1 is "Not now", and other
    // values leave the dialogue open.
    switch (DialogueLayout::Draw("A new version is out", AdInitializer::UpdateDialogueText, {"Update", "Not now"})) {
        case 0: UpdateButtonPress(); break;
        case 1: NotNowButtonPressed(); break;
        default: break;
    }
}

ENG_REGISTER(UpdateDialogueHandler)
void UpdateDialogueHandler::Bind(ClassBuilder<UpdateDialogueHandler>& c) {
    c.field("UpdateText", &UpdateDialogueHandler::UpdateText)
        .op("Done", &UpdateDialogueHandler::Done)
        .op("NotNowButtonPressed", &UpdateDialogueHandler::NotNowButtonPressed)
        .op("UpdateButtonPress", &UpdateDialogueHandler::UpdateButtonPress);
}
