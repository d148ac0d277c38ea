/*
 * Start takes the halt and fills the Text component if there is one; without it, OnGUI draws the
 * dialogue itself. Either way the buttons end in Close.
 */
#include "game/menus/PrivacyPolicyHandler.h"

#include "engine/scene/Engine.h"
#include "game/ads/AdInitializer.h"
#include "game/menus/DialogueLayout.h"

using namespace eng;

void PrivacyPolicyHandler::Start() {
    halt_.Hold();
    if (eng::Text* t = Text.get()) t->SetText(AdInitializer::PrivacyDialogueText);
}

void PrivacyPolicyHandler::Close() {
    if (halt_.Close()) Destroy(&gameObject());
}

void PrivacyPolicyHandler::Done() { Close(); }
void PrivacyPolicyHandler::PrivacyButtonPress() {
    AdInitializer::PrivacyPolicyButtonPress();   // only an http or https address is opened
    Close();
}
// Lets the halt go when the object is destroyed by some route other than Close, such as a scene
// change.
void PrivacyPolicyHandler::OnDestroy() { halt_.Close(); }

void PrivacyPolicyHandler::OnGUI() {
    if (halt_.closed() || Text.get()) return;
    std::vector<std::string> buttons{"OK"};
    if (!AdInitializer::PrivacyDialogueURL.empty()) buttons.insert(buttons.begin(), "Read the policy");
    int clicked = DialogueLayout::Draw("Your privacy", AdInitializer::PrivacyDialogueText, buttons);
    if (clicked < 0) return;
    // Compared by label because the position varies: "OK" is index 0 without an address and index
    // 1 with one.
    if (buttons[size_t(clicked)] == "OK") Done();
    else PrivacyButtonPress();
}

ENG_REGISTER(PrivacyPolicyHandler)
void PrivacyPolicyHandler::Bind(ClassBuilder<PrivacyPolicyHandler>& c) {
    c.field("Text", &PrivacyPolicyHandler::Text)
        .op("Done", &PrivacyPolicyHandler::Done)
        .op("PrivacyButtonPress", &PrivacyPolicyHandler::PrivacyButtonPress);
}
