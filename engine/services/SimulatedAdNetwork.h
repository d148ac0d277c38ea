#pragma once
// The built-in stand-in for every ad network: it has an ad once it was asked to cache one (or
// as the console scripts it: `ads ready TOKEN true|false`), and showing it opens the ad screen,
// a full-screen page in the window with the network's name, a countdown and a close button,
// which halts the game until it is closed.
#include <map>
#include <optional>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/services/AdNetwork.h"

namespace eng {

class SimulatedAdNetwork : public AdNetwork {
public:
    explicit SimulatedAdNetwork(std::string token) : token_(std::move(token)) {}
    const std::string& Token() const override { return token_; }
    void Initialize(const std::map<std::string, std::string>& ids) override;
    bool Initialized() const override { return initialized_; }
    bool IsReady(const std::string& placement = "") const override;
    void Cache(const std::string& placement = "") override;
    bool Show(const std::string& placement, Done done) override;
    bool ShowMoreApps() override;

    // Readiness forced from the console or a test; nullopt goes back to the cached state.
    static void Script(const std::string& token, std::optional<bool> ready);
    static std::optional<bool> Scripted(const std::string& token);
    static void ClearScripts();
    // Seconds an interstitial counts down before it can be closed, and a rewarded video runs.
    static inline float interstitialSeconds = 5;
    static inline float videoSeconds = 15;

private:
    std::string token_;
    bool initialized_ = false;
    std::map<std::string, bool> cached_;
};

// The full-screen ad page. One at a time; it keeps the game halted (time scale 0) while open
// and puts back the time scale it found.
class AdScreen : public Behaviour {
    ENG_CLASS(AdScreen, Behaviour)
public:
    std::string network;
    std::string placement;
    bool rewarded = false;
    float remaining = 0;      // seconds of real time until the ad has run
    float savedTimeScale = 1;

    static AdScreen* Open(const std::string& network, const std::string& placement, bool rewarded, float seconds,
                          AdNetwork::Done done);
    static AdScreen* Current();
    // The close button: false while it is not offered yet (an interstitial still counting down).
    bool Close();
    bool CanClose() const { return rewarded || remaining <= 0; }

    void Update() override;
    void OnGUI() override;
    void OnDestroy() override;

private:
    void Finish(AdResult result);
    AdNetwork::Done done_;
    bool finished_ = false;
};

}  // namespace eng
