#pragma once
// A barrel that a shot ("applyDamageExplosive") sets off once its health is spent: it pushes
// every rigid body within `radius` away through the physics layer's explosion force, hands
// `explosionDamage` to what stands near ("applyDamage"; other barrels "applyDamageExplosive",
// so they go off in turn), leaves its explosion effect and disappears.
#include "engine/audio/AudioClip.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Template.h"
#include "game/kit/Charge.h"

class NVX_ExplodingBarrel : public eng::Behaviour, public Charge {
    ENG_CLASS(NVX_ExplodingBarrel, eng::Behaviour)
public:
    int health = 30;
    float radius = 5;
    float explosionForce = 800;
    float upwardsModifier = 1;
    int explosionDamage = 100;
    eng::TemplateRef explosionEffect;
    eng::AudioClipRef explosionSound;
    bool exploded = false;

    void applyDamageExplosive(int damage);
    void Explode();
    bool Spent() const override { return exploded; }
};
