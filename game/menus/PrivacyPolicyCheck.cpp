#include "game/menus/PrivacyPolicyCheck.h"

#include "engine/scene/Engine.h"
#include "game/ads/AdInitializer.h"

using namespace eng;

// The flag is consumed on the first main-menu frame after the start-up's decision: once a run.
void PrivacyPolicyCheck::Update() {
    if (!AdInitializer::WillShowPrivacyDialogue) return;
    AdInitializer::WillShowPrivacyDialogue = false;
    if (const Template* t = PrivacyDialogue.get()) PrivacyDialogueInstance = Instantiate(*t);
}

ENG_REGISTER(PrivacyPolicyCheck)
void PrivacyPolicyCheck::Bind(ClassBuilder<PrivacyPolicyCheck>& c) {
    c.field("PrivacyDialogue", &PrivacyPolicyCheck::PrivacyDialogue).field("PrivacyDialogueInstance", &PrivacyPolicyCheck::PrivacyDialogueInstance);
}
