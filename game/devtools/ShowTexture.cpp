/*
 * While the flag is set, each GUI pass draws the texture into a rectangle read afresh from the
 * screen size, so it follows a change of resolution.
 */
#include "game/devtools/ShowTexture.h"

#include "engine/render/Screen.h"
#include "engine/ui/GUI.h"

using namespace eng;

void ShowTexture::OnGUI() {
    if (show) GUI::DrawTexture(Rect(0, 0, float(Screen::width), float(Screen::height)), textureToShow);
}

ENG_REGISTER(ShowTexture)
void ShowTexture::Bind(ClassBuilder<ShowTexture>& c) {
    c.field("show", &ShowTexture::show).field("textureToShow", &ShowTexture::textureToShow);
}
