/*
 * Lists the listener with the scene's audio system while it is enabled; registered_ stops a
 * repeated enable from listing it twice or a repeated disable from removing it again.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"

namespace eng {

void AudioListener::OnEnable() {
    if (auto* sys = AudioSystem::Of(*this); sys && !registered_) {
        sys->Add(this);
        registered_ = true;
    }
}

void AudioListener::OnDisable() {
    if (auto* sys = AudioSystem::Of(*this); sys && registered_) sys->Remove(this);
    registered_ = false;
}

ENG_REGISTER(AudioListener)

void AudioListener::Bind(ClassBuilder<AudioListener>&) {}

}  // namespace eng
