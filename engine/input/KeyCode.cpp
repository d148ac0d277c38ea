/*
 * Converts key and gamepad codes to names and back, using constant tables in which a code is the
 * index of its entry. Code to name is a range-checked lookup; name to code is a linear search that
 * ignores case and leaves the output alone when nothing matches. The tables must therefore keep
 * the order of the enums.
 */
#include "engine/input/KeyCode.h"

#include <cctype>
#include <string>

namespace eng {
namespace {

struct KeyEntry {
    const char* id;
    const char* name;
};

// Expanded from the same list as KeyCode, so the order agrees by construction.
constexpr KeyEntry kKeys[] = {
#define ENG_KEY_ENTRY(id, name) {#id, name},
    ENG_KEYS(ENG_KEY_ENTRY)
#undef ENG_KEY_ENTRY
};
static_assert(sizeof(kKeys) / sizeof(kKeys[0]) == size_t(kKeyCount));

// Written by hand: the assert below checks the number of names, not their order, which must follow
// GamepadButton.
constexpr const char* kPadButtons[] = {"A",         "B",          "X",            "Y",             "Back",
                                       "Guide",     "Start",      "LeftStick",    "RightStick",    "LeftShoulder",
                                       "RightShoulder", "DpadUp", "DpadDown",     "DpadLeft",      "DpadRight"};
static_assert(sizeof(kPadButtons) / sizeof(kPadButtons[0]) == size_t(kGamepadButtons));

constexpr const char* kPadAxes[] = {"LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};
static_assert(sizeof(kPadAxes) / sizeof(kPadAxes[0]) == size_t(kGamepadAxes));

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter because tolower is undefined for negative char values.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

template <size_t N>
bool FindName(const char* const (&names)[N], std::string_view n, int& out) {
    for (size_t i = 0; i < N; ++i)
        if (SameIgnoringCase(names[i], n)) {
            out = int(i);
            return true;
        }
    return false;
}

}  // namespace

const char* KeyName(KeyCode k) {
    int i = int(k);
    return i >= 0 && i < kKeyCount ? kKeys[i].name : "none";
}

const char* KeyIdentifier(KeyCode k) {
    int i = int(k);
    return i >= 0 && i < kKeyCount ? kKeys[i].id : "None";
}

// "return" finds the main key and "enter" the keypad one. "none" succeeds with KeyCode::None, so
// callers needing a real key must test for it.
bool KeyFromName(std::string_view name, KeyCode& out) {
    if (name.empty()) return false;
    for (int i = 0; i < kKeyCount; ++i)
        if (SameIgnoringCase(kKeys[i].name, name) || SameIgnoringCase(kKeys[i].id, name)) {
            out = KeyCode(i);
            return true;
        }
    return false;
}

// Out of range gives an empty string, where KeyName gives "none".
const char* GamepadButtonName(GamepadButton b) {
    int i = int(b);
    return i >= 0 && i < kGamepadButtons ? kPadButtons[i] : "";
}

bool GamepadButtonFromName(std::string_view name, GamepadButton& out) {
    int i;
    if (!FindName(kPadButtons, name, i)) return false;
    out = GamepadButton(i);
    return true;
}

const char* GamepadAxisName(GamepadAxis a) {
    int i = int(a);
    return i >= 0 && i < kGamepadAxes ? kPadAxes[i] : "";
}

bool GamepadAxisFromName(std::string_view name, GamepadAxis& out) {
    int i;
    if (!FindName(kPadAxes, name, i)) return false;
    out = GamepadAxis(i);
    return true;
}

}  // namespace eng
