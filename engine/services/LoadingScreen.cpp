/*
 * Runs one scene load at a time and shows its progress. Load starts the operation with activation
 * held back, Update raises the shown value each frame and finally allows activation, and Show
 * copies the value to whichever widgets are set.
 */
#include "engine/services/LoadingScreen.h"

#include "engine/scene/GameObject.h"
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace eng {

bool LoadingScreen::Load(const std::string& scene) {
    if (op_) {
        Log::Warning("LoadingScreen: already loading \"{}\"; \"{}\" is not loaded", target_, scene);
        return false;
    }
    if (scene.empty()) {
        Log::Warning("LoadingScreen: no scene to load");
        return false;
    }
    target_ = scene;
    elapsed_ = 0;
    shownProgress = 0;
    op_ = Engine::Current().LoadSceneAsync(scene);
    // Held back at once, or a quick load could switch scenes before minimumSeconds is over.
    op_->allowSceneActivation = false;
    Show();
    return true;
}

void LoadingScreen::Update() {
    if (!op_) return;
    elapsed_ += Time::unscaledDeltaTime;
    if (op_->failed) {
        // Dropping the operation lets Load be called again.
        op_.reset();
        return;
    }
    // The engine's load climbs to 0.9 and waits there for activation: that is the whole load.
    float real = std::clamp(op_->progress / 0.9f, 0.0f, 1.0f);
    float timed = minimumSeconds > 0 ? std::clamp(elapsed_ / minimumSeconds, 0.0f, 1.0f) : 1.0f;
    // The slower of the two leads: progress 0.45 is half the load, but 0.5 s of a 2 s minimum
    // gives 0.25, so the bar shows 0.25. The outer max keeps it from moving back.
    shownProgress = std::max(shownProgress, std::min(real, timed));
    Show();
    if (real >= 1 && timed >= 1) op_->allowSceneActivation = true;
}

void LoadingScreen::Show() {
    if (Image* bar = progressBar.get()) bar->fillAmount = shownProgress;
    if (Text* t = percentText.get()) t->text = std::to_string(int(std::lround(shownProgress * 100))) + "%";
}

ENG_REGISTER(LoadingScreen)
void LoadingScreen::Bind(ClassBuilder<LoadingScreen>& c) {
    c.field("progressBar", &LoadingScreen::progressBar)
        .field("percentText", &LoadingScreen::percentText)
        .field("minimumSeconds", &LoadingScreen::minimumSeconds)
        .field("shownProgress", &LoadingScreen::shownProgress)
        .op("Load", &LoadingScreen::Load);
}

}  // namespace eng
