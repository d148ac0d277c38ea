#pragma once
// The menu screen's own behaviour: panels shown one at a time, the settings panel fading in and
// out, the graphics options acting on the quality settings in force (none of them stored), the
// master volume, the menu music cross-fading with a loading track, its own scene load behind a
// loading screen, and the version label. Its waits run in real time: a load started while a
// halting screen shows would otherwise take a hundred times longer.
#include <string>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Text.h"
#include "game/inventory/NVX_UIFade.h"

struct screenLoadingClass {
    std::string SceneName;
    std::string SceneNameToDisplay;
    static void BindRecord(eng::RecordBuilder<screenLoadingClass>& r);
};

class NVX_SimpleMenu : public eng::Behaviour {
    ENG_CLASS(NVX_SimpleMenu, eng::Behaviour)
public:
    std::vector<screenLoadingClass> sceneWallpapers;
    eng::Ref<eng::AudioSource> MenuMusic;
    bool fadeOutMusic = false;
    bool fadeInMusic = true;
    eng::Ref<eng::AudioSource> ButtonClick;
    eng::Ref<NVX_UIFade> LoadingScreen;
    eng::Ref<eng::GameObject> LoadingScaleImage;
    eng::Ref<eng::Text> sceneName;
    eng::Ref<eng::ClipPlayer> CircleLoadingEffect;
    eng::Ref<eng::AudioSource> loadingTrack;
    bool fadeInLoadingSound = false;
    eng::RefList<eng::GameObject> Panels;
    eng::Ref<NVX_UIFade> BlackGui;
    eng::Ref<eng::GameObject> Settings;
    eng::Ref<eng::Text> VersionText;

    void Start() override;
    void Update() override;

    void SettingsToggle();
    void HideSettings();
    void Exit();
    void SelectPanel(eng::GameObject* panel) { CloseAllPanels(panel); }
    void CloseAllPanels(eng::GameObject* activePanel);
    void DemoSceneLoadAsync(const std::string& scene);
    void UpdateVolume(float v);
    void MSAALevel(int);
    void TextureQuality(int);
    void UpdateAnisotropic(int);
    void BlendWeight(int);
    void VSync(int);
    void ShadowsCascades(int);
    // Sets the graphics controls and the volume slider to what is in force, without acting.
    void ShowCurrentGraphics();

private:
    eng::Sequence LoadSequence(std::string scene);
    std::shared_ptr<eng::AsyncOperation> load_;
    bool loadStarted_ = false;
};
