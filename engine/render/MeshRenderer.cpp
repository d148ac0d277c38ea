/*
 * Keeps each mesh renderer in the live list from construction to destruction, works out the colour
 * and emission for a material slot, and binds the fields and operations by name.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/LiveList.h"
#include "engine/scene/GameObject.h"

namespace eng {

MeshRenderer::MeshRenderer() { LiveList<MeshRenderer>::Add(this); }
MeshRenderer::~MeshRenderer() { LiveList<MeshRenderer>::Remove(this); }

// The override wins for any slot; otherwise the slot's own material decides. An index past the end
// or a null material gives white.
Color MeshRenderer::EffectiveColor(size_t i) const {
    if (useColor) return color;
    if (i < materials.size() && materials[i]) return materials[i]->color;
    return Color::White();
}

// Same order as the colour, but the fallback is black: no glow.
Color MeshRenderer::EffectiveEmission(size_t i) const {
    if (useEmission) return emission;
    if (i < materials.size() && materials[i]) return materials[i]->emissionColor;
    return Color::Black();
}

ENG_REGISTER(MeshRenderer)
void MeshRenderer::Bind(ClassBuilder<MeshRenderer>& c) {
    c.field("mesh", &MeshRenderer::mesh)
        .field("materials", &MeshRenderer::materials)
        .field("castShadows", &MeshRenderer::castShadows)
        .field("receiveShadows", &MeshRenderer::receiveShadows)
        .field("useColor", &MeshRenderer::useColor)
        .field("color", &MeshRenderer::color)
        .field("useEmission", &MeshRenderer::useEmission)
        .field("emission", &MeshRenderer::emission)
        .op("SetColor", &MeshRenderer::SetColor)
        .op("SetEmission", &MeshRenderer::SetEmission)
        .op("ClearOverrides", &MeshRenderer::ClearOverrides);
}

}  // namespace eng
