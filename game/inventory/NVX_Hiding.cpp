/*
 * Keeps the hiding flag and, on request, fades an on-screen icon along with it.
 */
#include "game/inventory/NVX_Hiding.h"

#include "engine/scene/Engine.h"
#include "game/inventory/NVX_UIFade.h"

using namespace eng;

// Looked up once; if no such object is found, the fades do nothing and the flag still works.
void NVX_Hiding::Start() { GUI_Indicator = Find("icon_hiding"); }

void NVX_Hiding::OnHide(bool withGUI) {
    Hiding = true;
    if (withGUI) FadeIndicator(true);
}

void NVX_Hiding::OffHide(bool withGUI) {
    Hiding = false;
    if (withGUI) FadeIndicator(false);
}

void NVX_Hiding::FadeIndicator(bool in) {
    GameObject* icon = GUI_Indicator.get();
    NVX_UIFade* fade = icon ? icon->GetComponent<NVX_UIFade>() : nullptr;
    // The icon is optional: a missing object or one without a fade component must not stop the
    // player from hiding.
    if (!fade) return;
    if (in) fade->FadeIn();
    else fade->FadeOut();
}

ENG_REGISTER(NVX_Hiding)
void NVX_Hiding::Bind(ClassBuilder<NVX_Hiding>& c) {
    c.field("GUI_Indicator", &NVX_Hiding::GUI_Indicator)
        .field("Hiding", &NVX_Hiding::Hiding)
        .op("OnHide", &NVX_Hiding::OnHide)
        .op("OffHide", &NVX_Hiding::OffHide);
}
