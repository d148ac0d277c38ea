// Console commands of the physics layer, for scenario scripts and the in-game console.
#include <charconv>
#include <cstdlib>

#include "engine/console/Console.h"
#include "engine/physics/Physics.h"

namespace eng {
namespace {

bool Numbers(const Console::Args& a, size_t from, size_t count, float* out, std::string& error) {
    for (size_t i = 0; i < count; ++i) {
        const std::string& s = a[from + i];
        char* end = nullptr;
        out[i] = std::strtof(s.c_str(), &end);
        if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(out[i])) {
            error = "expected a number, got " + s;
            return false;
        }
    }
    return true;
}

bool RaycastCommand(Console& con, const Console::Args& a, std::string& error) {
    const char* usage = "raycast OX OY OZ DX DY DZ [MAXDISTANCE] [LAYERMASK]";
    if (a.size() < 7 || a.size() > 9) {
        error = std::string("usage: ") + usage;
        return false;
    }
    float v[8] = {0, 0, 0, 0, 0, 0, Physics::kInfinity, 0};
    if (!Numbers(a, 1, a.size() - 1, v, error)) return false;
    int mask = a.size() == 9 ? int(v[7]) : layers::kDefaultRaycastLayers;
    RaycastHit hit;
    std::string text;
    if (Physics::Raycast({v[0], v[1], v[2]}, {v[3], v[4], v[5]}, v[6], mask, hit))
        text = fmt::format("raycast hit {} at ({:.3f}, {:.3f}, {:.3f}) distance {:.3f}", hit.gameObject->Path(), hit.point.x,
                           hit.point.y, hit.point.z, hit.distance);
    else
        text = "raycast hit nothing";
    Log::Info(text);
    con.Print(text);
    return true;
}

const bool registered = [] {
    Console::RegisterCommand("raycast", RaycastCommand,
                             "raycast OX OY OZ DX DY DZ [MAXDISTANCE] [LAYERMASK]: the nearest collider along the ray");
    return true;
}();

}  // namespace
}  // namespace eng
