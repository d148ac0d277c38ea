#pragma once
// Reveals a text letter by letter, then after a pause switches on the next object and goes.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

class TextTyper : public eng::Behaviour {
    ENG_CLASS(TextTyper, eng::Behaviour)
public:
    std::string fullText = "The text you want shown on screen with typewriter effect.";
    std::string textShownOnScreen;
    float DelayPerCharacter = 0;
    eng::Ref<eng::Text> Display;
    int counter = 0;
    float DestroyAfterWhenDone = 1;        // negative: finish at once and keep the object
    eng::Ref<eng::GameObject> ToEnableAfter;

    void UpdateText();
    void Done();
    void DoneAll();

    void OnEnable() override;

private:
    size_t Units() const;                  // the text's length in 16-bit units
    std::string Prefix(size_t units) const;
};
