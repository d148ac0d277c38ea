#pragma once
// A scene load behind a fading loading screen with a progress bar: the black panel fades in, a
// second later the loading panel, two seconds after that the load starts and the bar
// ("LoadingScale") follows it. Its waits are real seconds, so a load asked for behind a halted
// game takes its three seconds and not three hundred. One load at a time; a scene that does not
// load leaves the loader ready for another try.
#include <memory>
#include <string>

#include "engine/anim/ClipPlayer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/inventory/NVX_UIFade.h"

class ASyncSceneLoader : public eng::Behaviour {
    ENG_CLASS(ASyncSceneLoader, eng::Behaviour)
public:
    eng::Ref<eng::ClipPlayer> CircleLoadingEffect;
    eng::Ref<NVX_UIFade> BlackGui;
    eng::Ref<NVX_UIFade> LoadingScreen;
    eng::Ref<eng::GameObject> LoadingScaleImage;   // found at run time
    eng::Ref<eng::GameObject> LoadingCanvas;

    static constexpr float kBlackSeconds = 1;      // black fade before the loading panel
    static constexpr float kPanelSeconds = 2;      // the loading panel before the load starts

    void DemoSceneLoadAsync(const std::string& scene);
    bool loading() const { return loadStarted_; }
    const std::string& target() const { return target_; }
    float progress() const { return load_ ? load_->progress : 0; }

private:
    eng::Sequence LoadSequence(std::string scene);
    std::shared_ptr<eng::AsyncOperation> load_;
    std::string target_;
    bool loadStarted_ = false;
};
