// Console commands for the menus' scenarios: what was stored, and whether play is halted.
//   expectpref KEY == VALUE | expectpref KEY != VALUE | expectpref KEY absent
//   prefkeys     (every key of the table with its default and what is stored)
//   expecthalt VALUE   (the time scale, and the halting screens that hold it)
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/console/Console.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "game/menus/PrefKeys.h"
#include "game/menus/TimeHalt.h"

using namespace eng;

namespace {

// Text is put in quotes, so a stored "1" can be told from the number 1 in messages.
std::string Shown(const Prefs::Entry& e) {
    if (auto* i = std::get_if<int32_t>(&e)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&e)) return fmt::format("{}", *f);
    return "\"" + std::get<std::string>(e) + "\"";
}

// Compares by the stored type: text exactly, integers exactly as doubles, floats within a
// tolerance. `want` is a copy because the quotes may be cut from it.
bool Matches(const Prefs::Entry& e, std::string want) {
    if (auto* s = std::get_if<std::string>(&e)) {
        // One surrounding pair of quotes is dropped, so a bare "" can stand for the empty string.
        if (want.size() >= 2 && want.front() == '"' && want.back() == '"') want = want.substr(1, want.size() - 2);
        return *s == want;
    }
    char* end = nullptr;
    double v = std::strtod(want.c_str(), &end);
    // The whole text must be a number. Empty text needs its own test, because strtod leaves `end`
    // on the terminating zero there and would pass it as 0.
    if (want.empty() || *end) return false;
    // With 2 stored, "2" and "2.0" match but "2.5" does not.
    if (auto* i = std::get_if<int32_t>(&e)) return double(*i) == v;
    // The float nearest to 0.3 is not the double 0.3, so an exact comparison would fail on
    // ordinary decimals.
    return std::abs(double(std::get<float>(e)) - v) <= 1e-4;
}

// The initialiser registers the commands as the program's statics are set up, so nothing has to
// call it.
const bool registered = [] {
    Console::RegisterCommand(
        "expectpref",
        [](Console&, const Console::Args& a, std::string& error) {
            const auto& all = Prefs::All();
            // a[0] is the command's own name, so the key is a[1]. This form has one argument fewer
            // and must be handled before the size check below.
            if (a.size() == 3 && a[2] == "absent") {
                auto it = all.find(a[1]);
                if (it != all.end()) error = fmt::format("{} is stored: {}", a[1], Shown(it->second));
                return error.empty();
            }
            if (a.size() != 4 || (a[2] != "==" && a[2] != "!=")) {
                error = "usage: expectpref KEY == VALUE | expectpref KEY != VALUE | expectpref KEY absent";
                return false;
            }
            auto it = all.find(a[1]);
            // A missing key fails both == and !=; only the absent form accepts it.
            if (it == all.end()) {
                error = a[1] + " is not stored";
                return false;
            }
            bool same = Matches(it->second, a[3]);
            // An error is set when the result and the operator disagree: equal values under !=
            // give true != false, so the check fails.
            if (same != (a[2] == "==")) error = fmt::format("{} is {}, expected {} {}", a[1], Shown(it->second), a[2], a[3]);
            return error.empty();
        },
        "expectpref KEY == VALUE | != VALUE | absent: check a stored preference");
    Console::RegisterCommand(
        "prefkeys",
        [](Console& c, const Console::Args&, std::string&) {
            for (const PrefKeys::PrefRow& r : PrefKeys::Table()) {
                // The row's type says which of its three defaults applies; a text default is
                // quoted as Shown does it.
                std::string def = r.type == PrefKeys::PrefType::Int     ? std::to_string(r.intDefault)
                                  : r.type == PrefKeys::PrefType::Float ? fmt::format("{}", r.floatDefault)
                                                                        : "\"" + std::string(r.stringDefault) + "\"";
                auto it = Prefs::All().find(r.key);
                c.Print(fmt::format("{} (default {}): {}", r.key, def, it == Prefs::All().end() ? "absent" : Shown(it->second)));
            }
            return true;
        },
        "prefkeys: every preferences key with its default and its stored value");
    Console::RegisterCommand(
        "expecthalt",
        [](Console&, const Console::Args& a, std::string& error) {
            char* end = nullptr;
            float want = a.size() == 2 ? std::strtof(a[1].c_str(), &end) : 0;
            // The size test must come first: with a wrong number of arguments strtof has not run
            // and `end` is still null.
            if (a.size() != 2 || *end) {
                error = "usage: expecthalt TIMESCALE";
                return false;
            }
            // The holders are gathered only for the failure message; the check itself rests on the
            // time scale alone.
            if (std::abs(Time::timeScale - want) > 1e-6f) {
                std::string holders;
                for (auto& h : TimeHalt::Holders()) holders += (holders.empty() ? "" : ", ") + h;
                error = fmt::format("the time scale is {} (held by: {}), expected {}", Time::timeScale,
                                    holders.empty() ? "nothing" : holders, want);
            }
            return error.empty();
        },
        "expecthalt TIMESCALE: check the time scale the halting screens leave");
    return true;
}();

}  // namespace
