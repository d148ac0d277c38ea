#pragma once
// Where the player hears from: the first enabled listener's transform. `volume` is the
// master volume of everything heard.
#include "engine/scene/Component.h"

namespace eng {

class AudioListener : public Component {
    ENG_CLASS(AudioListener, Component)
public:
    static inline float volume = 1;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool registered_ = false;
};

}  // namespace eng
