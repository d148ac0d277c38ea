#pragma once
// A HUD bar that shows a number of the player's: the health, the flashlight's battery. It binds
// the first component of `className` at the start, on each new day's "GetPlayer" and as it is
// enabled (hidden, it hears no "GetPlayer"), and looks once more when the one it showed goes; between a death and the next day it shows empty and
// searches nothing. It fills its image with what that component shows as a meter
// (`HudMeterSource`) ÷ `maxValue`, tinted from `emptyColor` to `fullColor`.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"
#include "game/kit/HudMeterSource.h"

class NVX_HudMeter : public eng::Behaviour {
    ENG_CLASS(NVX_HudMeter, eng::Behaviour)
public:
    eng::Ref<eng::Image> fill;               // its own object's image when left empty
    std::string className;                   // a HudMeterSource, e.g. NVX_PlayerHealth
    float maxValue = 100;
    bool tint = true;
    eng::Color fullColor{0.75f, 0.1f, 0.08f, 1};
    eng::Color emptyColor{0.35f, 0.02f, 0.02f, 1};
    float value = 0;                         // the value shown

    void GetPlayer();                        // re-binds at once when a new day's player comes
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    HudMeterSource* Live() const;
    HudMeterSource* Source();
    void BindSource();
    eng::ObjectId source_ = 0;
    bool warned_ = false;
};
