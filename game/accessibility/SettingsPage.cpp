/*
 * Shows and hides its own object and does nothing else, so whatever lies beneath it stays as it
 * was.
 */
#include "game/accessibility/SettingsPage.h"

#include "engine/scene/GameObject.h"

using namespace eng;

void SettingsPage::Open() { gameObject().SetActive(true); }
void SettingsPage::Close() { gameObject().SetActive(false); }

ENG_REGISTER(SettingsPage)
void SettingsPage::Bind(ClassBuilder<SettingsPage>& c) {
    c.op("Open", &SettingsPage::Open).op("Close", &SettingsPage::Close);
}
