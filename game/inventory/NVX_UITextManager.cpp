#include "game/inventory/NVX_UITextManager.h"

#include "engine/scene/Engine.h"

using namespace eng;

bool NVX_UITextManager::Bound() {
    if (!mainText)
        if (GameObject* g = Find("itemInteraction")) mainText = g->GetComponent<Text>();
    return bool(mainText);
}

void NVX_UITextManager::Start() {
    // A message that arrived before the first frame keeps its 2 s.
    if (mainText) return;
    if (Bound()) mainText->text.clear();
    else Log::Warning("NVX_UITextManager: no text named itemInteraction for the message line");
}

void NVX_UITextManager::ShowTextInfo(const std::string& text) {
    if (!Bound()) return;
    mainText->text = text;
    // Each message clears the line 2 s after its own start, even over a newer one.
    if (gameObject().activeInHierarchy()) StartSequence(ClearLater());
}

Sequence NVX_UITextManager::ClearLater() {
    co_await WaitSeconds(2);
    if (Text* t = mainText.get()) t->text.clear();
}

ENG_REGISTER(NVX_UITextManager)
void NVX_UITextManager::Bind(ClassBuilder<NVX_UITextManager>& c) {
    c.field("mainText", &NVX_UITextManager::mainText).op("ShowTextInfo", &NVX_UITextManager::ShowTextInfo);
}
