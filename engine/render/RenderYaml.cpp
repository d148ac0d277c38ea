/*
 * Turns YAML nodes into numbers, vectors and colours for the render content files; Number and
 * Vector3 give the reader the shared bounds, and Scale and Colour read their values through them.
 */
#include "engine/render/RenderYaml.h"

#include <fmt/format.h>

namespace eng::renderyaml {

constexpr double kLimit = 1e6;

float Number(const ContentReader& r, const YAML::Node& n) { return r.Float(n, -kLimit, kLimit); }

Vec3 Vector3(const ContentReader& r, const YAML::Node& n) { return r.Vector3(n, -kLimit, kLimit); }

Vec3 Scale(const ContentReader& r, const YAML::Node& n) {
    if (n.IsScalar()) return Vec3(Number(r, n));
    return Vector3(r, n);
}

Color Colour(const ContentReader& r, const YAML::Node& n) {
    if (!n.IsSequence() || (n.size() != 3 && n.size() != 4))
        r.Fail(n, fmt::format("expected a colour [r, g, b] or [r, g, b, a], got {}", ContentReader::Describe(n)));
    // Alpha stays 1 when three channels are given: [0.2, 0.4, 0.6] becomes (0.2, 0.4, 0.6, 1).
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < n.size(); ++i) {
        c[i] = Number(r, n[i]);
        if (c[i] < 0 || c[i] > 16) r.Fail(n[i], "colour channels are 0 to 1 (up to 16 for emission)");
    }
    return Color(c[0], c[1], c[2], c[3]);
}

}  // namespace eng::renderyaml
