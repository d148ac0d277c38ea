/*
 * Turns the command line into an AppArgs in one pass, or returns nothing with the reason in error.
 * Flags and plain texts are stored in the loop itself, while options whose value needs a range or
 * address check go through ReadValueOption. The test of --replay against other options comes after
 * the loop, so their order on the command line does not matter. A repeated option keeps its last
 * value.
 */
#include "engine/platform/Args.h"

#include "engine/services/WebRequest.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

namespace eng {

const char* UsageLine() {
    return "usage: clownhouse [--headless] [--scene NAME] [--frames N] [--fixed-dt SECONDS] [--seed N] "
           "[--data-dir DIR] [--content DIR] [--verbose] [--console] [--script FILE] [--screenshot FILE] [--touch] [--size WxH] [--quality LEVEL] [--ads-server URL] "
           "[--record FILE] [--replay FILE] [--bot ROUTE]";
}

// Succeeds only when the entire text is one number that fits T: "12" passes, while "", "12x", "
// 12" and "+12" fail. A minus sign is read only for signed types, so a seed cannot be negative.
template <class T>
static bool Whole(const std::string& s, T& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// The options that take a number or an address; false with the reason when the value is bad.
static bool ReadValueOption(const std::string& o, const std::string* v, AppArgs& a, std::string& error);

std::optional<AppArgs> ParseArgs(const std::vector<std::string>& argv, std::string& error) {
    AppArgs a;
    for (size_t k = 1; k < argv.size(); ++k) {
        const std::string& o = argv[k];
        // Steps k onto the value so that the loop does not read it as an option; o still refers to
        // the option's own text, which the messages need. The value is taken as it stands, even
        // one that begins with dashes.
        auto value = [&]() -> const std::string* {
            if (k + 1 >= argv.size()) {
                error = o + " needs a value";
                return nullptr;
            }
            return &argv[++k];
        };
        if (o == "--headless") a.headless = true;
        else if (o == "--console") a.console = true;
        else if (o == "--touch") a.touch = true;
        else if (o == "--verbose") a.verbose = true;
        else if (o == "--frames" || o == "--seed" || o == "--fixed-dt" || o == "--quality" || o == "--ads-server" || o == "--size") {
            if (!ReadValueOption(o, value(), a, error)) return std::nullopt;
        } else if (o == "--content") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = o + " needs a value";
                return std::nullopt;
            }
            a.contentDir = *v;
        } else if (o == "--record" || o == "--replay") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = o + " needs a value";
                return std::nullopt;
            }
            (o == "--record" ? a.record : a.replay) = *v;
        } else if (o == "--bot") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = o + " needs a route";
                return std::nullopt;
            }
            a.bot = *v;
        } else if (o == "--scene" || o == "--data-dir" || o == "--script" || o == "--screenshot") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = o + " needs a value";
                return std::nullopt;
            }
            (o == "--scene" ? a.scene : o == "--data-dir" ? a.dataDir : o == "--script" ? a.script : a.screenshot) = *v;
        } else {
            error = "unknown argument " + o;
            return std::nullopt;
        }
    }
    // The first clash in the order below is the one named. A seed of 0 and --frames 0 clash too,
    // since the seed is an optional and frames starts at -1.
    if (!a.replay.empty()) {
        // The recording says how the run started; anything else would make it another run.
        const char* clash = !a.record.empty() ? "--record" : !a.scene.empty() ? "--scene" : a.seed ? "--seed"
                          : a.fixedDt > 0 ? "--fixed-dt" : !a.script.empty() ? "--script" : a.console ? "--console"
                          : !a.screenshot.empty() ? "--screenshot" : a.touch ? "--touch" : a.quality >= 0 ? "--quality"
                          : a.frames >= 0 ? "--frames" : nullptr;
        if (clash) {
            error = std::string("--replay takes the run's start from the recording: leave out ") + clash;
            return std::nullopt;
        }
    }
    return a;
}

static bool ReadValueOption(const std::string& o, const std::string* v, AppArgs& a, std::string& error) {
    // For a null value the caller's lambda has already set error, so it is left as it is.
    if (!v) return false;
    if (o == "--frames") {
        // Zero frames is accepted; negatives are refused because -1 in AppArgs means that no count
        // was given.
        if (!Whole(*v, a.frames) || a.frames < 0) {
            error = "--frames takes a whole number of frames, not " + *v;
            return false;
        }
    } else if (o == "--seed") {
        unsigned long long s;
        if (!Whole(*v, s)) {
            error = "--seed takes a whole number, not " + *v;
            return false;
        }
        a.seed = s;
    } else if (o == "--fixed-dt") {
        char* end = nullptr;
        double d = std::strtod(v->c_str(), &end);
        // An empty text gets past the end test but yields 0, which !(d > 0) refuses; written that
        // way round, the test refuses NaN as well.
        if (end != v->c_str() + v->size() || !(d > 0) || d > 1 || !std::isfinite(d)) {
            error = "--fixed-dt takes seconds between 0 and 1, not " + *v;
            return false;
        }
        a.fixedDt = float(d);
    } else if (o == "--quality") {
        if (!Whole(*v, a.quality) || a.quality < 0 || a.quality > 15) {
            error = "--quality takes a quality level number, not " + *v;
            return false;
        }
    } else if (o == "--ads-server") {
        if (!WebRequest::IsWebAddress(*v)) {
            error = "--ads-server takes an http or https address, not " + *v;
            return false;
        }
        a.adsServer = *v;
    } else if (o == "--size") {
        size_t x = v->find('x');
        // For "1280x720" the split at x = 4 gives 1280 and 720. A second x, as in "1280x720x2",
        // leaves "720x2" for the height, which Whole refuses.
        if (x == std::string::npos || !Whole(v->substr(0, x), a.width) || !Whole(v->substr(x + 1), a.height) ||
            a.width < 64 || a.height < 64 || a.width > 8192 || a.height > 8192) {
            error = "--size takes WIDTHxHEIGHT, not " + *v;
            return false;
        }
    }
    return true;
}

}  // namespace eng
