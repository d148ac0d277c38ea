#pragma once
// Pointer presses (mouse or touch) as the UI event system hands them to widgets and touch
// controls. Positions are screen pixels with the origin at the bottom left, y up.
#include "engine/core/Math.h"

namespace eng {

class InputSystem;

struct PointerEvent {
    int pointerId = 0;
    Vec2 position{0};
    Vec2 pressPosition{0};   // where the press began
    Vec2 delta{0};           // movement since the last event of this press
};

// Implemented by components that take presses; the event system finds them on the object hit
// or its ancestors.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent& e) { (void)e; }
    virtual void OnDrag(const PointerEvent& e) { (void)e; }
    virtual void OnPointerUp(const PointerEvent& e) { (void)e; }
    // Press and release on the same handler.
    virtual void OnPointerClick(const PointerEvent& e) { (void)e; }
};

// The system that hit-tests pointers (the UI event system). The input system calls it after
// sampling the devices and before it works out the virtual buttons and axes, so on-screen
// controls act in the same frame as keys.
class PointerRouter {
public:
    virtual ~PointerRouter() = default;
    virtual void RoutePointers(InputSystem& input) = 0;
};

}  // namespace eng
