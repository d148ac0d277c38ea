/*
 * Runs one scene load behind a loading screen. DemoSceneLoadAsync checks the request, shows the
 * screen and releases the halted play, then hands the rest to LoadSequence, a coroutine that waits
 * out the fades, starts the engine's load and moves the bar each frame. loadStarted_ joins the
 * two: it is set before the sequence starts and turns down further requests until a failure clears
 * it.
 */
#include "game/menus/ASyncSceneLoader.h"

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/menus/AdCalls.h"
#include "game/menus/TimeHalt.h"

using namespace eng;

void ASyncSceneLoader::DemoSceneLoadAsync(const std::string& scene) {
    if (scene.empty()) {
        Log::Error("ASyncSceneLoader: no scene named to load");
        return;
    }
    if (loadStarted_) {
        Log::Warning("ASyncSceneLoader: \"{}\" is loading already; \"{}\" is not loaded", target_, scene);
        return;
    }
    loadStarted_ = true;
    target_ = scene;
    if (GameObject* c = LoadingCanvas.get()) c->SetActive(true);
    if (NVX_UIFade* ls = LoadingScreen.get()) ls->gameObject().SetActive(true);
    // The scene behind is going away: no halting screen of it holds play any longer.
    TimeHalt::ReleaseAll();
    if (ClipPlayer* c = CircleLoadingEffect.get()) c->Play();
    if (NVX_UIFade* b = BlackGui.get()) b->FadeIn();
    StartSequence(LoadSequence(scene));
    AdCalls::ShowBackToMainMenuScreenAdd();
}

// The name is taken by value so that the coroutine keeps its own copy through the waits, when the
// caller's string may be gone.
Sequence ASyncSceneLoader::LoadSequence(std::string scene) {
    co_await WaitRealSeconds(kBlackSeconds);
    if (NVX_UIFade* ls = LoadingScreen.get()) {
        if (auto* g = ls->gameObject().GetComponent<CanvasGroup>()) g->blocksRaycasts = true;
        ls->FadeIn();
    }
    co_await WaitRealSeconds(kPanelSeconds);
    load_ = Engine::Current().LoadSceneAsync(scene);
    LoadingScaleImage = Find("LoadingScale");
    while (load_ && !load_->isDone && !load_->failed) {
        // The added 0.1 fills the bar just as the loop ends: progress 0.5 shows 0.6, and 0.9 shows
        // 1.0.
        if (GameObject* g = LoadingScaleImage.get())
            if (auto* img = g->GetComponent<Image>()) img->fillAmount = load_->progress + 0.1f;
        // From here the engine lets the scene in by itself.
        if (load_->progress >= 0.9f) co_return;
        co_await NextFrame();
    }
    if (load_ && load_->failed) {
        Log::Error("ASyncSceneLoader: \"{}\" did not load; the loader is ready again", scene);
        // Dropping the failed operation makes progress() read 0 again, and clearing the flag lets
        // the next request in.
        load_.reset();
        loadStarted_ = false;
    }
}

ENG_REGISTER(ASyncSceneLoader)
void ASyncSceneLoader::Bind(ClassBuilder<ASyncSceneLoader>& c) {
    c.field("CircleLoadingEffect", &ASyncSceneLoader::CircleLoadingEffect)
        .field("BlackGui", &ASyncSceneLoader::BlackGui)
        .field("LoadingScreen", &ASyncSceneLoader::LoadingScreen)
        .field("LoadingScaleImage", &ASyncSceneLoader::LoadingScaleImage)
        .field("LoadingCanvas", &ASyncSceneLoader::LoadingCanvas)
        .op("DemoSceneLoadAsync", &ASyncSceneLoader::DemoSceneLoadAsync);
}
