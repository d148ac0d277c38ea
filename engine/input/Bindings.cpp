#include "engine/input/Bindings.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include <fmt/format.h>

#include "engine/core/ContentReader.h"
#include "engine/core/Files.h"

namespace eng {
namespace {

struct Parser {
    ContentReader r;

    std::vector<YAML::Node> List(const YAML::Node& n, const char* what) const {
        r.ExpectList(n, what);
        std::vector<YAML::Node> out;
        for (auto e : n) out.push_back(e);
        return out;
    }

    KeyCode Key(const YAML::Node& n) const {
        std::string s = r.Text(n, "a key name");
        KeyCode k;
        if (!KeyFromName(s, k) || k == KeyCode::None) r.Fail(n, fmt::format("unknown key \"{}\"", s));
        return k;
    }

    std::vector<KeyCode> Keys(const YAML::Node& n) const {
        std::vector<KeyCode> out;
        for (auto& e : List(n, "keys")) out.push_back(Key(e));
        return out;
    }

    GamepadButton PadButton(const YAML::Node& n) const {
        std::string s = r.Text(n, "a gamepad button");
        GamepadButton b;
        if (!GamepadButtonFromName(s, b)) r.Fail(n, fmt::format("unknown gamepad button \"{}\"", s));
        return b;
    }

    GamepadAxis PadAxis(const YAML::Node& n) const {
        std::string s = r.Text(n, "a gamepad axis");
        GamepadAxis a;
        if (!GamepadAxisFromName(s, a)) r.Fail(n, fmt::format("unknown gamepad axis \"{}\"", s));
        return a;
    }

    int Component(const YAML::Node& n) const {
        std::string s = r.Text(n, "x or y");
        if (s == "x") return 0;
        if (s == "y") return 1;
        r.Fail(n, fmt::format("expected x or y, got \"{}\"", s));
    }

    ButtonBinding Button(const std::string& name, const YAML::Node& n) const {
        ButtonBinding b;
        b.name = name;
        if (n.IsNull()) return b;
        if (!n.IsMap()) r.Fail(n, fmt::format("button {} must be a map of keys, mouse, gamepad, gamepadAxes", name));
        for (auto kv : n) {
            std::string k = r.Text(kv.first, "an option name");
            if (k == "keys") {
                auto keys = Keys(kv.second);
                b.keys.insert(b.keys.end(), keys.begin(), keys.end());
            } else if (k == "mouse") {
                for (auto& e : List(kv.second, "mouse")) {
                    float f = r.Float(e);
                    if (f < 0 || f >= kMouseButtons || f != std::floor(f)) r.Fail(e, fmt::format("mouse buttons are 0 to {}", kMouseButtons - 1));
                    b.keys.push_back(MouseKey(int(f)));
                }
            } else if (k == "gamepad") {
                for (auto& e : List(kv.second, "gamepad")) b.pad.push_back(PadButton(e));
            } else if (k == "gamepadAxes") {
                for (auto& e : List(kv.second, "gamepadAxes")) b.padAxes.push_back(PadAxis(e));
            } else {
                r.Fail(kv.first, fmt::format("button {} has no option \"{}\"", name, k));
            }
        }
        return b;
    }

