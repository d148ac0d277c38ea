#include "game/cutscenes/CutsceneCamera.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

using namespace eng;

namespace {
// The cutscene cameras holding the view now, in every engine: a canvas goes back on only when no
// other camera of its scene still hides it.
std::vector<CutsceneCamera*>& Holding() {
    static std::vector<CutsceneCamera*> v;
    return v;
}
void Forget(CutsceneCamera* c) {
    auto& v = Holding();
    v.erase(std::remove(v.begin(), v.end(), c), v.end());
}
}  // namespace

CutsceneCamera::~CutsceneCamera() { Forget(this); }

void CutsceneCamera::OnEnable() { TakeView(); }
// A camera made with the scene may wake before the canvases it names are in place.
void CutsceneCamera::Start() { TakeView(); }
void CutsceneCamera::OnDisable() { GiveViewBack(); }

bool CutsceneCamera::Hides(const GameObject& canvasObject) const {
    for (const auto& h : Hide)
        if (h.get() == &canvasObject) return true;
    return false;
}

void CutsceneCamera::TakeView() {
    if (!holding_) Holding().push_back(this);
    holding_ = true;
    for (const auto& h : Hide) {
        GameObject* g = h.get();
        if (!g) continue;
        Canvas* canvas = g->GetComponent<Canvas>();
        if (!canvas) {
            Log::Warning("CutsceneCamera {}: {} has no Canvas to hide", gameObject().name(), g->name());
            continue;
        }
        bool mine = false;
        for (const auto& c : held_) mine = mine || c.get() == canvas;
        if (mine) continue;
        // Off already: another cutscene camera holds it (and hands it over), or its owner does.
        if (!canvas->enabled()) continue;
        canvas->SetEnabled(false);
        held_.push_back(canvas);
    }
}

void CutsceneCamera::GiveViewBack() {
    Forget(this);
    holding_ = false;
    std::vector<Ref<Canvas>> held;
    held.swap(held_);
    for (const auto& c : held) {
        Canvas* canvas = c.get();
        if (!canvas || canvas->IsDestroyed()) continue;
        CutsceneCamera* next = nullptr;
        for (CutsceneCamera* other : Holding())
            if (other->gameObject().scene() == gameObject().scene() && other->Hides(canvas->gameObject())) next = other;
        if (next) next->held_.push_back(canvas);
        else canvas->SetEnabled(true);
    }
}

ENG_REGISTER(CutsceneCamera)
void CutsceneCamera::Bind(ClassBuilder<CutsceneCamera>& c) { c.field("Hide", &CutsceneCamera::Hide); }
