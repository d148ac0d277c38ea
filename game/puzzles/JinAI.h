#pragma once
// The captive. He lies in his dropped pose until freed; then he talks for TalkDuration seconds,
// the escape chooser is refreshed and his run-off flythrough starts. Once freed he stays free
// for the rest of the scene, and the level's escape takes the variant with him.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Flythrough.h"

class JinAI : public eng::Behaviour {
    ENG_CLASS(JinAI, eng::Behaviour)
public:
    bool isJinFree = false;
    // The escape chooser (an EscapeVariantChooser); without that interface it is sent the
    // message "RefreshLeaveSequence".
    eng::Ref<eng::Behaviour> ExitSequence;
    eng::Ref<eng::Animator> Anim;
    float TalkDuration = 0;
    eng::Ref<eng::Flythrough> RunAway;
    eng::RefList<eng::GameObject> OnFreeObj;

    // The escape variant: whether the first captive of the current scene has been freed (false
    // when the scene has none). The escape reads this.
    static bool EscapeWithCaptive();
    bool IsFree() const { return isJinFree; }

    void FreeJin();
    void DoneTalking();

    void Start() override;
};
