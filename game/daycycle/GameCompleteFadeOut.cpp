/*
 * Enabling fades the black panel in and schedules the step that activates GCSequence.
 */
#include "game/daycycle/GameCompleteFadeOut.h"

#include "game/inventory/NVX_UIFade.h"

using namespace eng;

void GameCompleteFadeOut::OnEnable() {
    if (NVX_UIFade* fade = BlackOut.get()) fade->FadeIn();
    // Delay runs from the start of the fade, not its end, so a value shorter than the fade brings
    // the sequence on before the screen is black.
    Invoke("GameCompleteSequence", Delay);
}

void GameCompleteFadeOut::GameCompleteSequence() {
    if (GameObject* g = GCSequence.get()) g->SetActive(true);
}

ENG_REGISTER(GameCompleteFadeOut)
void GameCompleteFadeOut::Bind(ClassBuilder<GameCompleteFadeOut>& c) {
    c.field("BlackOut", &GameCompleteFadeOut::BlackOut)
        .field("Delay", &GameCompleteFadeOut::Delay)
        .field("GCSequence", &GameCompleteFadeOut::GCSequence)
        .op("GameCompleteSequence", &GameCompleteFadeOut::GameCompleteSequence);
}
