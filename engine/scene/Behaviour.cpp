/*
 * Turns a behaviour's requests for delayed calls and timed sequences into calls on the engine that
 * runs its scene. An operation name is first looked up in the behaviour's class, and the engine is
 * then handed the OpInfo found together with the behaviour. Starting something outside a running
 * scene logs an error, while querying, cancelling or stopping there quietly does nothing. The
 * functions in detail give a sequence's waits the clock of the engine that is resuming it.
 */
#include "engine/scene/Behaviour.h"

#include "engine/scene/Engine.h"

namespace eng {

ClassInfo& Behaviour::StaticClass() {
    static ClassInfo& info = [] () -> ClassInfo& {
        ClassInfo& i = Registry::Declare("Behaviour");
        i.base = &Component::StaticClass();
        i.isBehaviour = true;
        return i;
    }();
    return info;
}

Object* Behaviour::AdaptObject(Object* o) { return AdaptTo<Behaviour>(o); }

// Returns null, after logging, for an unknown name and for an operation with a parameter: the
// engine makes scheduled calls with an empty Value, so there would be no argument to pass.
static const OpInfo* FindOwnOp(const Behaviour* b, std::string_view op, const char* what) {
    const OpInfo* info = b->GetClass().FindOp(op);
    if (!info) Log::Error("{}: {} has no operation {}", what, b->GetClass().name, op);
    else if (info->param) {
        Log::Error("{}: {}.{} takes a parameter", what, b->GetClass().name, op);
        return nullptr;
    }
    return info;
}

// A behaviour schedules on the engine of its own scene, whichever engine happens to be current.
static Engine* OwnEngine(const Behaviour* b, const char* what, std::string_view op) {
    Engine* e = b->engine();
    if (!e) Log::Error("{} {}: {} is not in a running scene", what, op, b->DisplayName());
    return e;
}

// The interval of -1 marks a single call, since RunInvokes repeats a call only when its interval
// is zero or more.
void Behaviour::Invoke(std::string_view op, float delay) {
    if (const OpInfo* info = FindOwnOp(this, op, "Invoke"))
        if (Engine* e = OwnEngine(this, "Invoke", op)) e->ScheduleInvoke(this, info, delay, -1);
}

// An interval of 0 still repeats, at least 0.0001 s apart; a negative one runs the operation once,
// like Invoke.
void Behaviour::InvokeRepeating(std::string_view op, float delay, float interval) {
    if (const OpInfo* info = FindOwnOp(this, op, "InvokeRepeating"))
        if (Engine* e = OwnEngine(this, "InvokeRepeating", op)) e->ScheduleInvoke(this, info, delay, interval);
}

bool Behaviour::IsInvoking(std::string_view op) const {
    const OpInfo* info = GetClass().FindOp(op);
    Engine* e = engine();
    return info && e && e->IsInvoking(this, info);
}

// A null operation matches whatever this behaviour has scheduled; CancelInvoke without a name
// relies on the same rule.
bool Behaviour::IsInvoking() const {
    Engine* e = engine();
    return e && e->IsInvoking(this, nullptr);
}

void Behaviour::CancelInvoke(std::string_view op) {
    if (const OpInfo* info = GetClass().FindOp(op))
        if (Engine* e = engine()) e->CancelInvokes(this, info);
}

void Behaviour::CancelInvoke() {
    if (Engine* e = engine()) e->CancelInvokes(this, nullptr);
}

SequenceHandle Behaviour::StartSequence(Sequence seq) {
    Engine* e = OwnEngine(this, "StartSequence", GetClass().name);
    return e ? e->StartSequence(this, std::move(seq)) : SequenceHandle{};
}
void Behaviour::StopSequence(SequenceHandle h) {
    if (Engine* e = engine()) e->StopSequence(h);
}
void Behaviour::StopAllSequences() {
    if (Engine* e = engine()) e->StopSequences(this);
}

// Runs while the exception is being handled, so the bare throw raises it again just to read its
// message. Returning normally sends the coroutine to its final suspend point: the sequence ends
// and the frame that resumed it carries on.
void Sequence::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("Sequence stopped by an exception: {}", e.what());
    } catch (...) {
        Log::Error("Sequence stopped by an exception");
    }
}

namespace detail {
// A wait is made inside a sequence's body, which its own engine is resuming.
static const Engine& SequenceEngine() { return Engine::Resuming() ? *Engine::Resuming() : Engine::Current(); }
double SequenceNow() { return SequenceEngine().timeD(); }
double SequenceRealNow() { return SequenceEngine().realTimeD(); }
long SequenceFrame() { return SequenceEngine().frameCount(); }
}  // namespace detail

}  // namespace eng
