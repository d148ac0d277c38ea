#pragma once
// The asynchronous loading screen: loads a scene in the background and shows how far the load
// has got on a filled image and an optional percentage text. The bar follows the real load and
// never runs ahead of it; it moves on in real time, so a halted game (time scale 0.01) does not
// stretch the load. The new scene is let in once the load is complete and the screen has shown
// for `minimumSeconds`, so a fast load still reads as a load rather than a flicker.
#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Engine.h"

namespace eng {

class Image;
class Text;

class LoadingScreen : public Behaviour {
    ENG_CLASS(LoadingScreen, Behaviour)
public:
    Ref<Image> progressBar;        // a filled image
    Ref<Text> percentText;
    float minimumSeconds = 1.0f;   // real seconds
    float shownProgress = 0;       // 0..1, what the bar shows

    // Starts loading `scene`; false (with a log line) when a load is already running or the name
    // is empty. A scene that does not load is logged by the engine and the current one stays.
    bool Load(const std::string& scene);
    bool loading() const { return op_ != nullptr; }
    const std::string& target() const { return target_; }

    void Update() override;

private:
    std::shared_ptr<AsyncOperation> op_;
    std::string target_;
    float elapsed_ = 0;
    void Show();
};

}  // namespace eng
