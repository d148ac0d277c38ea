/*
 * Answers input queries by forwarding them to the InputSystem of the current engine, which is
 * looked up again on each call, so no system pointer is kept here. Without a system the queries
 * read as idle: false, zero or empty text. Key names and mouse button numbers are first turned
 * into a KeyCode and then take the same path as a raw key.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace eng {
namespace {
InputSystem* Sys() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetSystem<InputSystem>() : nullptr;
}

// A name that maps to KeyCode::None fails like an unknown one. Use k only after a true result.
bool NamedKey(std::string_view name, KeyCode& k) {
    if (KeyFromName(name, k) && k != KeyCode::None) return true;
    Log::Warning("Input: no key named \"{}\"", name);
    return false;
}
}  // namespace

InputSystem* Input::System() { return Sys(); }

bool Input::GetButton(std::string_view n) { auto* s = Sys(); return s && s->GetButton(n); }
bool Input::GetButtonDown(std::string_view n) { auto* s = Sys(); return s && s->GetButtonDown(n); }
bool Input::GetButtonUp(std::string_view n) { auto* s = Sys(); return s && s->GetButtonUp(n); }
float Input::GetAxis(std::string_view n) { auto* s = Sys(); return s ? s->GetAxis(n) : 0.0f; }
float Input::GetAxisRaw(std::string_view n) { auto* s = Sys(); return s ? s->GetAxisRaw(n) : 0.0f; }

bool Input::GetKey(KeyCode k) { auto* s = Sys(); return s && s->GetKey(k); }
bool Input::GetKeyDown(KeyCode k) { auto* s = Sys(); return s && s->GetKeyDown(k); }
bool Input::GetKeyUp(KeyCode k) { auto* s = Sys(); return s && s->GetKeyUp(k); }
// k starts uninitialised; the && keeps it from being read when the lookup fails.
bool Input::GetKey(std::string_view n) { KeyCode k; return NamedKey(n, k) && GetKey(k); }
bool Input::GetKeyDown(std::string_view n) { KeyCode k; return NamedKey(n, k) && GetKeyDown(k); }
bool Input::GetKeyUp(std::string_view n) { KeyCode k; return NamedKey(n, k) && GetKeyUp(k); }
// The range test comes before MouseKey, so -1 reads as not pressed, without a warning.
bool Input::GetMouseButton(int b) { return b >= 0 && b < kMouseButtons && GetKey(MouseKey(b)); }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < kMouseButtons && GetKeyDown(MouseKey(b)); }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < kMouseButtons && GetKeyUp(MouseKey(b)); }

Vec3 Input::mousePosition() {
    auto* s = Sys();
    return s ? Vec3(s->pointerPosition(), 0) : Vec3(0);
}
Vec2 Input::mouseDelta() { auto* s = Sys(); return s ? s->pointerDelta() : Vec2(0); }
Vec2 Input::mouseScrollDelta() { auto* s = Sys(); return s ? s->wheel() : Vec2(0); }
bool Input::anyKey() { auto* s = Sys(); return s && s->anyKey(); }
bool Input::anyKeyDown() { auto* s = Sys(); return s && s->anyKeyDown(); }
std::string Input::inputString() { auto* s = Sys(); return s ? s->text() : std::string(); }

ScriptedInput& Input::Script() {
    if (auto* s = Sys()) return s->script();
    // A reference must refer to something, so callers without a system share this one object,
    // built with a null system.
    static ScriptedInput none(nullptr);
    Log::Error("Input script: there is no engine");
    return none;
}

}  // namespace eng
