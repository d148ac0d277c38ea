#pragma once
// Puts the icon where the scene's "IconAdPosition" object stands.
#include "engine/scene/Behaviour.h"

class IconAdPosition : public eng::Behaviour {
    ENG_CLASS(IconAdPosition, eng::Behaviour)
public:
    void Start() override;
};
