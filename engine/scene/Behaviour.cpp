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

static const OpInfo* FindOwnOp(const Behaviour* b, std::string_view op, const char* what) {
    const OpInfo* info = b->GetClass().FindOp(op);
    if (!info) Log::Error("{}: {} has no operation {}", what, b->GetClass().name, op);
    else if (info->param) {
        Log::Error("{}: {}.{} takes a parameter", what, b->GetClass().name, op);
        return nullptr;
    }
    return info;
}

void Behaviour::Invoke(std::string_view op, float delay) {
    if (const OpInfo* info = FindOwnOp(this, op, "Invoke")) Engine::Current().ScheduleInvoke(this, info, delay, -1);
}

void Behaviour::InvokeRepeating(std::string_view op, float delay, float interval) {
    if (const OpInfo* info = FindOwnOp(this, op, "InvokeRepeating")) Engine::Current().ScheduleInvoke(this, info, delay, interval);
}

bool Behaviour::IsInvoking(std::string_view op) const {
    const OpInfo* info = GetClass().FindOp(op);
    return info && Engine::Current().IsInvoking(this, info);
}

bool Behaviour::IsInvoking() const { return Engine::Current().IsInvoking(this, nullptr); }

void Behaviour::CancelInvoke(std::string_view op) {
    if (const OpInfo* info = GetClass().FindOp(op)) Engine::Current().CancelInvokes(this, info);
}

void Behaviour::CancelInvoke() { Engine::Current().CancelInvokes(this, nullptr); }

SequenceHandle Behaviour::StartSequence(Sequence seq) { return Engine::Current().StartSequence(this, std::move(seq)); }
void Behaviour::StopSequence(SequenceHandle h) { Engine::Current().StopSequence(h); }
void Behaviour::StopAllSequences() { Engine::Current().StopSequences(this); }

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
double SequenceNow() { return Engine::Current().timeD(); }
double SequenceRealNow() { return Engine::Current().realTimeD(); }
long SequenceFrame() { return Time::frameCount; }
}  // namespace detail

}  // namespace eng
