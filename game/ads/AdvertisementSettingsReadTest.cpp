/*
 * A debug panel that asks the ads configuration in force which network one chosen placement would
 * get. OnGUI draws a button, the button calls Test, and Test stores the network's name in
 * LastResult, which the label shows from then on. Test is also bound as an operation, so it can
 * run without the button.
 */
#include "game/ads/AdvertisementSettingsReadTest.h"

#include "engine/core/Log.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/ui/GUI.h"
#include "game/menus/TimeHalt.h"
#include "game/ads/AdvertisementHandler.h"

using namespace eng;

void AdvertisementSettingsReadTest::Test() {
    // GetAdType works with skip counters and a random draw, so repeated presses for the same
    // EventType can give different names.
    LastResult = NameOf(AdvertisementHandler::GetInstance().GetAdType(EventType));
    Log::Info("{} gets {}", NameOf(EventType), LastResult);
}

void AdvertisementSettingsReadTest::OnGUI() {
    // The test buttons keep out of the way of a halting screen or an ad.
    if (TimeHalt::Halted() || AdScreen::Current()) return;
    if (GUI::Button({10, 230, 250, 40}, std::string("Which network: ") + NameOf(EventType))) Test();
    // LastResult stays empty until the first Test, so no label is drawn before then.
    if (!LastResult.empty()) GUI::Label({10, 276, 250, 30}, LastResult);
}

ENG_REGISTER(AdvertisementSettingsReadTest)
void AdvertisementSettingsReadTest::Bind(ClassBuilder<AdvertisementSettingsReadTest>& c) {
    // These names are matched to values one by one, so a new placement has to be added here as
    // well as to the enum.
    c.enumeration<AdvertisementEventType>(
        "AdvertisementEventType",
        {{"Default", AdvertisementEventType::Default}, {"GameStart", AdvertisementEventType::GameStart},
         {"PlayButtonPress", AdvertisementEventType::PlayButtonPress}, {"SelectionScene", AdvertisementEventType::SelectionScene},
         {"GameplayStart", AdvertisementEventType::GameplayStart}, {"GamePause", AdvertisementEventType::GamePause},
         {"GameComplete", AdvertisementEventType::GameComplete}, {"GameFail", AdvertisementEventType::GameFail},
         {"GameplayHome", AdvertisementEventType::GameplayHome},
         {"MainMenuExitDialogue", AdvertisementEventType::MainMenuExitDialogue},
         {"GameplayExitDialogue", AdvertisementEventType::GameplayExitDialogue}});
    c.field("EventType", &AdvertisementSettingsReadTest::EventType)
        .field("LastResult", &AdvertisementSettingsReadTest::LastResult)
        .op("Test", &AdvertisementSettingsReadTest::Test);
}
