/*
 * Looks assets up by kind and name in one process-wide state: those handed in through Add first,
 * then those loaded before, and last the loader registered for the kind. Callers share the asset
 * through the shared_ptr.
 */
#include "engine/core/Assets.h"

#include <map>

namespace eng {
namespace {
struct AssetState {
    std::map<std::string, Assets::Loader> loaders;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<void>> cache;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<void>> added;
};
// Built on first use, so loaders can be registered from static initialisers in any order.
AssetState& S() {
    static AssetState s;
    return s;
}
}  // namespace

void Assets::RegisterLoader(const std::string& kind, Loader loader) { S().loaders[kind] = std::move(loader); }

std::shared_ptr<void> Assets::Load(const std::string& kind, const std::string& name, std::string& error) {
    auto& s = S();
    auto key = std::make_pair(kind, name);
    if (auto it = s.added.find(key); it != s.added.end()) return it->second;
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    auto l = s.loaders.find(kind);
    if (l == s.loaders.end()) {
        error = fmt::format("no loader for assets of kind {}", kind);
        return nullptr;
    }
    auto asset = l->second(name, error);
    if (!asset) {
        if (error.empty()) error = fmt::format("{} \"{}\" not found", kind, name);
        return nullptr;
    }
    // Only a success is remembered; a failed name goes to the loader again next time.
    s.cache[key] = asset;
    return asset;
}

void Assets::Add(const std::string& kind, const std::string& name, std::shared_ptr<void> asset) {
    S().added[{kind, name}] = std::move(asset);
}

// Drops the added assets too, but keeps the loaders.
void Assets::ClearCache() {
    S().cache.clear();
    S().added.clear();
}

}  // namespace eng
