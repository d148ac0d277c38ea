#pragma once
// A behaviour that writes every callback it gets into one shared log, "Name.Hook", so a test
// can read the order of calls across objects. Actions can be hung on the per-frame hooks.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Engine.h"

namespace probe {
std::vector<std::string>& Log();
inline void Clear() { Log().clear(); }
inline void Note(const std::string& s) { Log().push_back(s); }
// The log lines that start with `prefix` (all when empty), space-separated.
std::string Joined(const std::string& prefix = "");
}  // namespace probe

class TestProbe : public eng::Behaviour {
    ENG_CLASS(TestProbe, eng::Behaviour)
public:
    bool perFrame = true;   // log FixedUpdate, Update, LateUpdate and OnGUI too
    int value = 0;          // a reflected field for copies and scene files
    std::function<void(TestProbe&)> onStart, onUpdate, onLateUpdate, onFixedUpdate, onDestroy;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;
    void OnGUI() override { if (perFrame) Note("OnGUI"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override;
    void Ping() { Note("Ping"); }

    void Note(const char* hook) { probe::Note(name() + "." + hook); }
};
