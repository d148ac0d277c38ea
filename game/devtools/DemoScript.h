#pragma once
// A text area in a GUI skin, to check the skin.
#include "engine/scene/Behaviour.h"
#include "engine/ui/GUI.h"

class DemoScript : public eng::Behaviour {
    ENG_CLASS(DemoScript, eng::Behaviour)
public:
    eng::GUISkin guiSkin = eng::GUISkin::Default();
    void OnGUI() override;
};
