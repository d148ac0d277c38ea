#include "engine/input/Bindings.h"

#include <yaml-cpp/yaml.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Files.h"

namespace eng {
namespace {

// Kept in step with content/input/bindings.yaml (a test compares the two).
const char* kBuiltin = R"(
buttons:
  Interact:         {keys: [e], gamepad: [X]}
  View:             {keys: [f], gamepad: [Y]}
  Inventary:        {keys: [tab], gamepad: [Back]}
  PauseMenu:        {keys: [escape], gamepad: [Start]}
  WeaponShoot:      {mouse: [0], gamepadAxes: [RightTrigger]}
  WeaponAim:        {mouse: [1], gamepadAxes: [LeftTrigger]}
  WeaponReload:     {keys: [r], gamepad: [RightShoulder]}
  WeaponAttachment: {keys: [t], gamepad: [DpadLeft]}
  DrawSlot1:        {keys: ["1"], gamepad: [DpadUp]}
  DrawSlot2:        {keys: ["2"], gamepad: [DpadRight]}
  DrawSlot3:        {keys: ["3"], gamepad: [DpadDown]}
  Flashlight:       {keys: [l], gamepad: [LeftShoulder]}
  Run:              {keys: [left shift], gamepad: [LeftStick]}
  Crouch:           {keys: [c], gamepad: [B]}
  Jump:             {keys: [space], gamepad: [A]}
  Submit:           {keys: [return, enter], gamepad: [A]}
  Cancel:           {keys: [escape], gamepad: [B]}
axes:
  Horizontal:
    - {keys: {positive: [d, right], negative: [a, left]}, sensitivity: 3, gravity: 3, snap: true}
    - {gamepad: LeftX, dead: 0.19}
  Vertical:
    - {keys: {positive: [w, up], negative: [s, down]}, sensitivity: 3, gravity: 3, snap: true}
    - {gamepad: LeftY, dead: 0.19}
  Mouse X:
    - {mouse: x, sensitivity: 0.1}
    - {gamepad: RightX, dead: 0.19}
  Mouse Y:
    - {mouse: y, sensitivity: 0.1}
    - {gamepad: RightY, dead: 0.19}
  Mouse ScrollWheel:
    - {wheel: y, sensitivity: 0.1}
  RightTrigger:
    - {gamepad: RightTrigger}
  LeftTrigger:
    - {gamepad: LeftTrigger}
touch:
  joystick: {x: Horizontal, y: Vertical}
  lookPad: {x: Mouse X, y: Mouse Y}
)";

struct ParseError {
    std::string message;
};

struct Parser {
    std::string file;

    int Line(const YAML::Node& n) const { return n.Mark().line >= 0 ? n.Mark().line + 1 : 0; }
    [[noreturn]] void Fail(const YAML::Node& n, const std::string& msg) const {
        throw ParseError{fmt::format("{}:{}: {}", file, Line(n), msg)};
    }

    std::string Scalar(const YAML::Node& n, const char* what) const {
        if (!n.IsScalar()) Fail(n, fmt::format("expected {}", what));
        return n.Scalar();
    }

    float Number(const YAML::Node& n) const {
        std::string s = Scalar(n, "a number");
        char* end = nullptr;
        double d = std::strtod(s.c_str(), &end);
        if (s.empty() || end != s.c_str() + s.size() || !(std::fabs(d) <= std::numeric_limits<float>::max())) Fail(n, fmt::format("expected a number, got \"{}\"", s));
        return float(d);
    }

    bool Bool(const YAML::Node& n) const {
        std::string s = Scalar(n, "true or false");
        if (s == "true") return true;
        if (s == "false") return false;
        Fail(n, fmt::format("expected true or false, got \"{}\"", s));
    }

    std::vector<YAML::Node> List(const YAML::Node& n, const char* what) const {
        if (!n.IsSequence()) Fail(n, fmt::format("{} must be a list", what));
        std::vector<YAML::Node> out;
        for (auto e : n) out.push_back(e);
        return out;
    }

    KeyCode Key(const YAML::Node& n) const {
        std::string s = Scalar(n, "a key name");
        KeyCode k;
        if (!KeyFromName(s, k) || k == KeyCode::None) Fail(n, fmt::format("unknown key \"{}\"", s));
        return k;
    }

    std::vector<KeyCode> Keys(const YAML::Node& n) const {
        std::vector<KeyCode> out;
        for (auto& e : List(n, "keys")) out.push_back(Key(e));
        return out;
    }

