#include "game/kit/Breakage.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Engine.h"

using namespace eng;

namespace breakage {

GameObject* Break(GameObject& whole, const TemplateRef& pieces, const AudioClipRef& sound) {
    GameObject* broken = nullptr;
    const Transform& t = whole.transform();
    if (const Template* p = pieces.get()) broken = Instantiate(*p, t.position(), t.rotation());
    if (sound) {
        // The sound outlives the whole object: it plays from the pieces or from a short-lived
        // object of its own.
        GameObject* holder = broken;
        if (!holder) {
            holder = Engine::Current().scene().CreateObject("BreakSound");
            holder->transform().SetPosition(t.position());
            Destroy(holder, sound->length() + 0.1f);
        }
        AudioSource* src = holder->GetComponent<AudioSource>();
        if (!src) src = holder->AddComponent<AudioSource>();
        src->PlayOneShot(sound);
    }
    Destroy(&whole);
    return broken;
}

}  // namespace breakage
