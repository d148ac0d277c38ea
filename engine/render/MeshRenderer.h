#pragma once
// Draws a mesh with its materials. `color` and `emission` tweak one object without touching
// the shared material (a flickering lamp dimming its glow, a highlighted pick-up).
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace eng {

class MeshRenderer : public Component {
    ENG_CLASS(MeshRenderer, Component)
public:
    MeshRenderer();
    ~MeshRenderer() override;

    MeshRef mesh;
    std::vector<MaterialRef> materials;
    bool castShadows = true;
    bool receiveShadows = true;
    bool useColor = false;          // `color` replaces the material colour
    Color color = Color::White();
    bool useEmission = false;       // `emission` replaces the material emission
    Color emission = Color::Black();

    void SetColor(Color c) { useColor = true; color = c; }
    void SetEmission(Color c) { useEmission = true; emission = c; }
    void ClearOverrides() { useColor = useEmission = false; }
    Material* material() const { return materials.empty() ? nullptr : materials[0].get(); }
    Color EffectiveColor(size_t materialIndex = 0) const;
    Color EffectiveEmission(size_t materialIndex = 0) const;
};

}  // namespace eng
