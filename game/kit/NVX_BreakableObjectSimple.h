#pragma once
// A thing that shots break in one go once its health is spent (a bottle, a lamp): the broken
// version takes its place.
#include "engine/audio/AudioClip.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Template.h"

class NVX_BreakableObjectSimple : public eng::Behaviour {
    ENG_CLASS(NVX_BreakableObjectSimple, eng::Behaviour)
public:
    int health = 1;
    eng::TemplateRef brokenObject;
    eng::AudioClipRef breakSound;
    bool broken = false;

    void applyDamage(int damage);
};
