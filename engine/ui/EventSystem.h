#pragma once
// The UI event system: after the input system samples the devices it routes each pointer
// (the mouse, each finger) to the topmost UI element under it. Draw order is the order of
// the root canvases, then the hierarchy, later on top. An element is hit when it has an
// enabled raycast-target graphic or a control on it; elements whose canvas groups do not block
// rays or are not interactable are passed over, so presses reach what lies below. The press
// goes to the first control on the element or its ancestors; an element with none swallows it.
#include <map>
#include <vector>

#include "engine/input/Pointer.h"
#include "engine/render/Draw2D.h"
#include "engine/scene/Engine.h"

namespace eng {

class InputField;

class EventSystem : public EngineSystem, public PointerRouter {
public:
    explicit EventSystem(Engine& engine);
    int Order() const override { return -90; }
    void RoutePointers(InputSystem& input) override;
    void SceneUnloading() override;

    struct Hit {
        GameObject* object = nullptr;
        Component* handler = nullptr;   // a PointerHandler, or null: the press is swallowed
    };
    // Every element under the point, topmost first.
    std::vector<Hit> RaycastAll(Vec2 screenPos) const;
    Hit RaycastTop(Vec2 screenPos) const;

    // A press and release at the point, now. Returns the object whose control took it.
    GameObject* Click(Vec2 screenPos);
    void PointerDown(int pointerId, Vec2 screenPos);
    void PointerMove(int pointerId, Vec2 screenPos);
    void PointerUp(int pointerId, Vec2 screenPos);

    InputField* focused() const;
    void SetFocus(InputField* field);   // ends the edit of the field focused before

    static EventSystem* Current();

private:
    struct Press {
        ObjectId handler = 0;
        Vec2 pressPos{0}, lastPos{0};
    };
    Engine& engine_;
    std::map<int, Press> presses_;
    ObjectId focused_ = 0;
};

// The retained UI from tests, the console and the GUI system.
class UI {
public:
    static GameObject* Click(Vec2 screenPos);      // pixels from the bottom left
    static GameObject* Raycast(Vec2 screenPos);    // the topmost element hit, or null
    // What the canvases draw this frame, in draw order, in GUI space.
    static std::vector<Draw2D> Collect();
};

}  // namespace eng
