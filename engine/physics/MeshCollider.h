#pragma once
// A static triangle mesh. Filled from code with SetMesh, or from a scene file either with
// `vertices` and `triangles` (three indices per triangle) or with a `primitive` ("Box" or
// "Plane", sized by `size`; a plane lies in X-Z and faces up).
#include <string>

#include "engine/physics/Collider.h"

namespace eng {

class MeshCollider : public Collider {
    ENG_CLASS(MeshCollider, Collider)
public:
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    std::string primitive;
    Vec3 size{1};

    void SetMesh(std::vector<Vec3> verts, std::vector<int> tris);
    void SetPrimitive(const std::string& name, Vec3 primitiveSize);
    ShapeDesc Describe() const override;

private:
    uint64_t revision_ = 0;
    mutable std::string builtPrimitive_;
    mutable Vec3 builtSize_{0};
    mutable std::vector<Vec3> primVertices_;
    mutable std::vector<int> primTriangles_;
};

}  // namespace eng
