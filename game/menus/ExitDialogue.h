#pragma once
// The back key of the main menu and of the gameplay scene: the first press opens the exit
// dialogue, the next one closes it.
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

namespace ExitDialogue {

constexpr const char* kHalt = "ExitDialogue";

// Opens the dialogue from `dialogue` into `instance` when there is none, else closes it.
void Toggle(const eng::TemplateRef& dialogue, eng::Ref<eng::GameObject>& instance);
void Open(const eng::TemplateRef& dialogue, eng::Ref<eng::GameObject>& instance);
// The dialogue's own No: it goes, and the halt with it.
void Close(eng::GameObject& dialogue);

}  // namespace ExitDialogue
