/*
 * Keeps the hook lines of test behaviours in one process-wide list. A hook here first appends its
 * line and then runs the action hung on it, so what the action logs comes after; perFrame false
 * drops the per-frame lines but still runs their actions.
 */
#include "tests/engine/scene/Probe.h"

namespace probe {
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}
std::string Joined(const std::string& prefix) {
    std::string out;
    // rfind from position 0 matches at the start alone: "Inner" picks "Inner.Awake" but not
    // "Old.Inner".
    for (auto& s : Log())
        if (s.rfind(prefix, 0) == 0) out += (out.empty() ? "" : " ") + s;
    return out;
}
}  // namespace probe

void TestProbe::Start() {
    Note("Start");
    if (onStart) onStart(*this);
}
void TestProbe::FixedUpdate() {
    if (perFrame) Note("FixedUpdate");
    if (onFixedUpdate) onFixedUpdate(*this);
}
void TestProbe::Update() {
    if (perFrame) Note("Update");
    if (onUpdate) onUpdate(*this);
}
void TestProbe::LateUpdate() {
    if (perFrame) Note("LateUpdate");
    if (onLateUpdate) onLateUpdate(*this);
}
void TestProbe::OnDestroy() {
    Note("OnDestroy");
    if (onDestroy) onDestroy(*this);
}

ENG_REGISTER(TestProbe)
void TestProbe::Bind(eng::ClassBuilder<TestProbe>& c) {
    c.field("perFrame", &TestProbe::perFrame).field("value", &TestProbe::value).op("Ping", &TestProbe::Ping);
}
