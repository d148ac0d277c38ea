#pragma once
// A configured event: a list of calls (target object, component kind, operation, argument) set
// in content, plus listeners added by code.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"

namespace eng {

class GameObject;

struct EventCall {
    Ref<GameObject> target;
    std::string component;   // class name; empty: send as a message to the object
    std::string op;
    Value arg;
};

class Event {
public:
    std::vector<EventCall> calls;
    void AddListener(std::function<void()> f) { listeners_.push_back(std::move(f)); }
    void AddListener(std::function<void(const Value&)> f) { valueListeners_.push_back(std::move(f)); }
    void RemoveAllListeners() { listeners_.clear(); valueListeners_.clear(); }
    // Calls every configured call, then every listener. `dynamicArg` is passed to calls that have
    // no argument of their own (a slider's value, a dropdown's index).
    void Invoke(const Value& dynamicArg = {}) const;
    size_t listenerCount() const { return listeners_.size() + valueListeners_.size(); }

private:
    std::vector<std::function<void()>> listeners_;
    std::vector<std::function<void(const Value&)>> valueListeners_;
};

template <>
struct TypeTraits<Event> {
    static TypeInfo Make();
};

}  // namespace eng
