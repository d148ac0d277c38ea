#pragma once
// A time bomb: once armed it counts down whole seconds and explodes, hurting everything within
// its radius by distance and pushing loose bodies away. Arming it again starts another
// countdown; the first to finish explodes it.
#include "engine/audio/AudioSource.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Template.h"
#include "game/kit/Charge.h"

class NVX_ClockBomb : public eng::Behaviour, public Charge {
    ENG_CLASS(NVX_ClockBomb, eng::Behaviour)
public:
    int timeToExplode = 0;
    eng::Ref<eng::MeshRenderer> meshObj;
    eng::TemplateRef explosionParticle;
    float ExplosionRadius = 5;
    float ExplosionDamage = 100;
    float ShakeValue = 0;
    float ExplosionForce = 200;
    eng::Ref<eng::Light> armed_light;
    eng::AudioClipRef armedSound;
    eng::Ref<eng::AudioSource> asource;
    bool activated = false;                // the ray does not arm a bomb with this set; nothing sets it

    void attiva();
    void Explode();
    // Damage at distance d from the bomb: full at the centre, none at or beyond the radius.
    float DamageAt(float d) const;
    bool Spent() const override { return activated; }
    int countdowns() const { return countdowns_; }

private:
    eng::Sequence Countdown();
    int countdowns_ = 0;
    bool exploded_ = false;
};