    GamepadButton PadButton(const YAML::Node& n) const {
        std::string s = Scalar(n, "a gamepad button");
        GamepadButton b;
        if (!GamepadButtonFromName(s, b)) Fail(n, fmt::format("unknown gamepad button \"{}\"", s));
        return b;
    }

    GamepadAxis PadAxis(const YAML::Node& n) const {
        std::string s = Scalar(n, "a gamepad axis");
        GamepadAxis a;
        if (!GamepadAxisFromName(s, a)) Fail(n, fmt::format("unknown gamepad axis \"{}\"", s));
        return a;
    }

    int Component(const YAML::Node& n) const {
        std::string s = Scalar(n, "x or y");
        if (s == "x") return 0;
        if (s == "y") return 1;
        Fail(n, fmt::format("expected x or y, got \"{}\"", s));
    }

    ButtonBinding Button(const std::string& name, const YAML::Node& n) const {
        ButtonBinding b;
        b.name = name;
        if (n.IsNull()) return b;
        if (!n.IsMap()) Fail(n, fmt::format("button {} must be a map of keys, mouse, gamepad, gamepadAxes", name));
        for (auto kv : n) {
            std::string k = Scalar(kv.first, "an option name");
            if (k == "keys") {
                auto keys = Keys(kv.second);
                b.keys.insert(b.keys.end(), keys.begin(), keys.end());
            } else if (k == "mouse") {
                for (auto& e : List(kv.second, "mouse")) {
                    float f = Number(e);
                    if (f < 0 || f >= kMouseButtons || f != std::floor(f)) Fail(e, fmt::format("mouse buttons are 0 to {}", kMouseButtons - 1));
                    b.keys.push_back(MouseKey(int(f)));
                }
            } else if (k == "gamepad") {
                for (auto& e : List(kv.second, "gamepad")) b.pad.push_back(PadButton(e));
            } else if (k == "gamepadAxes") {
                for (auto& e : List(kv.second, "gamepadAxes")) b.padAxes.push_back(PadAxis(e));
            } else {
                Fail(kv.first, fmt::format("button {} has no option \"{}\"", name, k));
            }
        }
        return b;
    }

    AxisSource Source(const std::string& axis, const YAML::Node& n) const {
        if (!n.IsMap()) Fail(n, fmt::format("a source of axis {} must be a map", axis));
        AxisSource s;
        int kinds = 0;
        bool sensitivitySet = false;
        for (auto kv : n) {
            std::string k = Scalar(kv.first, "an option name");
            if (k == "keys") {
                ++kinds;
                s.type = AxisSource::Type::Keys;
                if (!kv.second.IsMap()) Fail(kv.second, "keys is {positive: [...], negative: [...]}");
                for (auto pn : kv.second) {
                    std::string side = Scalar(pn.first, "positive or negative");
                    if (side == "positive") s.positive = Keys(pn.second);
                    else if (side == "negative") s.negative = Keys(pn.second);
                    else Fail(pn.first, fmt::format("keys has no side \"{}\"", side));
                }
            } else if (k == "mouse") {
                ++kinds;
                s.type = AxisSource::Type::Mouse;
                s.component = Component(kv.second);
            } else if (k == "wheel") {
                ++kinds;
                s.type = AxisSource::Type::Wheel;
                s.component = Component(kv.second);
            } else if (k == "gamepad") {
                ++kinds;
                s.type = AxisSource::Type::Gamepad;
                s.padAxis = PadAxis(kv.second);
            } else if (k == "sensitivity") {
                s.sensitivity = Number(kv.second);
                sensitivitySet = true;
            } else if (k == "gravity") {
                s.gravity = Number(kv.second);
            } else if (k == "dead") {
                s.dead = Number(kv.second);
                if (s.dead < 0 || s.dead >= 1) Fail(kv.second, "dead is 0 to below 1");
            } else if (k == "snap") {
                s.snap = Bool(kv.second);
            } else if (k == "invert") {
                s.invert = Bool(kv.second);
            } else {
                Fail(kv.first, fmt::format("a source of axis {} has no option \"{}\"", axis, k));
            }
        }
        if (kinds != 1) Fail(n, fmt::format("a source of axis {} names exactly one of keys, mouse, wheel, gamepad", axis));
        if (s.type == AxisSource::Type::Keys && !sensitivitySet) s.sensitivity = 3;
        return s;
    }

