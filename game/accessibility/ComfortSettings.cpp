/*
 * Keeps the engine's grade, input tuning, head bobs and zooms in step with the stored settings.
 * Update takes a Snapshot through Read and compares it with the one last applied; a difference
 * leads to Apply, which does the scene searches and remembers the new Snapshot.
 */
#include "game/accessibility/ComfortSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenGrade.h"
#include "engine/scene/Engine.h"
#include "game/menus/PrefKeys.h"

using namespace eng;

namespace {
// A NaN would pass through std::clamp and would never equal itself in the Snapshot comparison, so
// Update would apply anew every frame.
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

float ComfortSettings::FieldOfView() {
    // A stored 120 gives 90, and a stored 40 gives 55.
    return std::clamp(Finite(PrefKeys::FieldOfView.Get(), PrefKeys::FieldOfView.fallback), kMinFieldOfView, kMaxFieldOfView);
}

ComfortSettings::Snapshot ComfortSettings::Read() {
    Snapshot s;
    s.brightness = Finite(PrefKeys::Brightness.Get(), 1);
    s.mouse = std::clamp(Finite(PrefKeys::MouseLookSensitivity.Get(), 1), 0.05f, 10.0f);
    s.gamepad = std::clamp(Finite(PrefKeys::GamepadLookSensitivity.Get(), 1), 0.05f, 10.0f);
    s.grain = PrefKeys::FilmGrain.Get() != 0;
    s.bob = PrefKeys::HeadBob.Get() != 0;
    s.invert = PrefKeys::InvertLook.Get() != 0;
    s.fovSet = PrefKeys::FieldOfView.Present();
    // 0 stands for "not set"; Apply looks at fovSet before it uses fov.
    s.fov = s.fovSet ? FieldOfView() : 0;
    return s;
}

void ComfortSettings::Start() { Apply(); }

// The settings may be unchanged while the player object is new, so this applies them without
// comparing.
void ComfortSettings::GetPlayer() { Apply(); }

void ComfortSettings::Update() {
    if (first_ || !(Read() == applied_)) Apply();
}

void ComfortSettings::Apply() {
    const Snapshot s = Read();
    first_ = false;
    applied_ = s;
    ScreenGrade::brightness = std::clamp(s.brightness, ScreenGrade::kMinBrightness, ScreenGrade::kMaxBrightness);
    ScreenGrade::grain = s.grain != 0;
    if (InputSystem* in = Input::System()) in->SetLookTuning({s.mouse, s.gamepad, s.invert != 0});

    const auto bobs = FindObjectsOfType<NVX_HeadBob>();
    if (!s.bob) {
        for (NVX_HeadBob* b : bobs)
            if (b->useBob) {
                b->useBob = false;
                // Bobs that were already off are not noted, so switching the setting on again
                // leaves them off. It also keeps a repeated Apply from noting one twice.
                stilled_.push_back(b);
            }
    } else {
        for (auto& r : stilled_)
            if (NVX_HeadBob* b = r.get()) b->useBob = true;
        stilled_.clear();
    }

    const auto zooms = FindObjectsOfType<NVX_MouseZoom>();
    if (s.fovSet)
        for (NVX_MouseZoom* z : zooms) {
            // The zoom eases the camera back to `normal`; a camera not zoomed in takes it at once.
            if (Camera* c = z->cam.get(); c && !z->isZoomed) c->fieldOfView = s.fov;
            z->normal = s.fov;
        }
}

ENG_REGISTER(ComfortSettings)
void ComfortSettings::Bind(ClassBuilder<ComfortSettings>& c) {
    c.op("Apply", &ComfortSettings::Apply).op("GetPlayer", &ComfortSettings::GetPlayer);
}
