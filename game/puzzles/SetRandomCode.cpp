/*
 * Writes a new code straight into the keypad at start, replacing any configured one. Starting the
 * range at 10000 means the text has five digits with no leading zeros to pad.
 */
#include "game/puzzles/SetRandomCode.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"

using namespace eng;

void SetRandomCode::Start() {
    NVX_KeypadManager* pad = CodeManager.get();
    if (!pad) {
        Log::Warning("SetRandomCode {}: no CodeManager keypad to draw a code for", gameObject().name());
        return;
    }
    pad->validCode = std::to_string(Random::Range(10000, 99999));
    // Only a warning: with a limit of 4, the five-digit code is still set.
    if (pad->characterLim < int(pad->validCode.size()))
        Log::Warning("SetRandomCode {}: the keypad takes only {} digits; its {}-digit code cannot be entered",
                     gameObject().name(), pad->characterLim, pad->validCode.size());
}

ENG_REGISTER(SetRandomCode)
void SetRandomCode::Bind(ClassBuilder<SetRandomCode>& c) { c.field("CodeManager", &SetRandomCode::CodeManager); }
