/*
 * Switches a set of objects on and off with the generators that feed it. Start, GeneratorAction
 * and DisableGenerators end in Apply, which gives the objects the state in isPowered.
 */
#include "game/kit/NVX_PowerControl.h"

#include "game/inventory/NVX_PowerGenerator.h"

using namespace eng;

void NVX_PowerControl::Start() { Apply(); }

// A generator in the list that reports false must have cleared its isWorking first, or the scan
// counts it as running and the power stays.
void NVX_PowerControl::GeneratorAction(bool working) {
    // With several generators the power stays while any one of them still runs.
    bool any = working;
    for (auto& g : generators)
        if (g && g->isWorking) any = true;
    isPowered = any;
    Apply();
}

void NVX_PowerControl::DisableGenerators() {
    for (auto& g : generators)
        if (g && g->isWorking) g->stopWorking();
    isPowered = false;
    Apply();
}

void NVX_PowerControl::Apply() {
    for (auto& g : poweredObjects)
        if (g) g->SetActive(isPowered);
}

ENG_REGISTER(NVX_PowerControl)
void NVX_PowerControl::Bind(ClassBuilder<NVX_PowerControl>& c) {
    c.field("generators", &NVX_PowerControl::generators)
        .field("poweredObjects", &NVX_PowerControl::poweredObjects)
        .field("isPowered", &NVX_PowerControl::isPowered)
        .op("GeneratorAction", &NVX_PowerControl::GeneratorAction)
        .op("DisableGenerators", &NVX_PowerControl::DisableGenerators);
}