    void Touch(const YAML::Node& n, InputBindings& out) const {
        if (!n.IsMap()) Fail(n, "touch must be a map with joystick and lookPad");
        for (auto kv : n) {
            std::string k = Scalar(kv.first, "joystick or lookPad");
            std::string *x, *y;
            if (k == "joystick") {
                x = &out.touch.joystickX;
                y = &out.touch.joystickY;
            } else if (k == "lookPad") {
                x = &out.touch.lookX;
                y = &out.touch.lookY;
            } else {
                Fail(kv.first, fmt::format("touch has no control \"{}\"", k));
            }
            if (!kv.second.IsMap()) Fail(kv.second, fmt::format("{} is {{x: AXIS, y: AXIS}}", k));
            for (auto xy : kv.second) {
                std::string c = Scalar(xy.first, "x or y");
                std::string axis = Scalar(xy.second, "an axis name");
                if (!out.FindAxis(axis)) Fail(xy.second, fmt::format("no axis named \"{}\"", axis));
                if (c == "x") *x = axis;
                else if (c == "y") *y = axis;
                else Fail(xy.first, fmt::format("{} has no component \"{}\"", k, c));
            }
        }
    }

    void Document(const YAML::Node& root, InputBindings& out) const {
        if (!root.IsMap()) Fail(root, "the bindings file is a map with buttons, axes and touch");
        YAML::Node touch;
        for (auto kv : root) {
            std::string k = Scalar(kv.first, "a section name");
            if (k == "buttons") {
                if (!kv.second.IsMap()) Fail(kv.second, "buttons must be a map of name: sources");
                for (auto b : kv.second) {
                    std::string name = Scalar(b.first, "a button name");
                    if (name.empty()) Fail(b.first, "a button needs a name");
                    if (out.FindButton(name)) Fail(b.first, fmt::format("button {} is bound twice", name));
                    out.buttons.push_back(Button(name, b.second));
                }
            } else if (k == "axes") {
                if (!kv.second.IsMap()) Fail(kv.second, "axes must be a map of name: [sources]");
                for (auto a : kv.second) {
                    std::string name = Scalar(a.first, "an axis name");
                    if (name.empty()) Fail(a.first, "an axis needs a name");
                    if (out.FindAxis(name)) Fail(a.first, fmt::format("axis {} is bound twice", name));
                    AxisBinding ax;
                    ax.name = name;
                    if (!a.second.IsNull())
                        for (auto& s : List(a.second, fmt::format("axis {}", name).c_str())) ax.sources.push_back(Source(name, s));
                    out.axes.push_back(std::move(ax));
                }
            } else if (k == "touch") {
                touch = kv.second;
            } else {
                Fail(kv.first, fmt::format("unknown section \"{}\"", k));
            }
        }
        if (touch) Touch(touch, out);   // after the axes, which it names
    }
};

}  // namespace

const ButtonBinding* InputBindings::FindButton(std::string_view name) const {
    for (auto& b : buttons)
        if (b.name == name) return &b;
    return nullptr;
}

const AxisBinding* InputBindings::FindAxis(std::string_view name) const {
    for (auto& a : axes)
        if (a.name == name) return &a;
    return nullptr;
}

bool InputBindings::Parse(const std::string& text, const std::string& file, InputBindings& out, std::string& error) {
    Parser p{file};
    InputBindings result;
    result.touch = {"", "", "", ""};
    try {
        YAML::Node root = YAML::Load(text);
        p.Document(root, result);
    } catch (const ParseError& e) {
        error = e.message;
        return false;
    } catch (const YAML::Exception& e) {
        error = fmt::format("{}:{}: {}", file, e.mark.line >= 0 ? e.mark.line + 1 : 0, e.msg);
        return false;
    } catch (const std::exception& e) {
        error = fmt::format("{}: {}", file, e.what());
        return false;
    }
    // Without a touch section the controls feed the usual axes when they exist.
    TouchBinding defaults;
    auto orDefault = [&](std::string& v, const std::string& d) {
        if (v.empty() && result.FindAxis(d)) v = d;
    };
    orDefault(result.touch.joystickX, defaults.joystickX);
    orDefault(result.touch.joystickY, defaults.joystickY);
    orDefault(result.touch.lookX, defaults.lookX);
    orDefault(result.touch.lookY, defaults.lookY);
    out = std::move(result);
    return true;
}

bool InputBindings::LoadDefault(InputBindings& out, std::string& error) {
    std::string path = Files::ContentDir() + "/input/bindings.yaml";
    auto text = Files::ReadText(path, 1u << 20);
    if (!text) {
        error = fmt::format("{}: cannot be read", path);
        return false;
    }
    return Parse(*text, path, out, error);
}

const InputBindings& InputBindings::Builtin() {
    static const InputBindings b = [] {
        InputBindings r;
        std::string error;
        Parse(kBuiltin, "builtin bindings", r, error);
        return r;
    }();
    return b;
}

}  // namespace eng
