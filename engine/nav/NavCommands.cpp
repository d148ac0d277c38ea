// Console commands of the navigation layer.
#include <cstdlib>

#include "engine/console/Console.h"
#include "engine/nav/NavMesh.h"

namespace eng {
namespace {

// Sends the text to both the log and the console that ran the command.
void Say(Console& con, const std::string& text) {
    Log::Info(text);
    con.Print(text);
}

// The initializer exists for its side effect: it registers the commands during static
// initialization, and the bool only gives it something to initialize.
const bool registered = [] {
    Console::RegisterCommand(
        "navbuild",
        [](Console& con, const Console::Args& a, std::string& error) {
            // Argument 0 is the command's own name, so a size of 1 means nothing was added.
            if (a.size() != 1) {
                error = "usage: navbuild";
                return false;
            }
            NavMeshSystem* nav = NavMeshSystem::Current();
            // Builds with the settings the system holds at present.
            if (!nav || !nav->Build()) {
                error = "the navigation mesh was not built";
                return false;
            }
            Say(con, fmt::format("navigation mesh built: {} polygons", nav->polygonCount()));
            return true;
        },
        "navbuild: build the navigation mesh of the current scene again");
    Console::RegisterCommand(
        "navpath",
        [](Console& con, const Console::Args& a, std::string& error) {
            if (a.size() != 7) {
                error = "usage: navpath FX FY FZ TX TY TZ";
                return false;
            }
            float v[6];
            // Reads arguments 1 to 6: the first three are the start, the last three the end.
            if (!Console::Numbers(a, 1, 6, v, error)) return false;
            NavMeshPath path;
            if (!NavMesh::CalculatePath({v[0], v[1], v[2]}, {v[3], v[4], v[5]}, path)) {
                // Finding no path is a valid answer, so the command still succeeds.
                Say(con, "navpath: no path");
                return true;
            }
            // A successful CalculatePath leaves only these two states.
            const char* status = path.status == NavMeshPathStatus::PathComplete ? "complete" : "partial";
            Say(con, fmt::format("navpath: {} path, {} corners, length {:.2f}", status, path.corners.size(), path.length()));
            return true;
        },
        "navpath FX FY FZ TX TY TZ: the path between two points");
    return true;
}();

}  // namespace
}  // namespace eng
