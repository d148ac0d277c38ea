/*
 * Copies the keypad's code to whichever displays sit on the same object. Show does the work and
 * remembers the code in shown_; LateUpdate compares that copy with the keypad and calls Show again
 * only when they differ.
 */
#include "game/puzzles/SetAndDisplayPasscodeOnEnable.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

using namespace eng;

void SetAndDisplayPasscodeOnEnable::Show() {
    Display = gameObject().GetComponent<Text>();
    DisplayMesh = gameObject().GetComponent<DigitTextMesh>();
    NVX_KeypadManager* pad = CodeManager.get();
    // Show runs from both OnEnable and Start, so warned_ keeps a missing keypad to one warning.
    // shown_ stays unchanged on this path.
    if (!pad) {
        if (!warned_) Log::Warning("SetAndDisplayPasscodeOnEnable {}: no CodeManager keypad to show", gameObject().name());
        warned_ = true;
        return;
    }
    shown_ = pad->validCode;
    if (Text* t = Display.get()) t->text = shown_;
    if (DigitTextMesh* m = DisplayMesh.get()) m->SetText(shown_);
}

void SetAndDisplayPasscodeOnEnable::OnEnable() {
    Show();
    Log::Info("PrintOnEnable: script was enabled");
}

// Shown again here because the code may have changed between OnEnable and Start.
void SetAndDisplayPasscodeOnEnable::Start() {
    Show();
    Log::Info("PrintOnEnable: script was enabled");
}

void SetAndDisplayPasscodeOnEnable::LateUpdate() {
    // The code may be drawn after this display came on (at the first frame): follow it.
    if (NVX_KeypadManager* pad = CodeManager.get(); pad && pad->validCode != shown_) Show();
}

ENG_REGISTER(SetAndDisplayPasscodeOnEnable)
void SetAndDisplayPasscodeOnEnable::Bind(ClassBuilder<SetAndDisplayPasscodeOnEnable>& c) {
    c.field("CodeManager", &SetAndDisplayPasscodeOnEnable::CodeManager)
        .field("Display", &SetAndDisplayPasscodeOnEnable::Display)
        .field("DisplayMesh", &SetAndDisplayPasscodeOnEnable::DisplayMesh);
}
