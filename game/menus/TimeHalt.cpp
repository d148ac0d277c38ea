#include "game/menus/TimeHalt.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"

using namespace eng;

namespace {

std::vector<std::string>& Holds() {
    static std::vector<std::string> h;
    return h;
}

void Apply() { Time::timeScale = Holds().empty() ? 1.0f : TimeHalt::kHaltedScale; }

// The screens that held the halt belong to the scene that is going away.
class TimeHaltSystem : public EngineSystem {
public:
    explicit TimeHaltSystem(Engine&) {}
    ~TimeHaltSystem() override { Holds().clear(); }
    void SceneUnloading() override {
        if (!Holds().empty()) TimeHalt::ReleaseAll();
    }
};
ENG_SYSTEM(TimeHaltSystem)

}  // namespace

void TimeHalt::Hold(const std::string& screen) {
    auto& h = Holds();
    if (std::find(h.begin(), h.end(), screen) == h.end()) h.push_back(screen);
    Apply();
    // A halting screen is there to be pressed: the pointer comes back from mouse look.
    Cursor::lockState = CursorLockMode::None;
    Cursor::visible = true;
}

void TimeHalt::Release(const std::string& screen) {
    auto& h = Holds();
    h.erase(std::remove(h.begin(), h.end(), screen), h.end());
    Apply();
}

void TimeHalt::ReleaseAll() {
    Holds().clear();
    Apply();
}

bool TimeHalt::Holding(const std::string& screen) {
    auto& h = Holds();
    return std::find(h.begin(), h.end(), screen) != h.end();
}

bool TimeHalt::Halted() { return !Holds().empty(); }

std::vector<std::string> TimeHalt::Holders() { return Holds(); }
