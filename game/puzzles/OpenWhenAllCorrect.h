#pragma once
// The picture-frame puzzle: once every frame shows its right picture, the locked door unlocks and
// swings open, and the puzzle is done.
#include "engine/scene/Behaviour.h"
#include "game/inventory/NVX_NormalDoor.h"
#include "game/puzzles/FrameChanger.h"

class OpenWhenAllCorrect : public eng::Behaviour {
    ENG_CLASS(OpenWhenAllCorrect, eng::Behaviour)
public:
    eng::RefList<FrameChanger> Frames;
    bool AllCorrected = false;
    eng::Ref<NVX_NormalDoor> Door;
    void Start() override;
    void LateUpdate() override;

private:
    bool warned_ = false;
};
