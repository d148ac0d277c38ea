/*
 * PlaySound loads a random clip into the source and starts it, while Update copies the source's
 * state into isPlaying each frame. PlaySound does not test isPlaying, so a caller that must not
 * cut a sound short checks it first.
 */
#include "game/inventory/NVX_PlayableAudio.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"

using namespace eng;

void NVX_PlayableAudio::PlaySound() {
    AudioSource* src = SourceAudio.get();
    if (!src || Sounds.empty()) {
        Log::Warning("NVX_PlayableAudio {}: nothing to play (no SourceAudio or no Sounds)", gameObject().name());
        return;
    }
    src->clip = Sounds[size_t(Random::Range(0, int(Sounds.size())))];
    src->volume = AudioVolume;
    src->Play();
    // Read back at once, so a caller later in the same frame need not wait for Update.
    isPlaying = src->isPlaying();
}

void NVX_PlayableAudio::Update() {
    AudioSource* src = SourceAudio.get();
    isPlaying = src && src->isPlaying();
}

ENG_REGISTER(NVX_PlayableAudio)
void NVX_PlayableAudio::Bind(ClassBuilder<NVX_PlayableAudio>& c) {
    c.field("isPlaying", &NVX_PlayableAudio::isPlaying)
        .field("AudioVolume", &NVX_PlayableAudio::AudioVolume)
        .field("SourceAudio", &NVX_PlayableAudio::SourceAudio)
        .field("Sounds", &NVX_PlayableAudio::Sounds)
        .op("PlaySound", &NVX_PlayableAudio::PlaySound);
}
