#include "game/menus/InformationDialogueCheck.h"

#include "engine/scene/Engine.h"
#include "game/ads/AdInitializer.h"

using namespace eng;

// The flag is consumed on the first main-menu frame after the start-up's decision: once a run.
void InformationDialogueCheck::Update() {
    if (!AdInitializer::ShouldShowInformationDialogue) return;
    AdInitializer::ShouldShowInformationDialogue = false;
    if (const Template* t = InformationDialogue.get()) InformationDialogueInstance = Instantiate(*t);
}

ENG_REGISTER(InformationDialogueCheck)
void InformationDialogueCheck::Bind(ClassBuilder<InformationDialogueCheck>& c) {
    c.field("InformationDialogue", &InformationDialogueCheck::InformationDialogue).field("InformationDialogueInstance", &InformationDialogueCheck::InformationDialogueInstance);
}
