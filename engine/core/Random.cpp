/*
 * Draws numbers and points from one shared 64-bit Mersenne Twister that starts from a fixed seed,
 * so each draw shifts the results of later ones.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace eng {

std::mt19937_64& Random::Generator() {
    static std::mt19937_64 g(0x5eed);
    return g;
}

void Random::Seed(uint64_t seed) { Generator().seed(seed); }

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // Widened because b - a can overflow int. Range(-3, 4) has span 7 and gives -3 to 3.
    uint64_t span = uint64_t(int64_t(b) - int64_t(a));
    return int(int64_t(a) + int64_t(Generator()() % span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 gives both ends inclusive.
    return float(Generator()() >> 40) / float((1u << 24) - 1);
}

float Random::Range(float a, float b) { return a + (b - a) * Value(); }

Vec3 Random::InsideUnitSphere() {
    for (;;) {
        Vec3 v(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        // Redrawing points outside the ball avoids crowding towards the cube's corners.
        if (glm::dot(v, v) <= 1.0f) return v;
    }
}

Vec2 Random::InsideUnitCircle() {
    for (;;) {
        Vec2 v(Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(v, v) <= 1.0f) return v;
    }
}

}  // namespace eng
