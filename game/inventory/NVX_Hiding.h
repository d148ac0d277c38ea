#pragma once
// Whether the player is hiding; the weapons stay quiet meanwhile. Hiding zones switch it.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class NVX_Hiding : public eng::Behaviour {
    ENG_CLASS(NVX_Hiding, eng::Behaviour)
public:
    eng::Ref<eng::GameObject> GUI_Indicator;   // the object named "icon_hiding"
    bool Hiding = false;

    void OnHide(bool withGUI);
    void OffHide(bool withGUI);

    void Start() override;

private:
    void FadeIndicator(bool in);
};
