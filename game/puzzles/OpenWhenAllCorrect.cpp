/*
 * Checks the frames anew at the end of each frame until all are correct and the door is locked,
 * then opens the door and removes itself, so the door is worked only once.
 */
#include "game/puzzles/OpenWhenAllCorrect.h"

#include "engine/scene/Engine.h"

using namespace eng;

void OpenWhenAllCorrect::Start() {
    if (Frames.empty()) Log::Warning("OpenWhenAllCorrect {}: no Frames; the door opens at once if locked", gameObject().name());
}

void OpenWhenAllCorrect::LateUpdate() {
    AllCorrected = true;
    // An empty entry in Frames counts as correct, so it cannot block the door.
    for (auto& f : Frames)
        if (FrameChanger* frame = f.get(); frame && !frame->isCorrect) AllCorrected = false;
    if (!AllCorrected) return;
    NVX_NormalDoor* door = Door.get();
    if (!door) {
        if (!warned_) Log::Warning("OpenWhenAllCorrect {}: no Door to open", gameObject().name());
        warned_ = true;
        return;
    }
    // A door that is not locked is left alone, and this component keeps waiting.
    if (door->TypeOfSafe != SafeMode::Locked) return;
    door->UnlockDoor();
    door->PerformAction();
    Destroy(this);
}

ENG_REGISTER(OpenWhenAllCorrect)
void OpenWhenAllCorrect::Bind(ClassBuilder<OpenWhenAllCorrect>& c) {
    c.field("Frames", &OpenWhenAllCorrect::Frames)
        .field("AllCorrected", &OpenWhenAllCorrect::AllCorrected)
        .field("Door", &OpenWhenAllCorrect::Door);
}
