/*
 * Drives the menu from flags and named controls. Start raises fadeInMusic, and Update turns that
 * flag and fadeInLoadingSound into volume changes, so other methods start a fade just by setting a
 * flag. A scene load passes through DemoSceneLoadAsync, which claims loadStarted_, switches the
 * sound over and hands the scene name to LoadSequence, which waits, loads and moves the progress
 * bar. The graphics handlers find their dropdown or toggle by object name and write to
 * QualitySettings, while ShowCurrentGraphics makes the reverse trip from the engine's values to
 * the controls.
 */
#include "game/menus/NVX_SimpleMenu.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AppInfo.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/menus/AdCalls.h"

using namespace eng;

namespace {
// Gives null when no object has that name, and callers then skip their work, so a scene may leave
// a control out.
template <class C> C* Control(const char* name) {
    GameObject* g = Find(name);
    return g ? g->GetComponent<C>() : nullptr;
}
}  // namespace

void screenLoadingClass::BindRecord(RecordBuilder<screenLoadingClass>& r) {
    r.field("SceneName", &screenLoadingClass::SceneName).field("SceneNameToDisplay", &screenLoadingClass::SceneNameToDisplay);
}

void NVX_SimpleMenu::Start() {
    // Both flags are bound fields, so values set in scene data are overridden here and the menu
    // starts with its music fading in.
    fadeOutMusic = false;
    fadeInMusic = true;
    if (Text* t = VersionText.get()) t->text = "v" + AdCalls::GetbundleVersion();
    ShowCurrentGraphics();
}

// The fades run in real time: the menu may show over a halted game.
void NVX_SimpleMenu::Update() {
    // fadeOutMusic is derived afresh each frame, so setting it elsewhere has no effect;
    // fadeInMusic alone steers the music.
    fadeOutMusic = !fadeInMusic;
    const float dt = Time::unscaledDeltaTime;
    // The volume moves by one unit per second: a full fade takes one second, and a frame of 0.02 s
    // changes it by 0.02. The clamp ends the fade at 0 or 1.
    if (AudioSource* m = MenuMusic.get()) m->volume = std::clamp(m->volume + (fadeInMusic ? dt : -dt), 0.0f, 1.0f);
    if (AudioSource* l = loadingTrack.get()) l->volume = std::clamp(l->volume + (fadeInLoadingSound ? dt : -dt), 0.0f, 1.0f);
}

void NVX_SimpleMenu::SettingsToggle() {
    GameObject* s = Settings.get();
    if (!s) return;
    auto* fade = s->GetComponent<NVX_UIFade>();
    if (s->activeSelf()) {
        if (fade) fade->FadeOut();
        // The panel stays active for the delay so that the fade-out can be seen; deactivating it
        // now would cut the fade off.
        Invoke("HideSettings", 1);
    } else {
        // The object is activated before its fade begins, and the controls are refreshed on each
        // opening because the settings may have changed while the panel was closed.
        s->SetActive(true);
        if (fade) fade->FadeIn();
        ShowCurrentGraphics();
    }
}

void NVX_SimpleMenu::HideSettings() {
    if (GameObject* s = Settings.get()) s->SetActive(false);
}

void NVX_SimpleMenu::Exit() { AppInfo::Quit(); }

// Hides the whole list first and shows activePanel last, so a panel that is itself in Panels ends
// up visible. Null leaves the listed panels hidden.
void NVX_SimpleMenu::CloseAllPanels(GameObject* activePanel) {
    for (auto& p : Panels)
        if (GameObject* g = p.get()) g->SetActive(false);
    if (activePanel) activePanel->SetActive(true);
}

void NVX_SimpleMenu::DemoSceneLoadAsync(const std::string& scene) {
    if (loadStarted_) {
        Log::Warning("NVX_SimpleMenu: a load is already under way; \"{}\" is not loaded", scene);
        return;
    }
    // Set before the sequence starts, so a second press during its opening waits is refused too.
    // It is cleared only when the load reports failure.
    loadStarted_ = true;
    if (NVX_UIFade* ls = LoadingScreen.get()) ls->gameObject().SetActive(true);
    if (ClipPlayer* c = CircleLoadingEffect.get()) c->Play();
    // Lowering one flag and raising the other makes Update cross-fade the two tracks; loadingTrack
    // is started in between so that there is sound to fade in.
    fadeInMusic = false;
    if (AudioSource* l = loadingTrack.get()) l->Play();
    fadeInLoadingSound = true;
    if (NVX_UIFade* b = BlackGui.get()) b->FadeIn();
    StartSequence(LoadSequence(scene));
    AdCalls::ShowStartButtonPressAdd();
}

