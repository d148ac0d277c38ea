/*
 * Defines the codes that the input code uses as array indices, and the functions that translate
 * them to and from names. One macro list yields both the KeyCode enum here and the name table in
 * the source file, so a key is added in a single place. Mouse buttons are part of the key range
 * and share its arrays and queries. The gamepad enums have separate name tables that must be
 * changed along with them.
 */
#pragma once
// Raw keys, mouse buttons and gamepad controls. Keys have an identifier ("LeftShift",
// "Alpha1") and a short name ("left shift", "1"); lookups by name accept either, any case.
#include <string_view>

namespace eng {

// KEY(identifier, short name)
#define ENG_KEYS(KEY)                                                                                   \
    KEY(None, "none")                                                                                   \
    KEY(A, "a") KEY(B, "b") KEY(C, "c") KEY(D, "d") KEY(E, "e") KEY(F, "f") KEY(G, "g") KEY(H, "h") KEY(I, "i")          \
    KEY(J, "j") KEY(K, "k") KEY(L, "l") KEY(M, "m") KEY(N, "n") KEY(O, "o") KEY(P, "p") KEY(Q, "q") KEY(R, "r")          \
    KEY(S, "s") KEY(T, "t") KEY(U, "u") KEY(V, "v") KEY(W, "w") KEY(X, "x") KEY(Y, "y") KEY(Z, "z")                    \
    KEY(Alpha0, "0") KEY(Alpha1, "1") KEY(Alpha2, "2") KEY(Alpha3, "3") KEY(Alpha4, "4")                        \
    KEY(Alpha5, "5") KEY(Alpha6, "6") KEY(Alpha7, "7") KEY(Alpha8, "8") KEY(Alpha9, "9")                        \
    KEY(Keypad0, "[0]") KEY(Keypad1, "[1]") KEY(Keypad2, "[2]") KEY(Keypad3, "[3]") KEY(Keypad4, "[4]")         \
    KEY(Keypad5, "[5]") KEY(Keypad6, "[6]") KEY(Keypad7, "[7]") KEY(Keypad8, "[8]") KEY(Keypad9, "[9]")         \
    KEY(KeypadPeriod, "[.]") KEY(KeypadDivide, "[/]") KEY(KeypadMultiply, "[*]") KEY(KeypadMinus, "[-]")      \
    KEY(KeypadPlus, "[+]") KEY(KeypadEnter, "enter")                                                      \
    KEY(F1, "f1") KEY(F2, "f2") KEY(F3, "f3") KEY(F4, "f4") KEY(F5, "f5") KEY(F6, "f6")                           \
    KEY(F7, "f7") KEY(F8, "f8") KEY(F9, "f9") KEY(F10, "f10") KEY(F11, "f11") KEY(F12, "f12")                     \
    KEY(Space, "space") KEY(Return, "return") KEY(Escape, "escape") KEY(Tab, "tab") KEY(Backspace, "backspace")  \
    KEY(Delete, "delete") KEY(Insert, "insert") KEY(Home, "home") KEY(End, "end")                             \
    KEY(PageUp, "page up") KEY(PageDown, "page down")                                                     \
    KEY(UpArrow, "up") KEY(DownArrow, "down") KEY(LeftArrow, "left") KEY(RightArrow, "right")                 \
    KEY(LeftShift, "left shift") KEY(RightShift, "right shift") KEY(LeftControl, "left ctrl")               \
    KEY(RightControl, "right ctrl") KEY(LeftAlt, "left alt") KEY(RightAlt, "right alt")                     \
    KEY(CapsLock, "caps lock") KEY(Minus, "-") KEY(Equals, "=") KEY(LeftBracket, "[") KEY(RightBracket, "]")    \
    KEY(Backslash, "\\") KEY(Semicolon, ";") KEY(Quote, "'") KEY(Comma, ",") KEY(Period, ".") KEY(Slash, "/")     \
    KEY(BackQuote, "`") KEY(Pause, "pause") KEY(Print, "print screen")                                      \
    KEY(Mouse0, "mouse 0") KEY(Mouse1, "mouse 1") KEY(Mouse2, "mouse 2") KEY(Mouse3, "mouse 3")               \
    KEY(Mouse4, "mouse 4") KEY(Mouse5, "mouse 5") KEY(Mouse6, "mouse 6")

// A code is its position in ENG_KEYS: None is 0, A is 1, Z is 26, Alpha0 is 27. Inserting a key
// shifts all codes after it, and InputFrame::keys stores these numbers. None must stay first,
// since InputSystem treats 0 as no key.
enum class KeyCode : int {
#define ENG_KEY_ENUM(id, name) id,
    ENG_KEYS(ENG_KEY_ENUM)
#undef ENG_KEY_ENUM
    Count
};

constexpr int kKeyCount = int(KeyCode::Count);
// Must match the run Mouse0 to Mouse6 in the list, which has to stay unbroken for MouseKey.
constexpr int kMouseButtons = 7;
// Does no range check: 2 gives Mouse2, but 7 gives Count. Callers check against kMouseButtons
// first.
inline KeyCode MouseKey(int button) { return KeyCode(int(KeyCode::Mouse0) + button); }

const char* KeyName(KeyCode k);         // the short name
// Returns "None" for a code out of range, never null.
const char* KeyIdentifier(KeyCode k);
// Returns false for an empty or unknown name and then leaves out unchanged.
bool KeyFromName(std::string_view name, KeyCode& out);

// Gamepad controls, named as on an Xbox pad. Stick axes run -1..1 with up and right positive;
// triggers 0..1.
enum class GamepadButton : int {
    // The order is that of the name table in the source file; Count stays last because it gives
    // the array sizes.
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight, Count
};
enum class GamepadAxis : int { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

constexpr int kGamepadButtons = int(GamepadButton::Count);
// Sizes both the live axis array and the one in InputFrame, so a new axis changes the recorded
// frame as well.
constexpr int kGamepadAxes = int(GamepadAxis::Count);

const char* GamepadButtonName(GamepadButton b);
bool GamepadButtonFromName(std::string_view name, GamepadButton& out);
const char* GamepadAxisName(GamepadAxis a);
bool GamepadAxisFromName(std::string_view name, GamepadAxis& out);

}  // namespace eng
