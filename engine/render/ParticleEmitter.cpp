/*
 * Runs a particle emitter on the CPU, one time step at a time. Play and Stop just set flags and
 * counters; Simulate ages, moves and removes the living particles, then turns elapsed time into a
 * whole number of births for Emit. Emit draws directions from the emitter's own generator, so a
 * nonzero seed repeats them for the same calls.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/LiveList.h"
#include "engine/scene/GameObject.h"

namespace eng {

ParticleEmitter::ParticleEmitter() { LiveList<ParticleEmitter>::Add(this); }
ParticleEmitter::~ParticleEmitter() { LiveList<ParticleEmitter>::Remove(this); }

std::mt19937& ParticleEmitter::Rng() {
    // Its own generator, so particles never shift the game's random sequence.
    if (!seeded_) {
        // Seeding waits for the first draw, so randomSeed can be set after construction; changing
        // it later has no effect.
        rng_.seed(randomSeed != 0 ? uint32_t(randomSeed) : uint32_t(id() & 0xffffffffu));
        seeded_ = true;
    }
    return rng_;
}

void ParticleEmitter::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleEmitter::Play() {
    playing_ = emitting_ = true;
    time_ = 0;
    toEmit_ = 0;
}

void ParticleEmitter::Stop() { playing_ = emitting_ = false; }

void ParticleEmitter::Clear() { particles_.clear(); }

void ParticleEmitter::Emit(int count) {
    // With 990 of 1000 alive, Emit(50) makes 10. Room stops at 0 because maxParticles may drop
    // below the living count.
    int room = std::max(0, maxParticles - int(particles_.size()));
    count = std::clamp(count, 0, room);
    if (count == 0) return;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    float cosMax = std::cos(std::clamp(shapeAngle, 0.0f, 180.0f) * math::kDeg2Rad);
    Vec3 origin = transform().position();
    Quat rot = transform().rotation();
    for (int i = 0; i < count; ++i) {
        // Drawing the cosine evenly spreads directions evenly over the cone's cap; an even angle
        // would crowd the axis. At 25 degrees it runs from 0.906 to 1.
        float cosT = 1 - unit(Rng()) * (1 - cosMax);
        float sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
        float phi = unit(Rng()) * 6.2831853f;
        Vec3 dir = rot * Vec3(sinT * std::cos(phi), sinT * std::sin(phi), cosT);
        Particle p;
        p.position = origin;
        p.velocity = dir * startSpeed;
        p.lifetime = std::max(startLifetime, 1e-3f);
        p.size = startSize;
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleEmitter::Simulate(float dt) {
    if (!(dt > 0)) return;
    Vec3 fall(0, -9.81f * gravityModifier * dt, 0);
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += fall;
        p.position += p.velocity * dt;
    }
    // Removing the dead before emitting frees their room for this step's births.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (emitting_) {
        // Without looping, a step past the end counts just the time left.
        float run = std::min(dt, loop ? dt : std::max(0.0f, duration - time_));
        time_ += dt;
        toEmit_ += std::max(0.0f, emissionRate) * run;
        int n = int(std::floor(toEmit_ + 1e-3f));   // 20 a second for 0.1 s is 2, not 1.9999
        // The fraction carries over: 10 a second in 0.016 s steps adds 0.16, so the seventh step
        // reaches 1.12, emits one and keeps 0.12. The nudge above can round up, hence the floor at
        // 0.
        toEmit_ = std::max(0.0f, toEmit_ - float(n));
        Emit(n);
        if (!loop && time_ >= duration - 1e-5f) emitting_ = false;
    }
    // A finished run still counts as playing until its last particle dies.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

ENG_REGISTER(ParticleEmitter)
void ParticleEmitter::Bind(ClassBuilder<ParticleEmitter>& c) {
    c.field("playOnAwake", &ParticleEmitter::playOnAwake)
        .field("loop", &ParticleEmitter::loop)
        .field("duration", &ParticleEmitter::duration)
        .field("emissionRate", &ParticleEmitter::emissionRate)
        .field("maxParticles", &ParticleEmitter::maxParticles)
        .field("startColor", &ParticleEmitter::startColor)
        .field("startSize", &ParticleEmitter::startSize)
        .field("startLifetime", &ParticleEmitter::startLifetime)
        .field("startSpeed", &ParticleEmitter::startSpeed)
        .field("gravityModifier", &ParticleEmitter::gravityModifier)
        .field("shapeAngle", &ParticleEmitter::shapeAngle)
        .field("randomSeed", &ParticleEmitter::randomSeed)
        .op("Play", &ParticleEmitter::Play)
        .op("Stop", &ParticleEmitter::Stop)
        .op("Clear", &ParticleEmitter::Clear)
        .op("Emit", &ParticleEmitter::Emit);
}

}  // namespace eng
