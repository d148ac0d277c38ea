#pragma once
// The on-screen message line: ShowTextInfo shows a text for 2 s. Game behaviours send it to the
// player object.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"

class NVX_UITextManager : public eng::Behaviour {
    ENG_CLASS(NVX_UITextManager, eng::Behaviour)
public:
    eng::Ref<eng::Text> mainText;   // the text of the object named "itemInteraction"

    void ShowTextInfo(const std::string& text);

    void Start() override;

private:
    bool Bound();
    eng::Sequence ClearLater();
};
