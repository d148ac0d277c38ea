#pragma once
// Fades the canvas group of its object in or out at a steady rate. The direction stays set after
// the fade is complete, so it keeps winning over anyone else who writes the alpha.
#include "engine/scene/Behaviour.h"
#include "engine/ui/CanvasGroup.h"

class NVX_UIFade : public eng::Behaviour {
    ENG_CLASS(NVX_UIFade, eng::Behaviour)
public:
    eng::Ref<eng::CanvasGroup> Canvas_Group;   // the canvas group of its own object
    bool TextIn = false;
    bool TextOut = false;
    float speed = 1.5f;                         // alpha units per second

    void FadeIn() {
        TextIn = true;
        TextOut = false;
    }
    void FadeOut() {
        TextIn = false;
        TextOut = true;
    }

    void Start() override;
    void Update() override;
};
