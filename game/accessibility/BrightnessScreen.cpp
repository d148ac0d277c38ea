/*
 * Lets the stored brightness be judged by eye while the page is open. Start opens the page or
 * hides it, Confirm sets the mark that Start tests the next time, and Update turns the stored
 * value into ScreenGrade's shared brightness and recolours the symbols from it every frame, so a
 * slider move shows without a confirm.
 */
#include "game/accessibility/BrightnessScreen.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/ScreenGrade.h"
#include "engine/scene/GameObject.h"
#include "game/menus/PrefKeys.h"

using namespace eng;

bool BrightnessScreen::Calibrated() { return PrefKeys::BrightnessCalibrated.Present(); }

void BrightnessScreen::Start() {
    GameObject* page = Page.get();
    if (!page) page = &gameObject();
    if (OpenOnFirstStart && !Calibrated()) {
        Log::Info("Brightness: first start, calibration shown");
        Open();
    } else if (page != &gameObject()) {
        // With Page empty the page is this component's own object, which is left as it is.
        page->SetActive(false);
    }
}

void BrightnessScreen::Open() {
    GameObject* page = Page.get();
    (page ? page : &gameObject())->SetActive(true);
}

void BrightnessScreen::Confirm() {
    PrefKeys::BrightnessCalibrated.Set(1);
    // A player who confirms without touching the slider still gets a stored value, the table's
    // fallback.
    if (!PrefKeys::Brightness.Present()) PrefKeys::Brightness.Set(PrefKeys::Brightness.fallback);
    Log::Info("Brightness: {} confirmed", PrefKeys::Brightness.Get());
    GameObject* page = Page.get();
    (page ? page : &gameObject())->SetActive(false);
}

void BrightnessScreen::Update() {
    // The symbols are drawn over the picture, not in it: they take the grade here, by the same
    // curve as the picture's.
    const float stored = PrefKeys::Brightness.Get();
    // Set before the symbols are shaded below, so that they follow the slider in the same frame.
    // std::clamp would let a NaN through, hence the test.
    ScreenGrade::brightness = std::isfinite(stored) ? std::clamp(stored, ScreenGrade::kMinBrightness, ScreenGrade::kMaxBrightness) : 1.0f;
    for (size_t i = 0; i < Symbols.size() && i < Shades.size(); ++i)
        if (Image* img = Symbols[i].get()) {
            const float v = ScreenGrade::Apply(Shades[i]);
            img->color = Color(v, v * 0.97f, v * 0.95f, 1);
        }
}

ENG_REGISTER(BrightnessScreen)
void BrightnessScreen::Bind(ClassBuilder<BrightnessScreen>& c) {
    c.field("Symbols", &BrightnessScreen::Symbols)
        .field("Page", &BrightnessScreen::Page)
        .field("OpenOnFirstStart", &BrightnessScreen::OpenOnFirstStart)
        .op("Open", &BrightnessScreen::Open)
        .op("Confirm", &BrightnessScreen::Confirm);
}