// The scene name is taken by value because the sequence outlives the call that started it; a
// reference could dangle after the first wait.
Sequence NVX_SimpleMenu::LoadSequence(std::string scene) {
    co_await WaitRealSeconds(1);
    if (NVX_UIFade* ls = LoadingScreen.get()) {
        // From here the loading screen catches pointer input, so the menu behind it gets no
        // clicks.
        if (auto* g = ls->gameObject().GetComponent<CanvasGroup>()) g->blocksRaycasts = true;
        ls->FadeIn();
    }
    // Replaces whatever the bound field held with the object of this name; if none is found, the
    // load goes on without a progress bar.
    LoadingScaleImage = Find("LoadingScale");
    // With the first wait this puts the load request about three real seconds after the button
    // press.
    co_await WaitRealSeconds(2);
    load_ = Engine::Current().LoadSceneAsync(scene);
    while (load_ && !load_->isDone) {
        // The bar runs 0.1 ahead of the progress: 0.45 fills it to 0.55, and 0.9, where the loop
        // stops, fills it completely.
        if (GameObject* g = LoadingScaleImage.get())
            if (auto* img = g->GetComponent<Image>()) img->fillAmount = load_->progress + 0.1f;
        if (load_->progress >= 0.9f) {
            // The loading track starts to fade out and the sequence ends with loadStarted_ still
            // set, so further load requests stay refused.
            fadeInLoadingSound = false;
            co_return;
        }
        co_await NextFrame();
    }
    // A scene that did not load leaves the menu usable for another try.
    if (load_ && load_->failed) {
        load_.reset();
        loadStarted_ = false;
    }
}

void NVX_SimpleMenu::UpdateVolume(float v) {
    // A NaN or infinite value leaves the volume as it was; the clamp alone would not stop a NaN.
    AudioListener::volume = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : AudioListener::volume;
}

void NVX_SimpleMenu::ShowCurrentGraphics() {
    const QualityLevel& q = QualitySettings::current();
    // An index of -1 means the engine's value has no matching choice, and the dropdown then keeps
    // what it shows. Setting without notification keeps the handlers below from running.
    auto show = [](const char* name, int index) {
        if (auto* d = Control<Dropdown>(name); d && index >= 0) d->SetValueWithoutNotify(index);
    };
    // Returns the position of v in the list: with {0, 2, 4, 8}, a value of 4 gives 2. Each list
    // must keep the order used by the matching handler below.
    auto indexOf = [](std::initializer_list<int> values, int v) {
        int i = 0;
        for (int x : values) {
            if (x == v) return i;
            ++i;
        }
        return -1;
    };
    show("AA", indexOf({0, 2, 4, 8}, q.antiAliasing));
    // The order is reversed, as in TextureQuality: limit 0 is shown as the last choice, index 2.
    show("TextureQuality", indexOf({2, 1, 0}, q.masterTextureLimit));
    // The enum value itself serves as the index, so Disable, Enable and ForceEnable must be
    // numbered 0, 1 and 2, the order of the array in UpdateAnisotropic.
    show("AS", int(q.anisotropicFiltering));
    show("GeometryLevel", indexOf({1, 2, 4}, q.skinWeights));
    show("ShadowsCascades", indexOf({0, 2, 4}, q.shadowCascades));
    if (auto* t = Control<Toggle>("VSyncToogle")) t->SetIsOnWithoutNotify(q.vSyncCount > 0);
    if (auto* v = Control<Slider>("Volume")) v->SetValueWithoutNotify(AudioListener::volume);
}

// The argument is ignored and the choice is read from the dropdown itself. The range check guards
// the array; choice 3 sets 8 samples.
void NVX_SimpleMenu::MSAALevel(int) {
    auto* d = Control<Dropdown>("AA");
    if (!d) return;
    static constexpr int samples[] = {0, 2, 4, 8};
    if (d->value() >= 0 && d->value() < 4) QualitySettings::SetAntiAliasing(samples[d->value()]);
}

void NVX_SimpleMenu::TextureQuality(int) {
    auto* d = Control<Dropdown>("TextureQuality");
    if (!d) return;
    // Choice 0 sets limit 2 and choice 2 sets limit 0, so the check also keeps the limit from
    // going negative.
    if (d->value() >= 0 && d->value() < 3) QualitySettings::SetMasterTextureLimit(2 - d->value());
}

