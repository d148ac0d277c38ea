#pragma once
// What a HUD meter shows of a component of the player's: the health, the flashlight's battery.
// The components implement it, so the meter reads them typed, never a field by its name.
class HudMeterSource {
public:
    virtual ~HudMeterSource() = default;
    virtual float HudMeterValue() const = 0;
};
