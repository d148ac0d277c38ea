#pragma once
// A text shown in the current language. It remembers its term (the English text it was made
// with, or the text another behaviour last wrote), so a change of language re-translates it at
// once rather than leaving the previous language's words behind.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"

class UpdateTranslationText : public eng::Behaviour {
    ENG_CLASS(UpdateTranslationText, eng::Behaviour)
public:
    eng::Ref<eng::Text> T;
    std::string term;   // empty: the text's content when it starts

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    std::string shown_;
    uint64_t revision_ = 0;
    void Refresh();
};
