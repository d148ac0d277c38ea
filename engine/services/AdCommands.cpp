// Console commands of the ad services: ads ready, ads close, ads wait, ads screen.
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/console/Console.h"
#include "engine/scene/Engine.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/services/WebRequest.h"

namespace eng {
namespace {

// Dispatches on the second word and the exact word count, with the command itself counted: "ads
// ready Admob true" has four. A false return comes with a message in `error`.
bool AdsCommand(Console& console, const Console::Args& a, std::string& error) {
    const char* usage = "usage: ads ready TOKEN true|false|auto | ads close | ads wait [SECONDS] | ads screen";
    if (a.size() < 2) {
        error = usage;
        return false;
    }
    const std::string& sub = a[1];
    if (sub == "ready" && a.size() == 4) {
        // Checked first, so a mistyped token is reported instead of being scripted without effect.
        if (!AdNetworks::Get(a[2])) {
            error = "no ad network named " + a[2];
            return false;
        }
        if (a[3] == "true") SimulatedAdNetwork::Script(a[2], true);
        else if (a[3] == "false") SimulatedAdNetwork::Script(a[2], false);
        else if (a[3] == "auto") SimulatedAdNetwork::Script(a[2], std::nullopt);
        else {
            error = "expected true, false or auto, got " + a[3];
            return false;
        }
        return true;
    }
    if (sub == "close" && a.size() == 2) {
        AdScreen* s = AdScreen::Current();
        if (!s) {
            error = "no ad is showing";
            return false;
        }
        // Close can refuse while the ad is still counting down; that becomes a command error, so a
        // script notices that the ad is still open.
        if (!s->Close()) {
            error = "the ad cannot be closed yet (counting down)";
            return false;
        }
        return true;
    }
    if (sub == "screen" && a.size() == 2) {
        AdScreen* s = AdScreen::Current();
        console.Print(s ? s->network + (s->rewarded ? " rewarded video" : " interstitial") : "no ad showing");
        return true;
    }
    if (sub == "wait" && (a.size() == 2 || a.size() == 3)) {
        // Real time for the network, then one frame so the results are delivered.
        float seconds = 10;
        if (a.size() == 3 && !Console::Numbers(a, 2, 1, &seconds, error)) return false;
        // The limit also keeps the conversion to milliseconds small: 2.5 becomes 2500, and 120
        // becomes 120000, well within an int.
        if (seconds < 0 || seconds > 120) {
            error = "ads wait takes 0 to 120 seconds";
            return false;
        }
        bool done = WebRequest::WaitUntilFinished(int(seconds * 1000));
        // Runs even if the wait timed out, so results that did arrive are still delivered.
        console.engine().Frame(console.defaultDt);
        // A result may start the next request (the fallback document): wait for that too.
        for (int round = 0; done && round < 4 && WebRequest::Pending() > 0; ++round) {
            done = WebRequest::WaitUntilFinished(int(seconds * 1000));
            console.engine().Frame(console.defaultDt);
        }
        if (!done) {
            error = "web requests still running after the wait";
            return false;
        }
        return true;
    }
    // Reached by an unknown subcommand and by a known one with the wrong number of words.
    error = usage;
    return false;
}

// The lambda runs while static objects are initialised, so the command registers itself without an
// explicit call; the bool exists only to trigger it.
const bool registered = [] {
    Console::RegisterCommand("ads", AdsCommand,
                             "ads ready TOKEN true|false|auto: script a network's readiness; ads close: press the ad's "
                             "close button; ads wait [S]: let web requests finish; ads screen: what is showing");
    return true;
}();

}  // namespace
}  // namespace eng
