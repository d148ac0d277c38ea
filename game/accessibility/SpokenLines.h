#pragma once
// What a side character says while he talks, one line after another over his talk, for the
// captions (the same "Captions" setting shows them). The lines are terms of the language
// tables, each with its speaker. The character calls Speak when he starts to talk.
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

class SpokenLines : public eng::Behaviour {
    ENG_CLASS(SpokenLines, eng::Behaviour)
public:
    std::vector<std::string> Lines;
    float MinLineSeconds = 2.5f;    // a long talk spreads its lines; a short one still shows each this long

    void Speak(float talkSeconds);
    void NextLine();
    int spoken = 0;                 // lines shown so far

private:
    float each_ = 0;
};
