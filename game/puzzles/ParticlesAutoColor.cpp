/*
 * Gives the emitter on its own object the sun's red, green and blue once, at Awake. The light and
 * the emitter are both looked up before anything changes, so if either is absent the effect runs
 * on untouched.
 */
#include "game/puzzles/ParticlesAutoColor.h"

#include "engine/scene/Engine.h"

using namespace eng;

void ParticlesAutoColor::Awake() {
    if (!UseSunColor) return;
    GameObject* sun = FindWithTag("Sun");
    Light* light = sun ? sun->GetComponent<Light>() : nullptr;
    if (!light) return;
    _particleSys = gameObject().GetComponent<ParticleEmitter>();
    ParticleEmitter* p = _particleSys.get();
    if (!p) return;
    const float alpha = p->startColor.a;
    // Stopped and played again around the change, so the effect restarts in the new colour.
    p->Stop();
    Sun = light;
    p->startColor = Color(light->color.r, light->color.g, light->color.b, alpha);
    p->Play();
}

ENG_REGISTER(ParticlesAutoColor)
void ParticlesAutoColor::Bind(ClassBuilder<ParticlesAutoColor>& c) {
    c.field("Sun", &ParticlesAutoColor::Sun)
        .field("_particleSys", &ParticlesAutoColor::_particleSys)
        .field("UseSunColor", &ParticlesAutoColor::UseSunColor);
}
