/*
 * Imitates an ad network inside the game window. Cache marks a placement as available, IsReady
 * reports it, and Show uses it up and opens an AdScreen, which hands the result to the callback
 * when it finishes. The page sets the time scale to 0, counts down in unscaled time and draws
 * itself in OnGUI. One page can be open at a time, tracked by a reference in this file; forced
 * readiness sits in a map by token that the network objects share.
 */
#include "engine/services/SimulatedAdNetwork.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/ui/GUI.h"

namespace eng {
namespace {

// An entry that holds nullopt means the same as no entry: Scripted returns nullopt for both, and
// IsReady falls through to the cached state.
std::map<std::string, std::optional<bool>>& Scripts() {
    static std::map<std::string, std::optional<bool>> s;
    return s;
}

Ref<AdScreen>& CurrentScreen() {
    static Ref<AdScreen> r;
    return r;
}

}  // namespace

void SimulatedAdNetwork::Initialize(const std::map<std::string, std::string>&) { initialized_ = true; }

// A scripted value is looked up by token alone, so it covers all placements of the network and
// applies even before Initialize.
bool SimulatedAdNetwork::IsReady(const std::string& placement) const {
    if (auto s = Scripted(token_)) return *s;
    auto it = cached_.find(placement);
    return initialized_ && it != cached_.end() && it->second;
}

void SimulatedAdNetwork::Cache(const std::string& placement) {
    if (initialized_) cached_[placement] = true;
}

// The ready mark is cleared before the page opens, so the next ad needs a new Cache call unless
// readiness is scripted. When the result is false, `done` is dropped without being called.
bool SimulatedAdNetwork::Show(const std::string& placement, Done done) {
    if (!IsReady(placement) || AdScreen::Current()) return false;
    cached_[placement] = false;
    // The placement name alone picks the mode: "rewardedVideo" runs for videoSeconds, anything
    // else counts down interstitialSeconds.
    const bool rewarded = placement == "rewardedVideo";
    return AdScreen::Open(token_, placement, rewarded, rewarded ? videoSeconds : interstitialSeconds, std::move(done)) !=
           nullptr;
}

// Needs no cached ad. With 0 seconds to run the page can be closed at once, and without a callback
// its result goes nowhere.
bool SimulatedAdNetwork::ShowMoreApps() {
    if (!initialized_ || AdScreen::Current()) return false;
    return AdScreen::Open(token_, "moreApps", false, 0, nullptr) != nullptr;
}

void SimulatedAdNetwork::Script(const std::string& token, std::optional<bool> ready) { Scripts()[token] = ready; }
std::optional<bool> SimulatedAdNetwork::Scripted(const std::string& token) {
    auto it = Scripts().find(token);
    return it == Scripts().end() ? std::nullopt : it->second;
}
void SimulatedAdNetwork::ClearScripts() { Scripts().clear(); }

AdScreen* AdScreen::Open(const std::string& network, const std::string& placement, bool rewarded, float seconds,
                         AdNetwork::Done done) {
    Engine* e = Engine::CurrentOrNull();
    if (!e || Current()) return nullptr;
    GameObject* g = e->CreateObject("AdScreen");
    // Keeps the page through a scene load, so a load does not cut the ad short.
    e->DontDestroyOnLoad(g);
    auto* s = g->AddComponent<AdScreen>();
    s->network = network;
    s->placement = placement;
    s->rewarded = rewarded;
    s->remaining = seconds;
    s->done_ = std::move(done);
    // Saved before it is overwritten. If the game was already halted, 0 is saved and 0 comes back,
    // so the ad does not resume it.
    s->savedTimeScale = Time::timeScale;
    Time::timeScale = 0;
    CurrentScreen() = s;
    Log::Info("Ad screen open: {} {}", network, rewarded ? "rewarded video" : placement.empty() ? "interstitial" : placement);
    return s;
}

AdScreen* AdScreen::Current() {
    AdScreen* s = CurrentScreen().get();
    return s && !s->gameObject().IsDestroyed() ? s : nullptr;
}

// A rewarded video can be closed at any moment, and the time left decides the result: Skipped with
// 4 s to go, Finished at 0. Other pages get past CanClose only at 0 and so report Finished here.
bool AdScreen::Close() {
    if (finished_ || !CanClose()) return false;
    // Finish comes before Destroy: it sets finished_, which keeps OnDestroy from reporting Failed
    // as well.
    Finish(remaining <= 0 ? AdResult::Finished : AdResult::Skipped);
    Destroy(&gameObject());
    return true;
}

void AdScreen::Finish(AdResult result) {
    if (finished_) return;
    finished_ = true;
    // Put back what we found, unless someone changed it meanwhile.
    if (Time::timeScale == 0) Time::timeScale = savedTimeScale;
    Log::Info("Ad screen closed: {} ({})", network,
              result == AdResult::Finished ? "watched" : result == AdResult::Skipped ? "closed early" : "failed");
    // The page gives up its slot before the callback runs, so the callback can open the next ad.
    // Moving done_ out first means the callback no longer depends on this object's member.
    if (CurrentScreen().get() == this) CurrentScreen().reset();
    if (auto d = std::move(done_)) d(result);
}

// The time scale is 0 while the page is open, so scaled time would never count down.
void AdScreen::Update() { remaining = std::max(0.0f, remaining - Time::unscaledDeltaTime); }

void AdScreen::OnGUI() {
    const float w = float(Screen::width), h = float(Screen::height);
    // Solid fills: a plain texture tinted, so nothing of the game shows through.
    const auto white = Assets::Get<Texture>("white");
    GUI::color = Color(0.04f, 0.04f, 0.07f, 1);
    GUI::DrawTexture({0, 0, w, h}, white.get());
    GUI::color = Color(0.78f, 0.16f, 0.2f, 1);
    GUI::DrawTexture({w * 0.1f, h * 0.2f, w * 0.8f, h * 0.32f}, white.get());
    // The tint stays in GUI::color until the next assignment, so it returns to white before the
    // texts.
    GUI::color = Color::White();
    GUIStyle name = GUI::skin.label;
    name.fontSize = int(h / 10);
    name.alignment = TextAnchor::MiddleCenter;
    GUI::Label({w * 0.1f, h * 0.2f, w * 0.8f, h * 0.32f}, network, name);
    GUIStyle line = GUI::skin.label;
    line.fontSize = int(h / 26);
    line.alignment = TextAnchor::MiddleCenter;
    std::string kind = rewarded ? "Rewarded video" : placement == "moreApps" ? "More games" : "Advertisement";
    GUI::Label({0, h * 0.56f, w, h * 0.08f}, kind, line);
    // Rounded up, so 4.2 s left shows as 5 and the number does not reach 0 while time remains.
    const int secs = int(std::ceil(remaining));
    std::string count = rewarded ? (remaining > 0 ? fmt::format("Reward in {} s", secs) : "Reward earned")
                                 : (remaining > 0 ? fmt::format("You can close this ad in {} s", secs) : "");
    GUI::Label({0, h * 0.65f, w, h * 0.08f}, count, line);
    if (rewarded) {
        // How far the video has run.
        const float total = std::max(SimulatedAdNetwork::videoSeconds, 0.001f);
        const float done = std::clamp(1 - remaining / total, 0.0f, 1.0f);
        GUI::color = Color(0.25f, 0.25f, 0.3f, 1);
        GUI::DrawTexture({w * 0.2f, h * 0.76f, w * 0.6f, h * 0.025f}, white.get());
        GUI::color = Color(1, 0.8f, 0.25f, 1);
        GUI::DrawTexture({w * 0.2f, h * 0.76f, w * 0.6f * done, h * 0.025f}, white.get());
        GUI::color = Color::White();
    }
    if (CanClose()) {
        GUIStyle close = GUI::skin.button;
        close.fontSize = int(h / 28);
        close.alignment = TextAnchor::MiddleCenter;
        if (GUI::Button({w - h * 0.16f - 16, 16, h * 0.16f, h * 0.09f}, "Close", close)) Close();
    }
}

void AdScreen::OnDestroy() {
    // Gone without the button (a scene teardown, the engine closing): the ad did not finish.
    if (!finished_) Finish(AdResult::Failed);
}

ENG_REGISTER(AdScreen)
void AdScreen::Bind(ClassBuilder<AdScreen>& c) {
    c.field("network", &AdScreen::network)
        .field("placement", &AdScreen::placement)
        .field("rewarded", &AdScreen::rewarded)
        .field("remaining", &AdScreen::remaining)
        .op("Close", &AdScreen::Close);
}

}  // namespace eng
