#pragma once
// Meshes, assets of kind "Mesh". The primitives are built in code: "Box" (or "Cube") 1x1x1,
// "Sphere" of diameter 1, "Cylinder" and "Capsule" of diameter 1 and height 2, "Plane" 10x10
// facing up, "Quad" 1x1 facing -Z. Any other NAME is a recipe, content/meshes/NAME.yaml,
// that combines primitives and other recipes, each moved, turned, scaled and coloured:
//
//   parts:
//     - {shape: box, position: [0, 0.75, 0], scale: [1.2, 0.06, 0.8], color: [0.45, 0.28, 0.15]}
//     - {mesh: chair, position: [0, 0, -0.6], rotation: [0, 180, 0]}
//     - {shape: sphere, position: [0.5, 0.9, 0], scale: 0.05, segments: 8}
//
// Round parts (sphere, capsule, cylinder) go `segments` round (3 to 64): the recipe's own
// `segments: N` beside its parts (24 when left out), a part's own overriding it. A sphere gets
// two thirds as many rings, a capsule's cap a third; a mesh part keeps the detail of its recipe.
// Every triangle is paid for on the main thread under software GL, so a part gets the
// segments its size on screen needs (docs/rendering.md, "Mesh detail").
//
// Triangles wind clockwise seen from outside (left-handed): for corners a, b, c,
// cross(b - a, c - a) points out of the surface. Part colours go into the vertex colours. The
// texture coordinates of a recipe's shapes are in metres, each face projected along the axis it
// looks down in the part's frame, so a textured recipe shows one grain size on every part.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Math.h"

namespace eng {

class Mesh {
public:
    static constexpr const char* kAssetKind = "Mesh";
    std::string name;
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Vec2> uv;
    std::vector<Color> colors;
    std::vector<uint32_t> indices;   // triangles
    Vec3 boundsMin{0}, boundsMax{0};

    size_t vertexCount() const { return vertices.size(); }
    size_t triangleCount() const { return indices.size() / 3; }
    void RecalculateBounds();
    // Adds `part` moved by `transform`, its vertices coloured `color`.
    void Append(const Mesh& part, const glm::mat4& transform, Color color);

    static Mesh Box();
    static Mesh Sphere(int segments = 24, int rings = 16);
    static Mesh Cylinder(int segments = 24);
    static Mesh Capsule(int segments = 24, int ringsPerCap = 8);
    static Mesh Plane(int cells = 10);
    static Mesh Quad();
    // The primitive called `name` ("Box", "box", "Cube", ...), or null.
    static std::shared_ptr<Mesh> Primitive(std::string_view name);

    // Strict: an unknown key, shape or mesh is an error "FILE:LINE: message".
    static std::shared_ptr<Mesh> FromRecipe(const std::string& text, const std::string& name, const std::string& file,
                                            std::string& error);
    static std::shared_ptr<Mesh> Load(const std::string& name, std::string& error);
};

using MeshRef = AssetRef<Mesh>;

}  // namespace eng
