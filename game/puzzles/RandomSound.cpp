/*
 * Picks a clip, plays it and destroys the whole object, not just this component, after the clip's
 * length. Awake finds the audio source before Start needs it.
 */
#include "game/puzzles/RandomSound.h"

#include "engine/core/Random.h"
#include "engine/scene/Engine.h"

using namespace eng;

void RandomSound::Awake() { aSource = gameObject().GetComponent<AudioSource>(); }

void RandomSound::Start() {
    if (sounds.empty() || !aSource) {
        // Nothing to play: the one-shot has nothing to wait for and goes at once.
        Log::Warning("RandomSound {}: {}; removed", gameObject().name(), sounds.empty() ? "no sounds" : "no audio source");
        Destroy(&gameObject());
        return;
    }
    // The upper bound is exclusive: with 3 sounds the index is 0, 1 or 2. An empty clip entry
    // gives a length of 0, so the object goes after a zero wait.
    const AudioClipRef& clip = sounds[size_t(Random::Range(0, int(sounds.size())))];
    aSource->clip = clip;
    aSource->Play();
    StartSequence(PlaySounds(clip ? clip->length() : 0));
}

Sequence RandomSound::PlaySounds(float length) {
    co_await WaitSeconds(length);
    Destroy(&gameObject());
}

ENG_REGISTER(RandomSound)
void RandomSound::Bind(ClassBuilder<RandomSound>& c) {
    c.field("sounds", &RandomSound::sounds).field("aSource", &RandomSound::aSource);
}
