/*
 * Writes the current vertical-sync count into the Text on the same object every frame; without a
 * Text only vSyn is updated.
 */
#include "game/menus/vSync.h"

#include <string>

#include "engine/render/QualitySettings.h"
#include "engine/scene/GameObject.h"

using namespace eng;

void vSync::Start() { T = gameObject().GetComponent<Text>(); }

void vSync::Update() {
    vSyn = QualitySettings::vSyncCount();
    if (Text* t = T.get()) t->text = std::to_string(vSyn);
}

ENG_REGISTER(vSync)
void vSync::Bind(ClassBuilder<vSync>& c) { c.field("vSyn", &vSync::vSyn).field("T", &vSync::T); }
