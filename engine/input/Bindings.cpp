/*
 * Reads, merges, writes and changes the input layout. Text goes through Parse, which runs a Parser
 * inside the ContentReader and hands over a result once the whole document has been accepted; the
 * shipped file and the player's file both take this path, and Serialize writes the same format
 * back. Rebind edits a layout in memory and does not save it, so the caller follows it with
 * SaveUser. In a slot's list of controls the first one is what gets shown and replaced, which is
 * why reading and writing take care of the order.
 */
#include "engine/input/Bindings.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <cstdlib>
#include <limits>

#include <fmt/format.h>

#include "engine/core/ContentReader.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

struct Parser {
    ContentReader r;

    // `what` names the expected thing in the error message. The nodes are handles into the parsed
    // tree, so copying them does not copy their contents.
    std::vector<YAML::Node> List(const YAML::Node& n, const char* what) const {
        r.ExpectList(n, what);
        std::vector<YAML::Node> out;
        for (auto e : n) out.push_back(e);
        return out;
    }

    KeyCode Key(const YAML::Node& n) const {
        std::string s = r.Text(n, "a key name");
        KeyCode k;
        // The name of KeyCode::None is refused as well: a binding without keys is written as an
        // empty list or left out, not as a key that means nothing.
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
        // A name with nothing after it, or with ~, is a button that exists but has no controls.
        // Serialize writes a cleared button this way.
        if (n.IsNull()) return b;
        if (!n.IsMap()) r.Fail(n, fmt::format("button {} must be a map of keys, mouse, gamepad, gamepadAxes", name));
        for (auto kv : n) {
            std::string k = r.Text(kv.first, "an option name");
            if (k == "keys") {
                auto keys = Keys(kv.second);
                // Keys and mouse buttons share one list and are appended in the order the options
                // stand in the file. With mouse before keys, a mouse button becomes the first
                // control, the one that rebinding replaces.
                b.keys.insert(b.keys.end(), keys.begin(), keys.end());
            } else if (k == "mouse") {
                for (auto& e : List(kv.second, "mouse")) {
                    // Read as a float so that 1.5 is refused rather than cut to 1. Not-a-number is
                    // refused as well, since it is unequal to its own floor.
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
        // Counts the options that choose a type, because a later one would silently overwrite the
        // type of an earlier one.
        int kinds = 0;
        // Options may come in any order, so the default sensitivity can be settled only after the
        // loop, when the type is known and it is clear whether the file gave a value.
        bool sensitivitySet = false;
        for (auto kv : n) {
            std::string k = r.Text(kv.first, "an option name");
            if (k == "keys") {
                ++kinds;
                s.type = AxisSource::Type::Keys;
                if (!kv.second.IsMap()) r.Fail(kv.second, "keys is {positive: [...], negative: [...]}");
                // A side that is not named keeps an empty list, so an axis may have keys in one
                // direction only.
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
        // {mouse: x, wheel: y} counts two and {sensitivity: 2} counts none; both are refused.
        if (kinds != 1) r.Fail(n, fmt::format("a source of axis {} names exactly one of keys, mouse, wheel, gamepad", axis));
        // Key sources get 3 when the file is silent; the other types keep the initial value of
        // AxisSource.
        if (s.type == AxisSource::Type::Keys && !sensitivitySet) s.sensitivity = 3;
        return s;
    }

    void Touch(const YAML::Node& n, InputBindings& out) const {
        if (!n.IsMap()) r.Fail(n, "touch must be a map with joystick and lookPad");
        for (auto kv : n) {
            std::string k = r.Text(kv.first, "joystick or lookPad");
            // Point at the two strings of the chosen control, so the loop below serves both
            // controls. A component the file leaves out stays empty and is left to the fallback in
            // Parse.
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
                // The axes must already be in `out`, so a misspelt axis name is reported here, at
                // its place in the file, instead of giving a control that does nothing.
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
        bool hasTouch = false;   // a default node is a null node, which reads as true
        for (auto kv : root) {
            std::string k = r.Text(kv.first, "a section name");
            if (k == "buttons") {
                if (!kv.second.IsMap()) r.Fail(kv.second, "buttons must be a map of name: sources");
                for (auto b : kv.second) {
                    std::string name = r.Text(b.first, "a button name");
                    if (name.empty()) r.Fail(b.first, "a button needs a name");
                    // YAML maps can repeat a key in the text, so a second entry of the same name
                    // is reported instead of being merged or hidden behind the first.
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
                    // An axis without sources is still added, so touch controls can name it and
                    // drive it without a key or a stick.
                    if (!a.second.IsNull())
                        for (auto& s : List(a.second, fmt::format("axis {}", name).c_str())) ax.sources.push_back(Source(name, s));
                    out.axes.push_back(std::move(ax));
                }
            } else if (k == "touch") {
                touch = kv.second;
                hasTouch = true;
            } else {
                r.Fail(kv.first, fmt::format("unknown section \"{}\"", k));
            }
        }
        if (hasTouch) Touch(touch, out);   // after the axes, which it names
    }
};

}  // namespace

// The match is exact, including case. The pointer goes into the vector, so it is stale once
// buttons are added or removed.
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

// Fills a local result and moves it to `out` at the end, so after a failure `out` still holds what
// it had and error says why.
bool InputBindings::Parse(const std::string& text, const std::string& file, InputBindings& out, std::string& error) {
    // The budget limits the text to 1 << 20 bytes, which is 1048576; the two file readers below
    // pass the same limit.
    Parser p{ContentReader(file, ContentBudget{.maxBytes = 1u << 20})};
    InputBindings result;
    // A new TouchBinding starts with the usual axis names. They are cleared here so that an empty
    // string can mean that the file said nothing; otherwise a control could name an axis this
    // layout does not have.
    result.touch = {"", "", "", ""};
    if (!p.r.Run(error, [&] { p.Document(p.r.Parse(text), result); })) return false;
    // Without a touch section the controls feed the usual axes when they exist.
    TouchBinding defaults;
    // Fills a gap only when the axis exists. A name given by the file stays, and without the usual
    // axis the control remains unattached.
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
    // The path filled in by ReadContent is passed on so that parse errors name the file that was
    // read. The && keeps the text from being used when reading failed.
    return text && Parse(*text, path, out, error);
}

const InputBindings& InputBindings::Builtin() {
    // Only enough to leave the game: the shipped file is the one place the layout lives. The
    // console key is the window's own and needs no binding.
    static const InputBindings b = [] {
        InputBindings r;
        // Two buttons may share a key; Parse allows that too. The empty lists are the gamepad
        // buttons and gamepad axes.
        r.buttons.push_back({"PauseMenu", {KeyCode::Escape}, {}, {}});
        r.buttons.push_back({"Cancel", {KeyCode::Escape}, {}, {}});
        return r;
    }();
    return b;
}

// ---- the player's bindings ------------------------------------------------------------------

namespace {

std::string Quoted(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        // Plain char may be signed, and then the bytes of UTF-8 text would be negative and fall
        // below 0x20. As unsigned they pass through unchanged, while a newline becomes \x0a and a
        // quote gets a backslash.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') out += '\\';
        if (u < 0x20 || u == 0x7f) out += fmt::format("\\x{:02x}", u);   // as YAML reads it back
        else out += c;
    }
    return out + "\"";
}

// The default format gives the shortest digits that read back as the same float, so saving and
// loading repeatedly does not shift a sensitivity.
std::string Num(float v) { return fmt::format("{}", v); }

template <class T, class F>
std::string List(const std::vector<T>& v, F name) {
    std::string out = "[";
    for (size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + name(v[i]);
    return out + "]";
}

// The mouse buttons are kMouseButtons consecutive key codes starting at Mouse0, so the distance
// from Mouse0 is the number used in the file.
bool IsMouse(KeyCode k) { return int(k) >= int(KeyCode::Mouse0) && int(k) < int(KeyCode::Mouse0) + kMouseButtons; }

}  // namespace

// Builds the YAML by hand, in a form that Parse accepts. Button, axis and key names are quoted, so
// one that holds a colon or looks like a number is still read as text.
std::string InputBindings::Serialize() const {
    std::string out = "# The player's controls, written by the game's controls screen. The same format as the shipped\n"
                      "# content/input/bindings.yaml; delete this file to go back to the shipped controls.\n";
    out += "buttons:\n";
    for (const ButtonBinding& b : buttons) {
        std::vector<std::string> parts;
        std::vector<KeyCode> keys, mouse;
        // Splits the list by kind and keeps the order within each. [Mouse0, Space, Mouse1] is
        // written as mouse: [0, 1], then keys, and reads back as [Mouse0, Mouse1, Space]: the
        // first control stays first, though the rest may move.
        for (KeyCode k : b.keys) (IsMouse(k) ? mouse : keys).push_back(k);
        auto keyList = [&] { return "keys: " + List(keys, [](KeyCode k) { return Quoted(KeyName(k)); }); };
        auto mouseList = [&] {
            return "mouse: " + List(mouse, [](KeyCode k) { return std::to_string(int(k) - int(KeyCode::Mouse0)); });
        };
        // The first control is the one the controls screen rebinds: its kind goes first.
        const bool mouseFirst = !b.keys.empty() && IsMouse(b.keys.front());
        if (mouseFirst && !mouse.empty()) parts.push_back(mouseList());
        if (!keys.empty()) parts.push_back(keyList());
        if (!mouseFirst && !mouse.empty()) parts.push_back(mouseList());
        if (!b.pad.empty()) parts.push_back("gamepad: " + List(b.pad, [](GamepadButton g) { return std::string(GamepadButtonName(g)); }));
        if (!b.padAxes.empty()) parts.push_back("gamepadAxes: " + List(b.padAxes, [](GamepadAxis a) { return std::string(GamepadAxisName(a)); }));
        std::string body;
        for (size_t i = 0; i < parts.size(); ++i) body += (i ? ", " : "") + parts[i];
        // A button without controls is written as ~ and not skipped. If it were missing from the
        // file, LoadUserOrDefault would give it its shipped controls again and undo the player's
        // clearing.
        out += "  " + Quoted(b.name) + ": " + (parts.empty() ? std::string("~") : "{" + body + "}") + "\n";
    }
    out += "axes:\n";
    for (const AxisBinding& a : axes) {
        // Kept in the file for the same reason as an empty button: leaving it out would bring the
        // shipped sources back.
        if (a.sources.empty()) {
            out += "  " + Quoted(a.name) + ": ~\n";
            continue;
        }
        out += "  " + Quoted(a.name) + ":\n";
        for (const AxisSource& src : a.sources) {
            std::string body;
            auto names = [](const std::vector<KeyCode>& v) { return List(v, [](KeyCode k) { return Quoted(KeyName(k)); }); };
            // Writes the options that belong to the type. Sensitivity is always among them,
            // because Source would otherwise give a key source 3 in place of its real value.
            switch (src.type) {
                case AxisSource::Type::Keys:
                    body = "keys: {positive: " + names(src.positive) + ", negative: " + names(src.negative) + "}, sensitivity: " +
                           Num(src.sensitivity) + ", gravity: " + Num(src.gravity) + (src.snap ? ", snap: true" : "");
                    break;
                case AxisSource::Type::Mouse: body = std::string("mouse: ") + (src.component ? "y" : "x") + ", sensitivity: " + Num(src.sensitivity); break;
                case AxisSource::Type::Wheel: body = std::string("wheel: ") + (src.component ? "y" : "x") + ", sensitivity: " + Num(src.sensitivity); break;
                case AxisSource::Type::Gamepad:
                    body = std::string("gamepad: ") + GamepadAxisName(src.padAxis) + ", sensitivity: " + Num(src.sensitivity) +
                           ", dead: " + Num(src.dead);
                    break;
            }
            if (src.invert) body += ", invert: true";
            out += "    - {" + body + "}\n";
        }
    }
    // Returns an empty string when neither component is set and leaves out a single missing one,
    // since Touch refuses an axis name that does not exist, which would include an empty one.
    auto pair = [](const char* what, const std::string& x, const std::string& y) {
        std::string parts;
        if (!x.empty()) parts += "x: " + Quoted(x);
        if (!y.empty()) parts += (parts.empty() ? "" : ", ") + ("y: " + Quoted(y));
        return parts.empty() ? std::string() : "  " + std::string(what) + ": {" + parts + "}\n";
    };
    const std::string t = pair("joystick", touch.joystickX, touch.joystickY) + pair("lookPad", touch.lookX, touch.lookY);
    // The heading is written only with something below it: a bare "touch:" would read as a null
    // node, and Touch refuses anything but a map.
    if (!t.empty()) out += "touch:\n" + t;
    return out;
}

std::string InputBindings::UserPath() { return Files::PersistentDataDir() + "/bindings.yaml"; }

// Returns false only when the shipped layout cannot be loaded. A player's file that cannot be read
// or parsed is logged, and the call still succeeds with the shipped controls.
bool InputBindings::LoadUserOrDefault(InputBindings& out, std::string& error) {
    InputBindings shipped;
    if (!LoadDefault(shipped, error)) return false;
    // Set before the player's file is looked at, so the early returns below already leave a
    // complete layout.
    out = shipped;
    const std::string path = UserPath();
    if (!Files::Exists(path)) return true;
    // Kept apart from the caller's error, so that a bad player's file does not leave an error text
    // behind a successful return.
    std::string why;
    auto text = ContentReader::ReadPath(path, "The player's input bindings", why, 1u << 20);
    InputBindings mine;
    if (!text || !Parse(*text, path, mine, why)) {
        // Nothing of the player's is lost: the file is kept aside for a look, and the next change
        // on the controls screen writes a good one.
        const std::string aside = path + ".corrupt";
        // With an error_code the rename does not throw. If it fails, only the log line changes; if
        // it succeeds, an earlier file under the aside name is replaced.
        std::error_code ec;
        std::filesystem::rename(path, aside, ec);
        Log::Error("Input bindings: {}; the shipped bindings are used{}", why,
                   ec ? "" : fmt::format(" (the file is kept as {})", aside));
        return true;
    }
    // Taken binding by binding over the shipped ones: a binding the game has gained since the file
    // was written keeps its shipped controls, one it no longer has is left out.
    for (ButtonBinding& b : mine.buttons) {
        // An entry of the player replaces the shipped one whole, without mixing their controls, so
        // a shipped key the player removed does not come back. Moving is fine because Parse has
        // refused duplicate names and `mine` is not used for this entry again.
        auto it = std::find_if(out.buttons.begin(), out.buttons.end(), [&](const ButtonBinding& o) { return o.name == b.name; });
        if (it != out.buttons.end()) *it = std::move(b);
        else Log::Warning("Input bindings: {} names a button the game does not have ({}); left out", path, b.name);
    }
    for (AxisBinding& a : mine.axes) {
        auto it = std::find_if(out.axes.begin(), out.axes.end(), [&](const AxisBinding& o) { return o.name == a.name; });
        if (it != out.axes.end()) *it = std::move(a);
        else Log::Warning("Input bindings: {} names an axis the game does not have ({}); left out", path, a.name);
    }
    Log::Info("Input bindings: the player's from {}", path);
    return true;
}

bool InputBindings::SaveUser(std::string& error) const {
    const std::string path = UserPath();
    if (!Files::WriteAtomic(path, Serialize(), &error)) {
        // Logged here as well as returned in error, so a failed save leaves a trace even if the
        // caller shows nothing.
        Log::Error("Input bindings: cannot write {}: {}", path, error);
        return false;
    }
    return true;
}

bool InputBindings::DeleteUser(std::string& error) {
    std::error_code ec;
    // Removing a file that does not exist sets no error code, so a player without a file of their
    // own gets true.
    std::filesystem::remove(UserPath(), ec);
    if (ec) error = ec.message();
    return !ec;
}

// ---- rebinding --------------------------------------------------------------------------------

std::string Control::Name() const {
    switch (kind) {
        case Kind::Key: return KeyName(key);
        case Kind::Pad: return std::string("pad ") + GamepadButtonName(pad);
        default: return "";
    }
}

namespace {

// The list a slot's control of `kind` lives in; null when the slot has none of that kind.
std::vector<KeyCode>* KeyList(InputBindings& b, const BindingSlot& s) {
    // Side 0 is a button; on an axis, 1 is the positive and -1 the negative direction. The
    // returned pointer goes into `b`, so writing through it changes the layout, and it is good
    // until the vectors around it change.
    if (s.side == 0) {
        for (auto& btn : b.buttons)
            if (btn.name == s.name) return &btn.keys;
        return nullptr;
    }
    // The first key source stands for the axis. An axis that has just mouse, wheel or gamepad
    // sources gives null, and Rebind then changes nothing.
    for (auto& ax : b.axes)
        if (ax.name == s.name)
            for (auto& src : ax.sources)
                if (src.type == AxisSource::Type::Keys) return s.side > 0 ? &src.positive : &src.negative;
    return nullptr;
}

std::vector<GamepadButton>* PadList(InputBindings& b, const BindingSlot& s) {
    // Axes take gamepad axes, not gamepad buttons, so an axis direction has no list of this kind.
    if (s.side != 0) return nullptr;
    for (auto& btn : b.buttons)
        if (btn.name == s.name) return &btn.pad;
    return nullptr;
}

}  // namespace

Control SlotControl(const InputBindings& cb, const BindingSlot& slot, Control::Kind kind) {
    // KeyList and PadList return writable lists because Rebind needs them. Here the lists are only
    // read, so dropping const does not change the caller's layout.
    auto& b = const_cast<InputBindings&>(cb);
    // Returned as it is when the slot is missing or its list is empty; Rebind recognises that case
    // by the kind None.
    Control c;
    if (kind == Control::Kind::Key)
        if (auto* l = KeyList(b, slot); l && !l->empty()) c = {Control::Kind::Key, l->front(), GamepadButton::A};
    if (kind == Control::Kind::Pad)
        if (auto* l = PadList(b, slot); l && !l->empty()) c = {Control::Kind::Pad, KeyCode::None, l->front()};
    return c;
}

// Searches the full lists, not just the first control, so a secondary key counts as taken too.
// Buttons come before axes, and the first slot found is returned.
std::optional<BindingSlot> SlotUsing(const InputBindings& b, const Control& c, const BindingSlot& except) {
    auto has = [](const auto& v, auto x) { return std::find(v.begin(), v.end(), x) != v.end(); };
    for (const auto& btn : b.buttons) {
        BindingSlot s{btn.name, 0};
        if (s == except) continue;
        if ((c.kind == Control::Kind::Key && has(btn.keys, c.key)) || (c.kind == Control::Kind::Pad && has(btn.pad, c.pad))) return s;
    }
    // Gamepad buttons occur in button slots alone, so there is nothing to look for in the axes.
    if (c.kind != Control::Kind::Key) return std::nullopt;
    for (const auto& ax : b.axes)
        for (const auto& src : ax.sources) {
            if (src.type != AxisSource::Type::Keys) continue;
            // The two directions of an axis are separate slots: binding the negative side to a key
            // the positive side uses is reported as a conflict.
            if (BindingSlot s{ax.name, 1}; !(s == except) && has(src.positive, c.key)) return s;
            if (BindingSlot s{ax.name, -1}; !(s == except) && has(src.negative, c.key)) return s;
        }
    return std::nullopt;
}

// Puts `c` in the first place of the slot. The checks come before the first change to `b`, so the
// early returns leave the layout as it was. If another slot holds the control, `swap` decides
// between refusing and trading places.
Rebinding Rebind(InputBindings& b, const BindingSlot& slot, const Control& c, bool swap) {
    Rebinding r;
    if (c.kind == Control::Kind::None || (c.kind == Control::Kind::Key && c.key == KeyCode::None)) return r;
    const bool key = c.kind == Control::Kind::Key;
    // The slot must have a list of the control's kind. This check is also what allows KeyList and
    // PadList to be dereferenced for this slot further down.
    if (key ? !KeyList(b, slot) : !PadList(b, slot)) return r;
    r.previous = SlotControl(b, slot, c.kind);
    if (r.previous == c) {
        r.result = Rebinding::Result::Unchanged;
        return r;
    }
    auto replace = [&](auto& list, auto from, auto to, bool hasTo) {
        auto it = std::find(list.begin(), list.end(), from);
        if (it == list.end()) return;
        // With Space as the old control and E as the new one, the other slot's [E, Q] becomes
        // [Space, Q]. If it already holds Space, [E, Space] becomes [Space], so no control is
        // listed twice. If this slot was empty there is nothing to give back, and E is just
        // removed.
        if (hasTo && std::find(list.begin(), list.end(), to) == list.end()) *it = to;
        else list.erase(it);
    };
    if (auto other = SlotUsing(b, c, slot)) {
        // Filled in for a refusal too, so the caller can tell the player who holds the control and
        // call again with swap set.
        r.other = *other;
        if (!swap) {
            r.result = Rebinding::Result::Refused;
            return r;
        }
        const bool had = r.previous.kind != Control::Kind::None;
        if (key) replace(*KeyList(b, *other), c.key, r.previous.key, had);
        else replace(*PadList(b, *other), c.pad, r.previous.pad, had);
        r.result = Rebinding::Result::Swapped;
    } else {
        r.result = Rebinding::Result::Bound;
    }
    // Removing x first keeps it from being listed twice. Binding E turns [Q, F] into [E, F], so
    // the secondary control stays, while [Q, E] becomes [E]. The list is empty here only if the
    // slot had no control before, since a slot already led by x has returned as Unchanged.
    auto put = [](auto& list, auto x) {
        std::erase(list, x);
        if (list.empty()) list.push_back(x);
        else list.front() = x;
    };
    if (key) put(*KeyList(b, slot), c.key);
    else put(*PadList(b, slot), c.pad);
    return r;
}

}  // namespace eng
