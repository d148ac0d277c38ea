/*
 * Keeps one adapter per token in a map that is created on first use and filled with simulated
 * networks. Get looks adapters up, Install replaces them, and ResetToSimulated starts over. The
 * map owns the adapters.
 */
#include "engine/services/AdNetwork.h"

#include "engine/services/SimulatedAdNetwork.h"

namespace eng {
namespace {

std::map<std::string, std::unique_ptr<AdNetwork>>& Networks() {
    static std::map<std::string, std::unique_ptr<AdNetwork>> n;
    static bool seeded = false;
    if (!seeded) {
        seeded = true;
        for (const std::string& t : AdNetworks::StandardTokens()) n[t] = std::make_unique<SimulatedAdNetwork>(t);
    }
    return n;
}

}  // namespace

const std::vector<std::string>& AdNetworks::StandardTokens() {
    static const std::vector<std::string> t{"Admob", "Chartboost", "StageAd", "AppLovin", "AdColony", "Vungle"};
    return t;
}

AdNetwork* AdNetworks::Get(const std::string& token) {
    auto& n = Networks();
    auto it = n.find(token);
    return it == n.end() ? nullptr : it->second.get();
}

void AdNetworks::Install(std::unique_ptr<AdNetwork> network) {
    if (!network) return;
    std::string t = network->Token();
    // The token was copied before the move empties `network`. An adapter already under that token
    // is destroyed here, so pointers to it from Get become invalid.
    Networks()[t] = std::move(network);
}

std::vector<std::string> AdNetworks::Tokens() {
    std::vector<std::string> out;
    for (auto& [t, n] : Networks()) out.push_back(t);
    return out;
}

void AdNetworks::ResetToSimulated() {
    auto& n = Networks();
    // Drops installed adapters as well, including those under non-standard tokens.
    n.clear();
    for (const std::string& t : StandardTokens()) n[t] = std::make_unique<SimulatedAdNetwork>(t);
    SimulatedAdNetwork::ClearScripts();
}

}  // namespace eng
