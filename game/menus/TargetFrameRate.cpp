/*
 * Copies the engine's target frame rate into the label every frame, so a change during play shows
 * up; it is the setting, not a measured rate.
 */
#include "game/menus/TargetFrameRate.h"

#include <string>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"

using namespace eng;

void TargetFrameRate::Start() { T = gameObject().GetComponent<Text>(); }

void TargetFrameRate::Update() {
    vSyn = Screen::targetFrameRate;
    if (Text* t = T.get()) t->text = std::to_string(vSyn);
}

ENG_REGISTER(TargetFrameRate)
void TargetFrameRate::Bind(ClassBuilder<TargetFrameRate>& c) { c.field("vSyn", &TargetFrameRate::vSyn).field("T", &TargetFrameRate::T); }
