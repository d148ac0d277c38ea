#pragma once
// Per-item zoom settings for examination. Kept for content; nothing reads them yet.
#include "engine/scene/Behaviour.h"

class NVX_ExaminableObjectSettings : public eng::Behaviour {
    ENG_CLASS(NVX_ExaminableObjectSettings, eng::Behaviour)
public:
    float MaxZoom = 0;
    float MinZoom = 0;
    bool canZoom = false;
};
