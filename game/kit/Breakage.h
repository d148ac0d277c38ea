#pragma once
// How the kit's breakable things go: the broken version takes their place, a break sound plays
// where they stood, and the whole one disappears.
#include "engine/audio/AudioClip.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

namespace breakage {
// Leaves `pieces` (if set) at the object's pose, plays `sound` there, destroys the object.
eng::GameObject* Break(eng::GameObject& whole, const eng::TemplateRef& pieces, const eng::AudioClipRef& sound);
}
