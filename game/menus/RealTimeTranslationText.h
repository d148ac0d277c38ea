#pragma once
// A text that asks the online translator for its English content in the current language. An
// error leaves the English text (and a log line).
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"

class RealTimeTranslationText : public eng::Behaviour {
    ENG_CLASS(RealTimeTranslationText, eng::Behaviour)
public:
    eng::Ref<eng::Text> T;
    bool IsTranslating = false;

    void Start() override;
    void StartTranslating();
    void OnTranslationReady(const std::string& Translation, const std::string& errorMsg);
};
