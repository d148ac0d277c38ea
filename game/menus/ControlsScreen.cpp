/*
 * Lists the game's controls and lets the player give one of them a new key or gamepad button.
 * Build turns the current bindings into rows_ and draws them; Refresh rewrites the shown texts
 * from the bindings. A click on a field calls BeginCapture, Update waits for the next press, and
 * Capture applies it to a copy of the bindings, which Store installs and saves. capture_ ties
 * these steps together: it is the index in rows_ of the control being changed, or -1 when none is.
 */
#include "game/menus/ControlsScreen.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "engine/services/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace eng;

namespace {

const Color kLabel(0.7f, 0.66f, 0.6f, 1), kValue(0.93f, 0.88f, 0.8f, 1), kFixed(0.5f, 0.47f, 0.43f, 1),
    kAccent(0.78f, 0.1f, 0.06f, 1);

std::string Upper(std::string s) {
    // toupper is undefined for most negative values, which a plain char may hold, so each byte
    // goes through unsigned char first.
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string KeyShown(KeyCode k) {
    // Mouse buttons are measured from Mouse0, so the button at Mouse0 + 3 shows as "MOUSE 4". A
    // key below Mouse0 gives a negative m and falls through to its own name.
    const int m = int(k) - int(KeyCode::Mouse0);
    if (m == 0) return "LMB";
    if (m == 1) return "RMB";
    if (m == 2) return "MMB";
    if (m > 2 && m < kMouseButtons) return fmt::format("MOUSE {}", m + 1);
    return Upper(KeyName(k));
}

std::string PadShown(GamepadButton b) {
    switch (b) {
        case GamepadButton::LeftShoulder: return "LB";
        case GamepadButton::RightShoulder: return "RB";
        case GamepadButton::LeftStick: return "LS";
        case GamepadButton::RightStick: return "RS";
        case GamepadButton::DpadUp: return "D-PAD \u2191";
        case GamepadButton::DpadDown: return "D-PAD \u2193";
        case GamepadButton::DpadLeft: return "D-PAD \u2190";
        case GamepadButton::DpadRight: return "D-PAD \u2192";
        default: return Upper(GamepadButtonName(b));
    }
}

std::string AxisShown(GamepadAxis a) {
    switch (a) {
        case GamepadAxis::LeftX: return "LEFT STICK \u2194";
        case GamepadAxis::LeftY: return "LEFT STICK \u2195";
        case GamepadAxis::RightX: return "RIGHT STICK \u2194";
        case GamepadAxis::RightY: return "RIGHT STICK \u2195";
        case GamepadAxis::LeftTrigger: return "LT";
        case GamepadAxis::RightTrigger: return "RT";
        default: return "";
    }
}

std::string Join(const std::vector<std::string>& v) {
    std::string out;
    for (const std::string& s : v) out += (out.empty() ? "" : ", ") + s;
    // A control with nothing bound shows a dash, so its field is not left blank.
    return out.empty() ? "\u2014" : out;
}

// Splits the text form of a slot: "Horizontal-" becomes the name "Horizontal" with side -1,
// "Horizontal+" gives side 1, and "Jump" side 0. A lone "+" leaves an empty name and returns
// false.
bool ParseSlot(const std::string& text, BindingSlot& out) {
    out = {text, 0};
    if (!text.empty() && (text.back() == '+' || text.back() == '-')) out = {text.substr(0, text.size() - 1), text.back() == '+' ? 1 : -1};
    return !out.name.empty();
}

}  // namespace

std::string ControlsScreen::Label(const std::string& binding, int side) {
    struct Name {
        const char* binding;
        int side;
        const char* term;
    };
    static const Name names[] = {
        {"Interact", 0, "Use"},           {"View", 0, "Examine"},          {"Inventary", 0, "Inventory"},
        {"PauseMenu", 0, "Pause"},        {"WeaponShoot", 0, "Shoot"},     {"WeaponAim", 0, "Aim"},
        {"WeaponReload", 0, "Reload"},    {"WeaponAttachment", 0, "Weapon light"},
        {"DrawSlot1", 0, "Weapon 1"},     {"DrawSlot2", 0, "Weapon 2"},    {"DrawSlot3", 0, "Weapon 3"},
        {"Flashlight", 0, "Flashlight"},  {"Run", 0, "Run"},               {"Objective", 0, "Objective"},
        {"Crouch", 0, "Crouch"},          {"Jump", 0, "Jump"},             {"Submit", 0, "Confirm"},
        {"Cancel", 0, "Back"},            {"Horizontal", -1, "Move left"}, {"Horizontal", 1, "Move right"},
        {"Vertical", -1, "Move back"},    {"Vertical", 1, "Move forward"}, {"Mouse X", 0, "Look left and right"},
        {"Mouse Y", 0, "Look up and down"}, {"Mouse ScrollWheel", 0, "Scroll"}, {"RightTrigger", 0, "Right trigger"},
        {"LeftTrigger", 0, "Left trigger"},
    };
    for (const Name& n : names)
        if (binding == n.binding && side == n.side) return n.term;
    // A control without an entry shows its binding name, so a new binding still gets a readable
    // row: "Lean" with side 1 reads "Lean +".
    return side == 0 ? binding : binding + (side > 0 ? " +" : " -");
}

std::string ControlsScreen::Describe(const InputBindings& b, const BindingSlot& s, Control::Kind kind) {
    std::vector<std::string> parts;
    if (const ButtonBinding* btn = s.side == 0 ? b.FindButton(s.name) : nullptr) {
        if (kind == Control::Kind::Key)
            for (KeyCode k : btn->keys) parts.push_back(KeyShown(k));
        if (kind == Control::Kind::Pad) {
            for (GamepadButton p : btn->pad) parts.push_back(PadShown(p));
            for (GamepadAxis a : btn->padAxes) parts.push_back(AxisShown(a));
        }
        return Join(parts);
    }
    if (const AxisBinding* ax = b.FindAxis(s.name)) {
        for (const AxisSource& src : ax->sources) {
            if (kind == Control::Kind::Key) {
                if (src.type == AxisSource::Type::Keys && s.side != 0)
                    for (KeyCode k : s.side > 0 ? src.positive : src.negative) parts.push_back(KeyShown(k));
                // Mouse movement and the wheel belong to the key column and show whatever the
                // side, as they have no halves.
                if (src.type == AxisSource::Type::Mouse) parts.push_back(src.component ? "MOUSE \u2195" : "MOUSE \u2194");
                if (src.type == AxisSource::Type::Wheel) parts.push_back("WHEEL");
            } else if (src.type == AxisSource::Type::Gamepad && (s.side == 0 || true)) {
                // A stick moves both ways; a key pair's row shows the stick that moves it too.
                parts.push_back(AxisShown(src.padAxis));
            }
        }
    }
    return Join(parts);
}

// Gives the awaited slot in the same text form that BeginCapture takes, such as "Vertical+", or an
// empty text when none is awaited.
std::string ControlsScreen::capturingName() const {
    if (capture_ < 0 || capture_ >= int(rows_.size())) return "";
    const BindingSlot& s = rows_[size_t(capture_)].slot;
    return s.side == 0 ? s.name : s.name + (s.side > 0 ? "+" : "-");
}

void ControlsScreen::Start() {
    // Build leaves the field texts empty, so Refresh has to follow it.
    Build();
    Refresh();
    Say(Localization::Translate("Choose a control, then press the new key or button."));
}

// Hiding the screen gives up a pending change, so a key pressed after it comes back is not taken
// as the answer.
void ControlsScreen::OnDisable() { capture_ = -1; }

void ControlsScreen::Say(const std::string& text) {
    if (Text* t = Status.get()) t->text = text;
}

void ControlsScreen::Build() {
    // BeginCapture may call this too; a second run would put another set of objects under List.
    if (built_) return;
    built_ = true;
    InputSystem* in = Input::System();
    if (!in) return;
    const InputBindings& b = in->bindings();
    rows_.clear();
    for (const ButtonBinding& btn : b.buttons) rows_.push_back({{btn.name, 0}, Label(btn.name, 0), true, {}, {}});
    for (const AxisBinding& ax : b.axes) {
        // An axis with keys gets two rows that can be changed, the negative side first; one
        // without gets a single fixed row. "Horizontal" with keys thus gives "Move left" and "Move
        // right".
        const bool keys = std::any_of(ax.sources.begin(), ax.sources.end(), [](const AxisSource& s) { return s.type == AxisSource::Type::Keys; });
        if (keys) {
            rows_.push_back({{ax.name, -1}, Label(ax.name, -1), true, {}, {}});
            rows_.push_back({{ax.name, 1}, Label(ax.name, 1), true, {}, {}});
        } else {
            rows_.push_back({{ax.name, 0}, Label(ax.name, 0), false, {}, {}});
        }
    }
    GameObject* list = List.get();
    // The rows are filled by now, so BeginCapture and Capture work even without a list to draw in.
    if (!list) return;
    Engine& engine = Engine::Current();
    // Places an object from the top left corner of its parent, with the pivot at the middle of its
    // left edge. Rows further down therefore have a more negative y.
    auto rect = [](GameObject* g, Vec2 pos, Vec2 size) {
        auto* r = g->AddComponent<RectTransform>();
        r->anchorMin = r->anchorMax = Vec2(0, 1);
        r->pivot = Vec2(0, 0.5f);
        r->anchoredPosition = pos;
        r->sizeDelta = size;
        return r;
    };
    auto text = [&](GameObject* parent, const std::string& name, const std::string& s, int size, Color c, TextAnchor align) {
        GameObject* g = engine.CreateObject(name, parent);
        auto* r = g->AddComponent<RectTransform>();
        r->anchorMin = Vec2(0, 0);
        r->anchorMax = Vec2(1, 1);
        r->sizeDelta = Vec2(0, 0);
        auto* t = g->AddComponent<Text>();
        t->text = s;
        t->fontSize = size;
        t->color = c;
        t->alignment = align;
        // The text covers its whole parent, so it must let clicks through to the field's button.
        t->raycastTarget = false;
        return t;
    };
    // A row fills 516 of the 520 units of its column: 200 for the label, then twice a gap of 8 and
    // a field of 150.
    const float colWidth = 520, labelWidth = 200, fieldWidth = 150, gap = 8;
    for (size_t i = 0; i < rows_.size(); ++i) {
        Row& row = rows_[i];
        const int col = int(i) / std::max(1, RowsPerColumn), line = int(i) % std::max(1, RowsPerColumn);
        const float x = float(col) * colWidth, y = -(float(line) + 0.5f) * RowHeight;
        GameObject* label = engine.CreateObject("Label " + capturingName() + row.label, list);
        rect(label, {x, y}, {labelWidth, RowHeight});
        text(label, "Text", Localization::Translate(row.label), 17, row.rebindable ? kLabel : kFixed, TextAnchor::MiddleLeft);
        for (int k = 0; k < 2; ++k) {
            const Control::Kind kind = k == 0 ? Control::Kind::Key : Control::Kind::Pad;
            GameObject* field = engine.CreateObject(k == 0 ? "Key" : "Pad", list);
            rect(field, {x + labelWidth + gap + float(k) * (fieldWidth + gap), y}, {fieldWidth, RowHeight - 4});
            auto* img = field->AddComponent<Image>();
            img->sprite = FieldSprite;
            if (!FieldSprite) img->color = Color(0.08f, 0.07f, 0.08f, 0.95f);
            Text* t = text(field, "Text", "", 15, row.rebindable ? kValue : kFixed, TextAnchor::MiddleCenter);
            (k == 0 ? row.keyText : row.padText) = t;
            // A key pair's gamepad side is its stick's: only buttons take a gamepad button.
            const bool takes = row.rebindable && (kind == Control::Kind::Key || row.slot.side == 0);
            if (takes) {
                auto* btn = field->AddComponent<Button>();
                // The listener runs long after this loop, so it holds its own copy of the slot
                // rather than a reference to a local.
                const BindingSlot slot = row.slot;
                btn->onClick.AddListener([this, slot] { BeginCapture(slot.side == 0 ? slot.name : slot.name + (slot.side > 0 ? "+" : "-")); });
            } else {
                // Fields that take no input are darkened to 60 percent; the opacity stays.
                img->color = Color(img->color.r * 0.6f, img->color.g * 0.6f, img->color.b * 0.6f, img->color.a);
            }
        }
    }
}

void ControlsScreen::Refresh() {
    InputSystem* in = Input::System();
    if (!in) return;
    const InputBindings& b = in->bindings();
    for (size_t i = 0; i < rows_.size(); ++i) {
        Row& r = rows_[i];
        const bool waiting = int(i) == capture_;
        if (Text* t = r.keyText.get()) {
            t->text = waiting ? "..." : Describe(b, r.slot, Control::Kind::Key);
            t->color = waiting ? kAccent : r.rebindable ? kValue : kFixed;
        }
        if (Text* t = r.padText.get()) {
            t->text = waiting ? "..." : Describe(b, r.slot, Control::Kind::Pad);
            t->color = waiting ? kAccent : r.rebindable ? kValue : kFixed;
        }
    }
}

void ControlsScreen::BeginCapture(const std::string& binding) {
    if (!built_) Build();
    BindingSlot slot;
    ParseSlot(binding, slot);
    auto it = std::find_if(rows_.begin(), rows_.end(), [&](const Row& r) { return r.slot == slot && r.rebindable; });
    // An unknown name or a fixed row ends here, with a capture already under way left as it was.
    if (it == rows_.end()) {
        Log::Warning("Controls: there is no binding \"{}\" to change", binding);
        return;
    }
    capture_ = int(it - rows_.begin());
    armedFrame_ = Time::frameCount;   // the click that chose it is not the new control
    if (InputSystem* in = Input::System()) {
        padWas_.assign(kGamepadButtons, 0);
        // Buttons held at this moment are remembered as held, so a gamepad press that chose the
        // field must be let go and made again before it counts.
        for (int k = 0; k < kGamepadButtons; ++k) padWas_[size_t(k)] = in->GetGamepadButton(GamepadButton(k));
    }
    Say(fmt::format("{}: {}", Localization::Translate(it->label), Localization::Translate("press a key or button (Esc: cancel)")));
    Refresh();
}

void ControlsScreen::CancelCapture() {
    if (capture_ < 0) return;
    capture_ = -1;
    Say(Localization::Translate("Nothing changed."));
    Refresh();
}

void ControlsScreen::Store(const InputBindings& b) {
    if (InputSystem* in = Input::System()) in->SetBindings(b);
    std::string error;
    if (!b.SaveUser(error)) Say(Localization::Translate("The controls could not be saved."));
}

void ControlsScreen::Capture(const Control& c) {
    InputSystem* in = Input::System();
    if (capture_ < 0 || !in) return;
    const Row row = rows_[size_t(capture_)];
    // Cleared before the outcome is known, so each path below ends the capture and its Refresh
    // replaces the dots with bindings.
    capture_ = -1;
    // Rebind works on this copy; the live bindings change only through Store, so a refused or
    // invalid choice leaves them alone.
    InputBindings b = in->bindings();
    // A key pair's row takes keys only: its stick is its gamepad side.
    if (c.kind == Control::Kind::Pad && row.slot.side != 0) {
        Say(Localization::Translate("Nothing changed."));
        Refresh();
        return;
    }
    const Rebinding r = Rebind(b, row.slot, c, SwapOnClash);
    const std::string what = Localization::Translate(row.label);
    const std::string shown = c.kind == Control::Kind::Key ? KeyShown(c.key) : PadShown(c.pad);
    const std::string other = Localization::Translate(Label(r.other.name, r.other.side));
    // Only Bound and Swapped reach Store. On a swap or a refusal, r.other names the control that
    // had the key, for the message.
    switch (r.result) {
        case Rebinding::Result::Bound:
            Store(b);
            Log::Info("Controls: {} is now {}", row.slot.name, c.Name());
            Say(fmt::format("{}: {}", what, shown));
            break;
        case Rebinding::Result::Swapped:
            Store(b);
            Log::Info("Controls: {} is now {}, swapped with {}", row.slot.name, c.Name(), r.other.name);
            Say(fmt::format("{}: {} \u2014 {} {}", what, shown, Localization::Translate("swapped with"), other));
            break;
        case Rebinding::Result::Refused:
            Log::Info("Controls: {} refused for {}: {} has it", c.Name(), row.slot.name, r.other.name);
            Say(fmt::format("{} {} {}", shown, Localization::Translate("is already used by"), other));
            break;
        case Rebinding::Result::Unchanged: Say(Localization::Translate("Nothing changed.")); break;
        case Rebinding::Result::Invalid: Say(Localization::Translate("That cannot be bound here.")); break;
    }
    Refresh();
}

void ControlsScreen::ResetToShipped() {
    InputSystem* in = Input::System();
    if (!in) return;
    capture_ = -1;
    InputBindings shipped;
    std::string error;
    // Read before anything is replaced, so a failure here keeps the player's controls and file.
    if (!InputBindings::LoadDefault(shipped, error)) {
        Log::Error("Controls: the shipped bindings cannot be read ({}); the controls stay as they are", error);
        return;
    }
    in->SetBindings(shipped);
    // The player's file would still hold the old choices, so it goes too; if it cannot be deleted,
    // the shipped bindings stay in force all the same.
    if (!InputBindings::DeleteUser(error)) Log::Warning("Controls: the player's bindings file stays ({})", error);
    Log::Info("Controls: the shipped bindings again");
    Say(Localization::Translate("The shipped controls are back."));
    Refresh();
}

void ControlsScreen::Update() {
    InputSystem* in = Input::System();
    // The frame that chose the field is skipped: armed on frame 100, the screen listens from frame
    // 101.
    if (capture_ < 0 || !in || Time::frameCount <= armedFrame_) return;
    // Escape is tested before the key scan, so it cancels and cannot itself be bound here.
    if (in->GetKeyDown(KeyCode::Escape)) {
        CancelCapture();
        return;
    }
    // Keys go before gamepad buttons, and the lowest code wins when several go down in one frame.
    for (int k = 1; k < kKeyCount; ++k)
        if (in->GetKeyDown(KeyCode(k))) {
            Capture({Control::Kind::Key, KeyCode(k), GamepadButton::A});
            return;
        }
    for (int k = 0; k < kGamepadButtons; ++k) {
        const bool held = in->GetGamepadButton(GamepadButton(k));
        // Only a change from up to down counts: a button held since BeginCapture is ignored until
        // a frame has seen it released, which resets its entry in padWas_.
        const bool was = k < int(padWas_.size()) && padWas_[size_t(k)];
        if (k < int(padWas_.size())) padWas_[size_t(k)] = held;
        if (held && !was) {
            Capture({Control::Kind::Pad, KeyCode::None, GamepadButton(k)});
            return;
        }
    }
}

ENG_REGISTER(ControlsScreen)
void ControlsScreen::Bind(ClassBuilder<ControlsScreen>& c) {
    c.field("List", &ControlsScreen::List)
        .field("Status", &ControlsScreen::Status)
        .field("FieldSprite", &ControlsScreen::FieldSprite)
        .field("SwapOnClash", &ControlsScreen::SwapOnClash)
        .field("RowsPerColumn", &ControlsScreen::RowsPerColumn)
        .field("RowHeight", &ControlsScreen::RowHeight)
        .op("BeginCapture", &ControlsScreen::BeginCapture)
        .op("CancelCapture", &ControlsScreen::CancelCapture)
        .op("ResetToShipped", &ControlsScreen::ResetToShipped)
        .op("SetSwapOnClash", &ControlsScreen::SetSwapOnClash)
        .op("Refresh", &ControlsScreen::Refresh);
}
