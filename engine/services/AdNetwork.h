#pragma once
// Ad networks behind one interface, one adapter per network token of the ads configuration
// ("Admob", "Chartboost", ...). The game only initialises them, asks whether an ad is ready,
// has one cached and shows it; a real network's SDK replaces an adapter by installing its own
// under the same token.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

enum class AdResult { Failed, Skipped, Finished };

class AdNetwork {
public:
    using Done = std::function<void(AdResult)>;
    virtual ~AdNetwork() = default;
    virtual const std::string& Token() const = 0;
    // Ids by kind ("AppID", "AppSignature", ...); kinds a network does not know are ignored.
    virtual void Initialize(const std::map<std::string, std::string>& ids) = 0;
    virtual bool Initialized() const = 0;
    // `placement` empty: the network's interstitial; "rewardedVideo": its rewarded video.
    virtual bool IsReady(const std::string& placement = "") const = 0;
    virtual void Cache(const std::string& placement = "") = 0;
    // Shows a ready ad and returns true; `done` is called once when it closes. Returns false
    // (and never calls `done`) when nothing is ready.
    virtual bool Show(const std::string& placement, Done done) = 0;
    virtual bool ShowMoreApps() { return false; }
};

class AdNetworks {
public:
    // The networks known by token; unknown tokens give null.
    static AdNetwork* Get(const std::string& token);
    static void Install(std::unique_ptr<AdNetwork> network);
    static std::vector<std::string> Tokens();
    // Back to fresh simulated networks for every token (tests, start of a run).
    static void ResetToSimulated();
    static const std::vector<std::string>& StandardTokens();
};

}  // namespace eng
