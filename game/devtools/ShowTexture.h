#pragma once
// Draws a texture over the whole screen while `show` is set (from its start on).
#include "engine/render/Texture.h"
#include "engine/scene/Behaviour.h"

class ShowTexture : public eng::Behaviour {
    ENG_CLASS(ShowTexture, eng::Behaviour)
public:
    bool show = false;
    eng::TextureRef textureToShow;
    void Start() override { show = true; }
    void OnGUI() override;
};
