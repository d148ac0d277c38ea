/*
 * Draws one column of buttons that call the placements through AdInitializerJS, using the same
 * halt and ad test as AdCallingTest.
 */
#include "game/ads/AdCallingTestJS.h"

#include <utility>

#include "engine/services/SimulatedAdNetwork.h"
#include "engine/ui/GUI.h"
#include "game/menus/TimeHalt.h"
#include "game/ads/AdInitializerJS.h"

using namespace eng;

void AdCallingTestJS::OnGUI() {
    // The test buttons keep out of the way of a halting screen or an ad.
    if (TimeHalt::Halted() || AdScreen::Current()) return;
    using J = AdInitializerJS;
    // Plain function pointers are enough here, as no entry passes an argument.
    const std::pair<const char*, void (*)()> buttons[] = {
        {"JS Start Button", J::ShowStartButtonPressAdd},   {"JS Gameplay Start", J::ShowGamePlayStartAdd},
        {"JS Game Paused", J::ShowGamePausedAdd},          {"JS Game Complete", J::ShowGameCompleteScreenAdd},
        {"JS Game Fail", J::ShowGameFaillScreenAdd},       {"JS Back To Menu", J::ShowBackToMainMenuScreenAdd},
        {"JS Selection Screen", J::ShowSelectionScreenEntredAd}, {"JS Game Started", J::ShowGameStartedAdd},
    };
    int i = 0;
    for (const auto& [label, action] : buttons) {
        // x = 740 lies right of AdCallingTest's two columns, which end at 730. The eighth button
        // sits at y = 332, so the table fits in one column.
        if (GUI::Button({740, 10.0f + float(i) * 46.0f, 220, 40}, label)) action();
        ++i;
    }
}

ENG_REGISTER(AdCallingTestJS)
void AdCallingTestJS::Bind(ClassBuilder<AdCallingTestJS>&) {}
