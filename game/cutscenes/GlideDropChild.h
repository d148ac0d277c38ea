#pragma once
// Drops a carried figure: the carried one goes, its dropped counterpart comes, lying down.
#include "engine/services/FlythroughTrigger.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"

class GlideDropChild : public eng::FlythroughTrigger {
    ENG_CLASS(GlideDropChild, eng::FlythroughTrigger)
public:
    eng::Ref<eng::GameObject> Child;
    eng::Ref<eng::GameObject> DropedChild;
    eng::Ref<eng::Animator> Controller;

    GlideDropChild() { m_triggerAtStart = m_triggerAtEnd = true; }
    void OnStart(eng::FlythroughPoint* poi) override;
    void OnEnd(eng::FlythroughPoint* poi) override;
    void Perform();
};
