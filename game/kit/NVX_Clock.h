#pragma once
// A clock in the house: its time runs from a start time with game time, and the interaction ray
// reads its time text ("23:05").
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"

class NVX_Clock : public eng::Behaviour {
    ENG_CLASS(NVX_Clock, eng::Behaviour)
public:
    int startHour = 22;
    int startMinute = 0;
    float timeSpeed = 1;              // clock seconds per game second
    std::string currentTime;          // "HH:MM", kept up every frame
    eng::Ref<eng::Text> clockText;    // optional face that shows it

    std::string GetTimeText() const { return currentTime; }

    void Awake() override;
    void Update() override;

private:
    void Refresh();
    double seconds_ = 0;              // clock seconds since the start time
};