void NVX_SimpleMenu::UpdateAnisotropic(int) {
    auto* d = Control<Dropdown>("AS");
    if (!d) return;
    static constexpr AnisotropicFiltering modes[] = {AnisotropicFiltering::Disable, AnisotropicFiltering::Enable,
                                                     AnisotropicFiltering::ForceEnable};
    if (d->value() >= 0 && d->value() < 3) QualitySettings::SetAnisotropicFiltering(modes[d->value()]);
}

void NVX_SimpleMenu::BlendWeight(int) {
    auto* d = Control<Dropdown>("GeometryLevel");
    if (!d) return;
    // Index 2 stands for four weights, not three, hence the table rather than a plain offset.
    static constexpr int weights[] = {1, 2, 4};
    if (d->value() >= 0 && d->value() < 3) QualitySettings::SetSkinWeights(weights[d->value()]);
}

void NVX_SimpleMenu::VSync(int) {
    // The toggle writes only 0 or 1, while ShowCurrentGraphics shows any count above 0 as on.
    if (auto* t = Control<Toggle>("VSyncToogle")) QualitySettings::SetVSyncCount(t->isOn() ? 1 : 0);
}

void NVX_SimpleMenu::ShadowsCascades(int) {
    auto* d = Control<Dropdown>("ShadowsCascades");
    if (!d) return;
    static constexpr int cascades[] = {0, 2, 4};
    if (d->value() >= 0 && d->value() < 3) QualitySettings::SetShadowCascades(cascades[d->value()]);
}

// Publishes the public fields and operations under text names; load_ and loadStarted_ are left out
// and remain internal state.
ENG_REGISTER(NVX_SimpleMenu)
void NVX_SimpleMenu::Bind(ClassBuilder<NVX_SimpleMenu>& c) {
    c.field("sceneWallpapers", &NVX_SimpleMenu::sceneWallpapers)
        .field("MenuMusic", &NVX_SimpleMenu::MenuMusic)
        .field("fadeOutMusic", &NVX_SimpleMenu::fadeOutMusic)
        .field("fadeInMusic", &NVX_SimpleMenu::fadeInMusic)
        .field("ButtonClick", &NVX_SimpleMenu::ButtonClick)
        .field("LoadingScreen", &NVX_SimpleMenu::LoadingScreen)
        .field("LoadingScaleImage", &NVX_SimpleMenu::LoadingScaleImage)
        .field("sceneName", &NVX_SimpleMenu::sceneName)
        .field("CircleLoadingEffect", &NVX_SimpleMenu::CircleLoadingEffect)
        .field("loadingTrack", &NVX_SimpleMenu::loadingTrack)
        .field("fadeInLoadingSound", &NVX_SimpleMenu::fadeInLoadingSound)
        .field("Panels", &NVX_SimpleMenu::Panels)
        .field("BlackGui", &NVX_SimpleMenu::BlackGui)
        .field("Settings", &NVX_SimpleMenu::Settings)
        .field("VersionText", &NVX_SimpleMenu::VersionText)
        .op("SettingsToggle", &NVX_SimpleMenu::SettingsToggle)
        .op("HideSettings", &NVX_SimpleMenu::HideSettings)
        .op("Exit", &NVX_SimpleMenu::Exit)
        .op("SelectPanel", &NVX_SimpleMenu::SelectPanel)
        .op("CloseAllPanels", &NVX_SimpleMenu::CloseAllPanels)
        .op("DemoSceneLoadAsync", &NVX_SimpleMenu::DemoSceneLoadAsync)
        .op("UpdateVolume", &NVX_SimpleMenu::UpdateVolume)
        .op("MSAALevel", &NVX_SimpleMenu::MSAALevel)
        .op("TextureQuality", &NVX_SimpleMenu::TextureQuality)
        .op("UpdateAnisotropic", &NVX_SimpleMenu::UpdateAnisotropic)
        .op("BlendWeight", &NVX_SimpleMenu::BlendWeight)
        .op("VSync", &NVX_SimpleMenu::VSync)
        .op("ShadowsCascades", &NVX_SimpleMenu::ShadowsCascades)
        .op("ShowCurrentGraphics", &NVX_SimpleMenu::ShowCurrentGraphics);
}
