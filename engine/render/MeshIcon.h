#pragma once
// Pictures of meshes for the HUD: an item's icon is its own mesh, drawn once in software onto
// the inventory's slot backdrop (the texture "inventory_slot", or a plain dark one without it).
// The view is the one of three (three-quarters from above, from above, from the side) that
// shows the most of the mesh, so a key lying flat is seen from above and a gun from its side.
// The pixels are made when a drawing backend first asks for them: headless runs pay nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace eng {

class MeshIcon {
public:
    static constexpr int kDefaultSize = 128;
    static constexpr const char* kBackdrop = "inventory_slot";

    // The icon of `mesh` in `color` (times its vertex colours) and glowing with `emission`,
    // stretched by `scale` (the renderer's scale under the item). One sprite for each mesh,
    // colour, scale and size while anything holds it. Null without a mesh with triangles.
    static std::shared_ptr<Sprite> Get(const std::shared_ptr<Mesh>& mesh, Color color = Color::White(),
                                       Color emission = Color::Black(), Vec3 scale = Vec3(1), int size = kDefaultSize);

    // The picture itself: `size` x `size` RGBA, rows from the top, opaque. `backdrop` is the
    // slot's picture (RGBA of `backdropWidth` x `backdropHeight`, rows from the top), sampled
    // to the icon's size; empty gives a plain dark one.
    static std::vector<uint8_t> Draw(const Mesh& mesh, Color color, Color emission, Vec3 scale, int size,
                                     const std::vector<uint8_t>& backdrop = {}, int backdropWidth = 0,
                                     int backdropHeight = 0);
};

}  // namespace eng
