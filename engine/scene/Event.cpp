/*
 * Runs an event's configured calls and code listeners, and tells the reflection layer how to read,
 * write and copy the configured part. Component and operation names are checked when the list is
 * set and looked up again by name on each Invoke, because the target may have changed or gone
 * since. Listeners take no part in get, set or copy.
 */
#include "engine/scene/Event.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace eng {

void Event::Invoke(const Value& dynamicArg) const {
    auto calls = this->calls;   // a call may change the event
    for (auto& call : calls) {
        GameObject* target = call.target.get();
        if (!target) {
            Log::Warning("Event call {}: the target no longer exists", call.op);
            continue;
        }
        // The call's own argument wins: with 3 configured, a slider passing 0.7 still delivers 3,
        // and with none configured the call gets 0.7.
        const Value& arg = call.arg.IsNone() ? dynamicArg : call.arg;
        // A message is dropped when the target is inactive, whereas the component path below runs
        // the operation whether or not the object is active.
        if (call.component.empty()) {
            target->SendMessage(call.op, arg);
            continue;
        }
        Component* c = target->GetComponent(call.component);
        if (!c) {
            Log::Error("Event call {}.{}: {} has no {}", call.component, call.op, target->name(), call.component);
            continue;
        }
        const OpInfo* op = c->GetClass().FindOp(call.op);
        if (!op) {
            Log::Error("Event call: {} has no operation {}", call.component, call.op);
            continue;
        }
        std::string error;
        if (!op->Call(c, arg, error)) Log::Error("Event call {}.{}: {}", call.component, call.op, error);
    }
    // Copied only after the configured calls have run, so a listener one of them adds runs in this
    // Invoke, while a plain listener added by a plain listener waits for the next.
    auto plain = listeners_;
    for (auto& f : plain) f();
    auto withValue = valueListeners_;
    for (auto& f : withValue) f(dynamicArg);
}

TypeInfo TypeTraits<Event>::Make() {
    TypeInfo t{};
    t.kind = TypeKind::Event;
    t.name = "Event";
    t.get = [](const void* s) {
        std::vector<Value> items;
        for (auto& c : static_cast<const Event*>(s)->calls) {
            Value rec;
            rec.kind = Value::Kind::Record;
            rec.fields = {{"target", Value(c.target)}, {"component", Value(c.component)}, {"op", Value(c.op)}, {"arg", c.arg}};
            items.push_back(std::move(rec));
        }
        return Value::List(std::move(items));
    };
    t.set = [](void* s, const Value& v, std::string& e) {
        if (v.kind != Value::Kind::List) {
            e = "expected a list of calls";
            return false;
        }
        // Built aside and moved in at the end, so a bad item leaves the event's existing calls
        // untouched.
        std::vector<EventCall> calls;
        for (auto& item : v.list) {
            if (item.kind != Value::Kind::Record) {
                e = "expected a call {target, component, op, arg}";
                return false;
            }
            EventCall c;
            for (auto& [k, x] : item.fields) {
                if (k == "target") {
                    ObjectId id = 0;
                    if (!detail::SetObject(TypeOf<Ref<GameObject>>(), id, x, e)) return false;
                    c.target = Ref<GameObject>::FromId(id);
                } else if (k == "component") c.component = x.s;
                else if (k == "op") c.op = x.s;
                else if (k == "arg") c.arg = x;
            }
            if (c.op.empty()) {
                e = "a call needs an op";
                return false;
            }
            // Without a component the operation can't be checked here, as its receivers are known
            // only when the message is sent.
            if (!c.component.empty()) {
                const ClassInfo* cls = Registry::Find(c.component);
                if (!cls) {
                    e = fmt::format("unknown component class \"{}\"", c.component);
                    return false;
                }
                if (!cls->FindOp(c.op)) {
                    e = fmt::format("{} has no operation \"{}\"", c.component, c.op);
                    return false;
                }
            }
            calls.push_back(std::move(c));
        }
        static_cast<Event*>(s)->calls = std::move(calls);
        return true;
    };
    t.copy = [](void* d, const void* s, const Remap& r) {
        auto& dst = *static_cast<Event*>(d);
        dst.calls = static_cast<const Event*>(s)->calls;
        // Target ids go through the remap, so the copy can point at other objects than the source
        // does.
        for (auto& c : dst.calls) c.target = Ref<GameObject>::FromId(r(c.target.id()));
    };
    return t;
}

}  // namespace eng
