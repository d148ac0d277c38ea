#pragma once
// A text of digits and dashes shown in the world as lit seven-segment bars, for keypad code
// displays and counters on walls. The bars are child objects made at the first show; other
// characters show as blanks.
#include <string>

#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"

class DigitTextMesh : public eng::Behaviour {
    ENG_CLASS(DigitTextMesh, eng::Behaviour)
public:
    std::string text;
    float characterSize = 0.1f;          // height of a character
    eng::Color color{1, 0.2f, 0.1f, 1};  // the glow of a lit bar
    eng::MaterialRef material;           // of the bars; the default material without one

    void SetText(const std::string& t);
    void Awake() override;

private:
    void Build();
    void Refresh();
    size_t built_ = 0;
};
