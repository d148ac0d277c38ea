#pragma once
// A seconds counter: counting from when it is switched on, it activates its objects after
// Time_S seconds (and again every further second unless it destroys itself). Its display shows
// the seconds counted, or those remaining.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

class EnableOnCounterOnEnable : public eng::Behaviour {
    ENG_CLASS(EnableOnCounterOnEnable, eng::Behaviour)
public:
    eng::Ref<eng::Text> Display;
    std::string SupportingTextPre, SupportingTextPost;
    int CurrentCounter = 0;
    int Time_S = 10;
    bool Reverse = false;
    bool SelfDestruct = false;
    eng::RefList<eng::GameObject> ToEnable;

    void CounterIncrement();
    int GetTimeRemaining() const { return Time_S - CurrentCounter; }
    void ForceComplete();
    void SetText();

    void OnEnable() override;

private:
    void Complete();
};
