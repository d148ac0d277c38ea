/*
 * Forwards ad placement calls from scripts to the game object that carries this bridge. Start
 * records that object, and Send turns each call into a message on it, so the AdInitializer with
 * the matching methods has to sit on the same object.
 */
#include "game/ads/AdInitializerJS.h"

#include <string>

#include "engine/core/Log.h"

using namespace eng;

namespace {
// "ShowGamePausedAdd" goes out as "ShowGamePausedAddNonStatic", so op must be spelled exactly like
// the AdInitializer method.
void Send(const char* op) {
    GameObject* g = AdInitializerJS::CurrentgameObject.get();
    if (!g) {
        Log::Warning("{}: no ad initializer object to send it to", op);
        return;
    }
    g->SendMessage(std::string(op) + "NonStatic");
}
}  // namespace

// The last bridge to start wins.
void AdInitializerJS::Start() { CurrentgameObject = &gameObject(); }

void AdInitializerJS::ShowStartButtonPressAdd() { Send("ShowStartButtonPressAdd"); }
void AdInitializerJS::ShowGamePlayStartAdd() { Send("ShowGamePlayStartAdd"); }
void AdInitializerJS::ShowGamePausedAdd() { Send("ShowGamePausedAdd"); }
void AdInitializerJS::ShowGameCompleteScreenAdd() { Send("ShowGameCompleteScreenAdd"); }
void AdInitializerJS::ShowGameFaillScreenAdd() { Send("ShowGameFaillScreenAdd"); }
void AdInitializerJS::ShowBackToMainMenuScreenAdd() { Send("ShowBackToMainMenuScreenAdd"); }
void AdInitializerJS::ShowSelectionScreenEntredAd() { Send("ShowSelectionScreenEntredAd"); }
void AdInitializerJS::ShowGameStartedAdd() { Send("ShowGameStartedAdd"); }

ENG_REGISTER(AdInitializerJS)
void AdInitializerJS::Bind(ClassBuilder<AdInitializerJS>&) {}
