/*
 * Each GUI pass draws one fixed 200 by 30 text area, centred across the screen, in the skin's text
 * area style.
 */
#include "game/devtools/DemoScript.h"

#include "engine/render/Screen.h"

using namespace eng;

void DemoScript::OnGUI() { GUI::TextArea(Rect(Screen::width / 2.f - 100, 50, 200, 30), "Click Here", guiSkin.textArea); }

ENG_REGISTER(DemoScript)
void DemoScript::Bind(ClassBuilder<DemoScript>& c) { c.field("guiSkin", &DemoScript::guiSkin); }
