/*
 * Creates and removes the exit dialogue a caller tracks through its instance reference. Opening
 * takes no halt itself: the dialogue's handler does so in its Start, under the shared name kHalt
 * that closing releases.
 */
#include "game/menus/ExitDialogue.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "game/menus/TimeHalt.h"

using namespace eng;

namespace ExitDialogue {

void Open(const TemplateRef& dialogue, Ref<GameObject>& instance) {
    if (instance) return;
    const Template* t = dialogue.get();
    if (!t) {
        Log::Warning("There is no exit dialogue to show");
        return;
    }
    Log::Info("Instantiating Exit Dialogue");
    instance = Instantiate(*t);
}

void Toggle(const TemplateRef& dialogue, Ref<GameObject>& instance) {
    if (!instance) {
        Open(dialogue, instance);
        return;
    }
    TimeHalt::Release(kHalt);
    Destroy(instance.get());
    // Cleared so the next press opens a new dialogue.
    instance.reset();
    Log::Info("Destroy Exit Dialogue");
}

void Close(GameObject& dialogue) {
    TimeHalt::Release(kHalt);
    Destroy(&dialogue);
}

}  // namespace ExitDialogue
