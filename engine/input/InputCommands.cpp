// Console commands that drive input: press, release, tap, key, axis, pointer, mouse, wheel, type.
#include <cmath>
#include <cstdlib>

#include "engine/console/Console.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace eng {
namespace {

// Strips one outer pair of quotes, so "Mouse X" in quotes becomes the bare name. The size test
// keeps a lone quote, which is both front and back, as it is.
std::string Unquote(const std::string& s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

// The bounds include the command word in a[0], so 2, 2 means exactly one argument. Run it before
// reading a[1] or beyond.
bool Count(const Console::Args& a, size_t lo, size_t hi, const char* usage, std::string& error) {
    if (a.size() < lo || a.size() > hi) {
        error = std::string("usage: ") + usage;
        return false;
    }
    return true;
}

// Accepts the text only when all of it is a finite number; out is left alone on failure.
bool Number(const std::string& s, float& out, std::string& error) {
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    // strtod stops at the first character it can't use, so "1.5x" leaves end short of the
    // terminator and is refused. Empty text needs its own test because there end already equals
    // the terminator. isfinite turns away "inf" and "nan", which strtod accepts.
    if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(d)) {
        error = "bad number " + s;
        return false;
    }
    out = float(d);
    return true;
}

// Matches the exact lower-case words. On failure down is not written, and callers pass it
// uninitialised, so they must return at once.
bool DownUp(const std::string& s, bool& down, std::string& error) {
    if (s == "down") down = true;
    else if (s == "up") down = false;
    else {
        error = "expected down or up, got " + s;
        return false;
    }
    return true;
}

// Shared body of press, release and tap: fn selects the ScriptedInput method, and its false result
// is reported as an unknown button name.
bool ButtonCommand(const Console::Args& a, std::string& error, bool (ScriptedInput::*fn)(std::string_view), const char* usage) {
    if (!Count(a, 2, 2, usage, error)) return false;
    std::string name = Unquote(a[1]);
    if (!(Input::Script().*fn)(name)) {
        error = "no input button named " + name;
        return false;
    }
    return true;
}

// Initialising this constant runs the lambda, which registers the commands during static
// initialisation; the value itself carries no information. Console::RegisterCommand therefore has
// to work that early.
const bool registered = [] {
    Console::RegisterCommand(
        "press", [](Console&, const Console::Args& a, std::string& e) { return ButtonCommand(a, e, &ScriptedInput::Press, "press BUTTON"); },
        "press BUTTON: hold a virtual button from the next frame on");
    Console::RegisterCommand(
        "release", [](Console&, const Console::Args& a, std::string& e) { return ButtonCommand(a, e, &ScriptedInput::Release, "release BUTTON"); },
        "release BUTTON");
    Console::RegisterCommand(
        "tap", [](Console&, const Console::Args& a, std::string& e) { return ButtonCommand(a, e, &ScriptedInput::Tap, "tap BUTTON"); },
        "tap BUTTON: hold a virtual button for exactly the next frame");
    Console::RegisterCommand(
        "key",
        [](Console&, const Console::Args& a, std::string& error) {
            if (!Count(a, 3, 3, "key NAME down|up", error)) return false;
            bool down;
            if (!DownUp(a[2], down, error)) return false;
            KeyCode k;
            std::string name = Unquote(a[1]);
            // KeyFromName must come first, since k has no value until it succeeds.
            if (!KeyFromName(name, k) || k == KeyCode::None) {
                error = "no key named " + name;
                return false;
            }
            Input::Script().Key(k, down);
            return true;
        },
        "key NAME down|up: a raw key (e, escape, left shift, 1, mouse 0)");
    Console::RegisterCommand(
        "axis",
        [](Console&, const Console::Args& a, std::string& error) {
            if (!Count(a, 3, 3, "axis NAME VALUE", error)) return false;
            float v;
            // The value is checked before the name, so a bad number is reported first and no axis
            // is touched.
            if (!Number(a[2], v, error)) return false;
            std::string name = Unquote(a[1]);
            if (!Input::Script().SetAxis(name, v)) {
                error = "no input axis named " + name;
                return false;
            }
            return true;
        },
        "axis NAME VALUE: hold an axis at a value (0 hands it back)");
    Console::RegisterCommand(
        "pointer",
        [](Console&, const Console::Args& a, std::string& error) {
            float x, y;
            // The order matters: Count proves that a[1] and a[2] exist, and both numbers must
            // parse before the pointer moves.
            if (!Count(a, 3, 3, "pointer X Y", error) || !Number(a[1], x, error) || !Number(a[2], y, error)) return false;
            Input::Script().Pointer(Vec2(x, y));
            return true;
        },
        "pointer X Y: move the pointer (pixels from the bottom left)");
    Console::RegisterCommand(
        "mouse",
        [](Console&, const Console::Args& a, std::string& error) {
            float b;
            bool down;
            if (!Count(a, 3, 3, "mouse BUTTON down|up", error) || !Number(a[1], b, error) || !DownUp(a[2], down, error)) return false;
            // The button is parsed as a float so that a fraction can be noticed: 1.5 differs from
            // its floor, 1, and is refused instead of being cut to 1 by the cast below.
            if (b < 0 || b >= kMouseButtons || b != std::floor(b)) {
                error = "mouse buttons are 0 to 6";
                return false;
            }
            Input::Script().MouseButton(int(b), down);
            return true;
        },
        "mouse BUTTON down|up");
    Console::RegisterCommand(
        "wheel",
        [](Console&, const Console::Args& a, std::string& error) {
            float d;
            // Negative and fractional deltas pass; only text that is not a finite number is
            // refused.
            if (!Count(a, 2, 2, "wheel DELTA", error) || !Number(a[1], d, error)) return false;
            Input::Script().Wheel(d);
            return true;
        },
        "wheel DELTA");
    Console::RegisterCommand(
        "type",
        [](Console&, const Console::Args& a, std::string& error) {
            if (!Count(a, 2, 2, "type TEXT", error)) return false;
            // The text has to arrive as a single argument. Only the outer quotes are dropped; any
            // inside are typed.
            Input::Script().Type(Unquote(a[1]));
            return true;
        },
        "type TEXT: text typed into the focused field");
    return true;
}();

}  // namespace
}  // namespace eng
