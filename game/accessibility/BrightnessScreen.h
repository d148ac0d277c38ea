#pragma once
// The brightness calibration: the clown's symbol drawn in a few dark shades on black, each
// graded as the picture will be; the player moves the slider until the darkest is barely
// visible and confirms. It opens by itself on the first start (while "BrightnessCalibrated" is
// absent) and from the accessibility page. The grade itself is ComfortSettings' to apply.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"

class BrightnessScreen : public eng::Behaviour {
    ENG_CLASS(BrightnessScreen, eng::Behaviour)
public:
    eng::RefList<eng::Image> Symbols;     // darkest first
    std::vector<float> Shades{0.025f, 0.08f, 0.3f};   // their grey before the grade, display encoded
    eng::Ref<eng::GameObject> Page;       // what opens and closes; its own object when empty
    bool OpenOnFirstStart = true;

    static bool Calibrated();
    void Open();
    void Confirm();                        // stores the calibration and closes
    void Start() override;
    void Update() override;
};
