#pragma once
// Reaching the kit's behaviours by class and field name. The ray and the inventory switch the
// player's controller, head bob, zoom, weapons and flashlight on and off; a player may lack any
// of them, and some are built separately, so these links ask the reflection instead of the
// headers and do nothing when the class, the object or the field is not there.
#include <string_view>

#include "engine/core/Value.h"
#include "engine/scene/Component.h"

namespace eng {
class GameObject;
}

namespace kit {

// The first component of the class on `root` or below it, active or not; null if none.
eng::Component* FindInTree(const eng::GameObject* root, std::string_view className);
// The first component of the class on an active object of the scene, enabled or not.
eng::Component* FindInScene(std::string_view className);
// Enables or disables the first component of the class in the tree; false if there is none.
bool SetEnabled(const eng::GameObject* root, std::string_view className, bool on);

// Fields by name; "Animations.weaponAnim" steps into a record. False when there is no such field
// or the value does not convert.
bool Read(const eng::Object* o, std::string_view path, eng::Value& out);
bool Write(eng::Object* o, std::string_view path, const eng::Value& v);
bool ReadBool(const eng::Object* o, std::string_view path, bool fallback = false);
int ReadInt(const eng::Object* o, std::string_view path, int fallback = 0);
float ReadFloat(const eng::Object* o, std::string_view path, float fallback = 0);
// The object a handle field points at (a component or a game object), or null.
eng::Object* ReadObject(const eng::Object* o, std::string_view path);
// Calls an operation by name with at most one argument; false if there is none.
bool Call(eng::Object* o, std::string_view op, const eng::Value& arg = {});

}  // namespace kit