    AxisSource Source(const std::string& axis, const YAML::Node& n) const {
        if (!n.IsMap()) r.Fail(n, fmt::format("a source of axis {} must be a map", axis));
        AxisSource s;
        int kinds = 0;
        bool sensitivitySet = false;
        for (auto kv : n) {
            std::string k = r.Text(kv.first, "an option name");
            if (k == "keys") {
                ++kinds;
                s.type = AxisSource::Type::Keys;
                if (!kv.second.IsMap()) r.Fail(kv.second, "keys is {positive: [...], negative: [...]}");
                for (auto pn : kv.second) {
                    std::string side = r.Text(pn.first, "positive or negative");
                    if (side == "positive") s.positive = Keys(pn.second);
                    else if (side == "negative") s.negative = Keys(pn.second);
                    else r.Fail(pn.first, fmt::format("keys has no side \"{}\"", side));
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
                s.sensitivity = r.Float(kv.second);
                sensitivitySet = true;
            } else if (k == "gravity") {
                s.gravity = r.Float(kv.second);
            } else if (k == "dead") {
                s.dead = r.Float(kv.second);
                if (s.dead < 0 || s.dead >= 1) r.Fail(kv.second, "dead is 0 to below 1");
            } else if (k == "snap") {
                s.snap = r.Bool(kv.second);
            } else if (k == "invert") {
                s.invert = r.Bool(kv.second);
            } else {
                r.Fail(kv.first, fmt::format("a source of axis {} has no option \"{}\"", axis, k));
            }
        }
        if (kinds != 1) r.Fail(n, fmt::format("a source of axis {} names exactly one of keys, mouse, wheel, gamepad", axis));
        if (s.type == AxisSource::Type::Keys && !sensitivitySet) s.sensitivity = 3;
        return s;
    }

    void Touch(const YAML::Node& n, InputBindings& out) const {
        if (!n.IsMap()) r.Fail(n, "touch must be a map with joystick and lookPad");
        for (auto kv : n) {
            std::string k = r.Text(kv.first, "joystick or lookPad");
            std::string *x, *y;
            if (k == "joystick") {
                x = &out.touch.joystickX;
                y = &out.touch.joystickY;
            } else if (k == "lookPad") {
                x = &out.touch.lookX;
                y = &out.touch.lookY;
            } else {
                r.Fail(kv.first, fmt::format("touch has no control \"{}\"", k));
            }
            if (!kv.second.IsMap()) r.Fail(kv.second, fmt::format("{} is {{x: AXIS, y: AXIS}}", k));
            for (auto xy : kv.second) {
                std::string c = r.Text(xy.first, "x or y");
                std::string axis = r.Text(xy.second, "an axis name");
                if (!out.FindAxis(axis)) r.Fail(xy.second, fmt::format("no axis named \"{}\"", axis));
                if (c == "x") *x = axis;
                else if (c == "y") *y = axis;
                else r.Fail(xy.first, fmt::format("{} has no component \"{}\"", k, c));
            }
        }
    }

    void Document(const YAML::Node& root, InputBindings& out) const {
        if (!root.IsMap()) r.Fail(root, "the bindings file is a map with buttons, axes and touch");
        YAML::Node touch;
        for (auto kv : root) {
            std::string k = r.Text(kv.first, "a section name");
            if (k == "buttons") {
                if (!kv.second.IsMap()) r.Fail(kv.second, "buttons must be a map of name: sources");
                for (auto b : kv.second) {
                    std::string name = r.Text(b.first, "a button name");
                    if (name.empty()) r.Fail(b.first, "a button needs a name");
                    if (out.FindButton(name)) r.Fail(b.first, fmt::format("button {} is bound twice", name));
                    out.buttons.push_back(Button(name, b.second));
                }
            } else if (k == "axes") {
                if (!kv.second.IsMap()) r.Fail(kv.second, "axes must be a map of name: [sources]");
                for (auto a : kv.second) {
                    std::string name = r.Text(a.first, "an axis name");
                    if (name.empty()) r.Fail(a.first, "an axis needs a name");
                    if (out.FindAxis(name)) r.Fail(a.first, fmt::format("axis {} is bound twice", name));
                    AxisBinding ax;
                    ax.name = name;
                    if (!a.second.IsNull())
                        for (auto& s : List(a.second, fmt::format("axis {}", name).c_str())) ax.sources.push_back(Source(name, s));
                    out.axes.push_back(std::move(ax));
                }
            } else if (k == "touch") {
                touch = kv.second;
            } else {
                r.Fail(kv.first, fmt::format("unknown section \"{}\"", k));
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
    Parser p{ContentReader(file, ContentBudget{.maxBytes = 1u << 20})};
    InputBindings result;
    result.touch = {"", "", "", ""};
    if (!p.r.Run(error, [&] { p.Document(p.r.Parse(text), result); })) return false;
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
    std::string path;
    auto text = ContentReader::ReadContent("input", "bindings", ".yaml", "Input bindings", path, error, 1u << 20);
    return text && Parse(*text, path, out, error);
}

const InputBindings& InputBindings::Builtin() {
    // Only enough to leave the game: the shipped file is the one place the layout lives. The
    // console key is the window's own and needs no binding.
    static const InputBindings b = [] {
        InputBindings r;
        r.buttons.push_back({"PauseMenu", {KeyCode::Escape}, {}, {}});
        r.buttons.push_back({"Cancel", {KeyCode::Escape}, {}, {}});
        return r;
    }();
    return b;
}

}  // namespace eng
