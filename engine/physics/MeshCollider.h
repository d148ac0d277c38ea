#pragma once
// A static triangle mesh. Filled from code with SetMesh, or from a scene file with `vertices` and
// `triangles` (three indices per triangle), with one `primitive` ("Box" or "Plane", sized by
// `size`; a plane lies in X-Z and faces up), or with a list of `parts`, each a primitive placed in
// the object's space (the walls and floors of a room as one collider).
#include <string>

#include "engine/physics/Collider.h"

namespace eng {

struct MeshPart {
    std::string primitive = "Box";
    Vec3 center{0};
    Vec3 size{1};
    Vec3 rotation{0};   // Euler degrees
    bool operator==(const MeshPart&) const = default;
    static void BindRecord(RecordBuilder<MeshPart>& r);
};

class MeshCollider : public Collider {
    ENG_CLASS(MeshCollider, Collider)
public:
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    std::string primitive;
    Vec3 size{1};
    std::vector<MeshPart> parts;

    void SetMesh(std::vector<Vec3> verts, std::vector<int> tris);
    void SetPrimitive(const std::string& name, Vec3 primitiveSize);
    ShapeDesc Describe() const override;

private:
    mutable uint64_t revision_ = 0;
    mutable std::string builtPrimitive_;
    mutable Vec3 builtSize_{0};
    mutable std::vector<MeshPart> builtParts_;
    mutable std::vector<Vec3> primVertices_;
    mutable std::vector<int> primTriangles_;
};

}  // namespace eng
