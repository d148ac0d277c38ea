#include "game/menus/UpdateDialogueShowTest.h"

#include "engine/scene/Engine.h"
#include "game/ads/AdInitializer.h"

using namespace eng;

// The flag is consumed on the first main-menu frame after the start-up's decision: once a run.
void UpdateDialogueShowTest::Update() {
    if (!AdInitializer::WillShowUpdateDialogueOnMainMenu) return;
    AdInitializer::WillShowUpdateDialogueOnMainMenu = false;
    if (const Template* t = UpdateDialogue.get()) UpdateDialogueInstance = Instantiate(*t);
}

ENG_REGISTER(UpdateDialogueShowTest)
void UpdateDialogueShowTest::Bind(ClassBuilder<UpdateDialogueShowTest>& c) {
    c.field("UpdateDialogue", &UpdateDialogueShowTest::UpdateDialogue).field("UpdateDialogueInstance", &UpdateDialogueShowTest::UpdateDialogueInstance);
}
