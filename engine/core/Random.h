#pragma once
// The engine's one random generator. Seeded runs are exactly reproducible.
#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace eng {

class Random {
public:
    static void Seed(uint64_t seed);
    static int Range(int a, int b);          // uniform in [a, b); a when b <= a
    static float Range(float a, float b);    // uniform in [a, b]
    static float Value();                    // [0, 1]
    static Vec3 InsideUnitSphere();
    static Vec2 InsideUnitCircle();
    static std::mt19937_64& Generator();
};

}  // namespace eng
