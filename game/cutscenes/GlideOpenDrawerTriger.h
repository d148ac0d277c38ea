/*
 * A drawer reference is the only field this trigger adds; the constructor raises both flags,
 * though only OnStart needs to move the drawer.
 */
#pragma once
// Moves a drawer when its point is reached.
#include "engine/services/FlythroughTrigger.h"
#include "game/inventory/NVX_Drawer.h"

class GlideOpenDrawerTriger : public eng::FlythroughTrigger {
    ENG_CLASS(GlideOpenDrawerTriger, eng::FlythroughTrigger)
public:
    eng::Ref<NVX_Drawer> Drawer;

    GlideOpenDrawerTriger() { m_triggerAtStart = m_triggerAtEnd = true; }
    void OnStart(eng::FlythroughPoint* poi) override;
    void OnEnd(eng::FlythroughPoint* poi) override;
};
