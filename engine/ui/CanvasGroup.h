#pragma once
// Fades and gates a UI subtree: nested groups multiply their alpha and AND their flags, up to
// a group that ignores its parents. A group that does not block rays lets presses through to
// what lies below; one that is not interactable takes no presses either.
#include "engine/scene/Component.h"

namespace eng {

class CanvasGroup : public Component {
    ENG_CLASS(CanvasGroup, Component)
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // What the enabled groups on `g` and its ancestors make of it.
    static State Effective(const GameObject& g);
};

}  // namespace eng
