#pragma once
// Marks a cutscene's camera (the roof escape's view of the pad). While its object is active the
// cutscene has the view, and the gameplay canvases in `Hide` are not drawn: no hint, prompt,
// counter or HUD over a view the player does not steer. They come back when the last cutscene
// camera that hides them goes. Only what it switched off itself is switched on again, so a
// canvas something else turned off stays off.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

class CutsceneCamera : public eng::Behaviour {
    ENG_CLASS(CutsceneCamera, eng::Behaviour)
public:
    eng::RefList<eng::GameObject> Hide;   // objects carrying a root Canvas

    ~CutsceneCamera() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void TakeView();
    void GiveViewBack();
    bool Hides(const eng::GameObject& canvasObject) const;
    bool holding_ = false;
    std::vector<eng::Ref<eng::Canvas>> held_;   // the canvases this camera switched off
};
