/*
 * Keeps one level list for the whole run and fills it on first use. Levels, and through it Count
 * and At, triggers the first read; both reload calls parse into a fresh container and let Take
 * swap it in or keep the old list.
 */
#include "game/menus/LevelList.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace {
struct State {
    bool loaded = false;
    std::vector<Level> levels;
};
State& S() {
    static State s;
    return s;
}
bool Take(std::optional<LevelContainer> c, const std::string& origin, const std::string& error) {
    if (!c) {
        eng::Log::Error("Levels not read, {} kept: {}", S().levels.size(), error);
        return false;
    }
    // A valid document without a level list counts as success and empties the list. Pointers
    // handed out by At end here, as they do on Reset.
    S().levels = c->Levels ? std::move(*c->Levels) : std::vector<Level>{};
    eng::Log::Info("Levels read from {}: {}", origin, S().levels.size());
    return true;
}
void EnsureLoaded() {
    if (S().loaded) return;
    // Set before the read, so a missing or broken file is tried once and not again at every call.
    S().loaded = true;
    LevelList::Reload(LevelList::ShippedPath());
}
}  // namespace

std::string LevelList::ShippedPath() { return eng::Files::ContentDir() + "/levels.xml"; }

const std::vector<Level>& LevelList::Levels() {
    EnsureLoaded();
    return S().levels;
}

int LevelList::Count() { return int(Levels().size()); }

const Level* LevelList::At(int level) {
    const auto& l = Levels();
    return level >= 0 && level < int(l.size()) ? &l[size_t(level)] : nullptr;
}

bool LevelList::Reload(const std::string& path) {
    // An explicit reload counts as the first use: even if it fails, the shipped file is not read
    // afterwards until Reset.
    S().loaded = true;
    std::string error;
    auto c = LevelContainer::Load(path, error);
    return Take(std::move(c), path, error);
}

bool LevelList::ReloadFromText(const std::string& text, const std::string& origin) {
    S().loaded = true;
    std::string error;
    auto c = LevelContainer::LoadFromText(text, error);
    // LoadFromText does not know where its text came from, so the origin is added here; Load
    // already puts the path in its errors.
    return Take(std::move(c), origin, error + (error.empty() ? "" : " (" + origin + ")"));
}

void LevelList::Reset() { S() = State{}; }
