#pragma once
// A particle emitter, simulated headless as well: particles are born at the object, fly out in
// a cone around its forward at `startSpeed`, fall with `gravityModifier` and die after
// `startLifetime` seconds of game time. `Play` emits `emissionRate` particles a second (for
// `duration` seconds unless it loops); `Emit(n)` bursts n at once, playing or not.
#include <random>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace eng {

struct Particle {
    Vec3 position{0};   // world space
    Vec3 velocity{0};
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color = Color::White();
};

class ParticleEmitter : public Component {
    ENG_CLASS(ParticleEmitter, Component)
public:
    ParticleEmitter();
    ~ParticleEmitter() override;

    bool playOnAwake = true;    // plays whenever it is enabled
    bool loop = true;
    float duration = 5;
    float emissionRate = 10;    // particles a second while playing
    int maxParticles = 1000;
    Color startColor = Color::White();
    float startSize = 1;
    float startLifetime = 5;
    float startSpeed = 5;
    float gravityModifier = 0;
    float shapeAngle = 25;      // half angle of the cone, degrees
    int randomSeed = 0;         // 0: seeded from the object

    void Play();
    void Stop();                // stops emitting; living particles fly on
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    void Simulate(float dt);
    void OnEnable() override;

private:
    std::mt19937& Rng();
    bool playing_ = false, emitting_ = false;
    float time_ = 0, toEmit_ = 0;
    std::vector<Particle> particles_;
    std::mt19937 rng_;
    bool seeded_ = false;
};

}  // namespace eng
