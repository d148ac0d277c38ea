/*
 * Sends the text of the object's own Text component to the online translator and puts the answer
 * back into it. Start finds the component and calls StartTranslating, whose callback later hands
 * the result to OnTranslationReady. IsTranslating joins the two: it is set before the request and
 * cleared with the answer.
 */
#include "game/menus/RealTimeTranslationText.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Localization.h"

using namespace eng;

void RealTimeTranslationText::Start() {
    T = gameObject().GetComponent<Text>();
    StartTranslating();
}

void RealTimeTranslationText::StartTranslating() {
    Text* t = T.get();
    // While a request is pending a second call does nothing, so two answers never compete for the
    // same text.
    if (!t || IsTranslating) return;
    IsTranslating = true;
    const std::string code = Localization::CurrentLanguageCode();
    Log::Info("{}| Current Language Code | {}", t->text, code);
    // The answer may come after this text is gone.
    Ref<RealTimeTranslationText> self(this);
    Localization::TranslateOnline(t->text, "en", code, [self](const std::string& tr, const std::string& err) {
        if (RealTimeTranslationText* me = self.get()) me->OnTranslationReady(tr, err);
    });
}

void RealTimeTranslationText::OnTranslationReady(const std::string& Translation, const std::string& errorMsg) {
    // Cleared before the error check, so a failed request can be started again too.
    IsTranslating = false;
    if (!errorMsg.empty()) {
        Log::Error("{}", errorMsg);
        return;
    }
    Log::Info("Live Translation |{}", Translation);
    if (Text* t = T.get()) t->text = Translation;
}

ENG_REGISTER(RealTimeTranslationText)
void RealTimeTranslationText::Bind(ClassBuilder<RealTimeTranslationText>& c) {
    c.field("T", &RealTimeTranslationText::T)
        .field("IsTranslating", &RealTimeTranslationText::IsTranslating)
        .op("StartTranslating", &RealTimeTranslationText::StartTranslating);
}
