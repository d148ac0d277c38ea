#pragma once
// The render layer's own value kinds in its content files (materials, mesh recipes), read
// through the content reader.
#include "engine/core/ContentReader.h"
#include "engine/core/Math.h"

namespace eng::renderyaml {

float Number(const ContentReader& r, const YAML::Node& n);    // within ±1e6
Vec3 Vector3(const ContentReader& r, const YAML::Node& n);
Vec3 Scale(const ContentReader& r, const YAML::Node& n);      // three numbers, or one for all axes
Color Colour(const ContentReader& r, const YAML::Node& n);    // three or four numbers in 0..1 (16 for emission)

}  // namespace eng::renderyaml
