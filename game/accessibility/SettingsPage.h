#pragma once
// A page of the settings that opens over the settings panel (accessibility, controls) and
// closes back to it.
#include "engine/scene/Behaviour.h"

class SettingsPage : public eng::Behaviour {
    ENG_CLASS(SettingsPage, eng::Behaviour)
public:
    void Open();
    void Close();
};
