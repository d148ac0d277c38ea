// Console commands of the physics layer, for scenario scripts and the in-game console.
#include <charconv>
#include <cstdlib>

#include "engine/console/Console.h"
#include "engine/physics/Physics.h"

namespace eng {
namespace {

// The argument count includes the command name, so six required numbers make 7 and both optional
// ones make 9. A miss is still a successful command; false is kept for bad arguments, with the
// reason in `error`.
bool RaycastCommand(Console& con, const Console::Args& a, std::string& error) {
    const char* usage = "raycast OX OY OZ DX DY DZ [MAXDISTANCE] [LAYERMASK]";
    if (a.size() < 7 || a.size() > 9) {
        error = std::string("usage: ") + usage;
        return false;
    }
    // The seventh slot starts at kInfinity, so a command without MAXDISTANCE has no practical
    // limit.
    float v[8] = {0, 0, 0, 0, 0, 0, Physics::kInfinity, 0};
    if (!Console::Numbers(a, 1, a.size() - 1, v, error)) return false;
    // The mask slot starts at 0, which would match no layer, so the default mask is taken unless
    // all nine arguments are present.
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

// The initializer exists for its side effect: it registers the command during static
// initialization.
const bool registered = [] {
    Console::RegisterCommand("raycast", RaycastCommand,
                             "raycast OX OY OZ DX DY DZ [MAXDISTANCE] [LAYERMASK]: the nearest collider along the ray");
    return true;
}();

}  // namespace
}  // namespace eng
