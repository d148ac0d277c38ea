/*
 * Slows or stops game time while at least one named holder asks for it. Freeze and Hold add an
 * entry to one shared list, Release removes it, and after each change Apply recomputes the time
 * scale from what is left.
 */
#include "game/menus/TimeHalt.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"

using namespace eng;

namespace {

struct HaltHold {
    std::string screen;
    float scale;
};

std::vector<HaltHold>& Holds() {
    static std::vector<HaltHold> h;
    return h;
}

auto Find(const std::string& screen) {
    auto& h = Holds();
    return std::find_if(h.begin(), h.end(), [&](const HaltHold& x) { return x.screen == screen; });
}

void Apply() {
    // The lowest scale wins, starting from 1: a Freeze beside a Hold gives 0, and an empty list
    // restores normal speed.
    float scale = 1.0f;
    for (const HaltHold& h : Holds()) scale = std::min(scale, h.scale);
    Time::timeScale = scale;
}

// The screens that held the halt belong to the scene that is going away.
class TimeHaltSystem : public EngineSystem {
public:
    explicit TimeHaltSystem(Engine&) {}
    // The list is static and outlives the engine, so it is emptied here for the next one.
    ~TimeHaltSystem() override { Holds().clear(); }
    void SceneUnloading() override {
        if (!Holds().empty()) TimeHalt::ReleaseAll();
    }
};
ENG_SYSTEM(TimeHaltSystem)

void AddHold(const std::string& name, float scale) {
    // One entry per name: a repeated call replaces the scale, so a single Release is enough.
    if (auto it = Find(name); it != Holds().end()) it->scale = scale;
    else Holds().push_back({name, scale});
    Apply();
}

}  // namespace

void TimeHalt::Freeze(const std::string& holder) { AddHold(holder, 0.0f); }

void TimeHalt::Hold(const std::string& screen) {
    AddHold(screen, kHaltedScale);
    // A halting screen is there to be pressed: the pointer comes back from mouse look.
    Cursor::lockState = CursorLockMode::None;
    Cursor::visible = true;
}

void TimeHalt::Release(const std::string& screen) {
    // Releasing a name that holds nothing is harmless. The cursor stays as Hold left it.
    if (auto it = Find(screen); it != Holds().end()) Holds().erase(it);
    Apply();
}

void TimeHalt::ReleaseAll() {
    Holds().clear();
    Apply();
}

bool TimeHalt::Holding(const std::string& screen) { return Find(screen) != Holds().end(); }

bool TimeHalt::Halted() { return !Holds().empty(); }

std::vector<std::string> TimeHalt::Holders() {
    std::vector<std::string> names;
    for (const HaltHold& h : Holds()) names.push_back(h.screen);
    return names;
}
