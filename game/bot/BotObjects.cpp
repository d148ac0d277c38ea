#include "game/bot/BotObjects.h"

#include "engine/scene/Engine.h"

using namespace eng;

namespace {
// As the scene's own lookup finds it: the first active object of that name or path; otherwise
// one that is switched off for now (a lamp the generator lights, the clown's key), watched
// until it shows.
GameObject* Search(std::string_view nameOrPath) {
    Engine* e = Engine::CurrentOrNull();
    if (!e || nameOrPath.empty()) return nullptr;
    if (GameObject* g = e->scene().Find(nameOrPath)) return g;
    return e->scene().FindPath(nameOrPath, true);
}
}  // namespace

GameObject* BotObjects::Get(std::string_view nameOrPath) const {
    if (nameOrPath.empty()) return nullptr;
    auto it = entries_.find(nameOrPath);
    if (it == entries_.end()) it = entries_.emplace(std::string(nameOrPath), Entry{}).first;
    Entry& e = it->second;
    GameObject* g = e.object.get();
    if (g && g->IsDestroyed()) g = nullptr;
    // Its object went (taken, killed, a new day's): one more look, then none until the next round.
    const bool lost = !g && e.object.id() != 0;
    if (!g && (lost || e.lookedIn != round_)) {
        g = Search(nameOrPath);
        e.object = g;
        e.lookedIn = round_;
    }
    return g && g->activeInHierarchy() ? g : nullptr;
}

void BotObjects::Rebind() { ++round_; }

void BotObjects::LookAgain(std::string_view nameOrPath) {
    auto it = entries_.find(nameOrPath);
    if (it != entries_.end() && !it->second.object) it->second.lookedIn = ~0u;
}
