/*
 * Combines the enabled groups from an object up through its ancestors into one alpha and two
 * flags.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

namespace eng {

CanvasGroup::State CanvasGroup::Effective(const GameObject& g) {
    State s;
    for (const GameObject* o = &g; o; o = o->transform().parentObject()) {
        bool stop = false;
        for (CanvasGroup* cg : o->GetComponents<CanvasGroup>()) {
            if (!cg->enabled()) continue;
            // Groups of 0.5 and 0.5 give 0.25; an alpha of 2 counts as 1.
            s.alpha *= math::Clamp01(cg->alpha);
            s.interactable = s.interactable && cg->interactable;
            s.blocksRaycasts = s.blocksRaycasts && cg->blocksRaycasts;
            // The climb stops after this object, so other groups beside this one still count.
            stop = stop || cg->ignoreParentGroups;
        }
        if (stop) break;
    }
    return s;
}

ENG_REGISTER(CanvasGroup)
void CanvasGroup::Bind(ClassBuilder<CanvasGroup>& c) {
    c.field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace eng
