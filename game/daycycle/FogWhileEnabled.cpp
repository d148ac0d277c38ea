/*
 * Applying saves the three global fog settings and overwrites them; disabling writes the saved
 * ones back. Two flags keep these steps paired: started_ holds back an early OnEnable, and
 * applied_ marks that saved values exist.
 */
#include "game/daycycle/FogWhileEnabled.h"

#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"

using namespace eng;

void FogWhileEnabled::Start() {
    started_ = true;
    Apply();
}

void FogWhileEnabled::OnEnable() {
    if (started_) Apply();
}

void FogWhileEnabled::Apply() {
    // A second pass would save this component's own fog as the scene's and lose the original.
    if (applied_) return;
    // The negated form also refuses NaN distances; equal ones, such as 10 and 10, fail as well.
    if (!(fogStartDistance >= 0 && fogEndDistance > fogStartDistance)) {
        Log::Warning("FogWhileEnabled {}: the fog must end beyond its start ({} to {}); the scene's is kept",
                     gameObject().name(), fogStartDistance, fogEndDistance);
        return;
    }
    savedColor_ = RenderSettings::fogColor;
    savedStart_ = RenderSettings::fogStartDistance;
    savedEnd_ = RenderSettings::fogEndDistance;
    RenderSettings::fogColor = fogColor;
    RenderSettings::fogStartDistance = fogStartDistance;
    RenderSettings::fogEndDistance = fogEndDistance;
    applied_ = true;
}

void FogWhileEnabled::OnDisable() {
    if (!applied_) return;
    RenderSettings::fogColor = savedColor_;
    RenderSettings::fogStartDistance = savedStart_;
    RenderSettings::fogEndDistance = savedEnd_;
    applied_ = false;
}

ENG_REGISTER(FogWhileEnabled)
void FogWhileEnabled::Bind(ClassBuilder<FogWhileEnabled>& c) {
    c.field("fogColor", &FogWhileEnabled::fogColor)
        .field("fogStartDistance", &FogWhileEnabled::fogStartDistance)
        .field("fogEndDistance", &FogWhileEnabled::fogEndDistance);
}
