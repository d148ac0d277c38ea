/*
 * Binds the two zoom limits and the zoom switch by name; the class holds data and runs no logic.
 */
#include "game/inventory/NVX_ExaminableObjectSettings.h"

#include "engine/scene/GameObject.h"

ENG_REGISTER(NVX_ExaminableObjectSettings)
void NVX_ExaminableObjectSettings::Bind(eng::ClassBuilder<NVX_ExaminableObjectSettings>& c) {
    c.field("MaxZoom", &NVX_ExaminableObjectSettings::MaxZoom)
        .field("MinZoom", &NVX_ExaminableObjectSettings::MinZoom)
        .field("canZoom", &NVX_ExaminableObjectSettings::canZoom);
}
