/*
 * Spreads a character's lines evenly over his talk. Speak works out the time per line and posts
 * the first; NextLine then invokes itself until they run out.
 */
#include "game/accessibility/SpokenLines.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"

using namespace eng;

void SpokenLines::Speak(float talkSeconds) {
    // A step still pending from an earlier talk would push the new one ahead.
    CancelInvoke("NextLine");
    spoken = 0;
    if (Lines.empty()) return;
    // Four lines over 12 s get 3 s each; over 6 s they get MinLineSeconds, not 1.5.
    each_ = std::max(MinLineSeconds, std::isfinite(talkSeconds) ? talkSeconds / float(Lines.size()) : 0.0f);
    NextLine();
}

void SpokenLines::NextLine() {
    if (spoken >= int(Lines.size())) return;
    if (AudioSystem* sys = AudioSystem::Of(*this))
        sys->PostCaption({Lines[size_t(spoken)], GetComponent<AudioSource>(), 0, each_, true});
    if (++spoken < int(Lines.size())) Invoke("NextLine", each_);
}

ENG_REGISTER(SpokenLines)
void SpokenLines::Bind(ClassBuilder<SpokenLines>& c) {
    c.field("Lines", &SpokenLines::Lines)
        .field("MinLineSeconds", &SpokenLines::MinLineSeconds)
        .field("spoken", &SpokenLines::spoken)
        .op("Speak", &SpokenLines::Speak)
        .op("NextLine", &SpokenLines::NextLine);
}
