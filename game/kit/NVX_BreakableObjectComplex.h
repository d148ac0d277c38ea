#pragma once
// A thing that shots break into loose pieces (a crate): once its health is spent the pieces
// take its place and fly apart from the centre with `breakForce`.
#include "engine/audio/AudioClip.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Template.h"

class NVX_BreakableObjectComplex : public eng::Behaviour {
    ENG_CLASS(NVX_BreakableObjectComplex, eng::Behaviour)
public:
    int health = 100;
    eng::TemplateRef brokenPieces;    // its pieces carry rigid bodies
    eng::AudioClipRef breakSound;
    float breakForce = 150;
    float breakRadius = 1.5f;
    bool broken = false;

    void applyDamage(int damage);
};
