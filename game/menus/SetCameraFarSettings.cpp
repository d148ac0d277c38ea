/*
 * Turns the stored view distance into fog distances, and the fog's end into the camera's far clip
 * plane, so that both follow one setting.
 */
#include "game/menus/SetCameraFarSettings.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "game/menus/PrefKeys.h"

using namespace eng;

void SetCameraFarSettings::Start() { SetFarSettings(); }

void SetCameraFarSettings::SetFarSettings() {
    RenderSettings::fog = true;
    const int level = PrefKeys::FarSettings.Get();
    Log::Info("Geting Camera Far Setings{}", level);
    const float F = MultiplicationFactor;
    struct Row {
        float start, end;
    };
    static constexpr Row rows[] = {{5, 7.5f}, {6.125f, 10}, {7, 12}, {10, 20}};
    // The row is picked by the stored level: with a factor of 1, level 2 starts the fog at 7 and
    // ends it at 12. Outside 0 to 3 the fog distances already in force stay.
    if (level >= 0 && level <= 3) {
        RenderSettings::fogStartDistance = rows[level].start;
        RenderSettings::fogEndDistance = rows[level].end * F;
    }
    if (auto* cam = gameObject().GetComponent<Camera>()) cam->farClipPlane = RenderSettings::fogEndDistance * F;
}

ENG_REGISTER(SetCameraFarSettings)
void SetCameraFarSettings::Bind(ClassBuilder<SetCameraFarSettings>& c) {
    c.field("MultiplicationFactor", &SetCameraFarSettings::MultiplicationFactor).op("SetFarSettings", &SetCameraFarSettings::SetFarSettings);
}
