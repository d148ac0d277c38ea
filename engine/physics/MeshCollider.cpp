#include "engine/physics/MeshCollider.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace eng {
namespace {

void BuildBox(Vec3 size, std::vector<Vec3>& v, std::vector<int>& t) {
    Vec3 h = size * 0.5f;
    v.clear();
    for (int i = 0; i < 8; ++i) v.push_back(Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z));
    t = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4, 2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
}

void BuildPlane(Vec3 size, std::vector<Vec3>& v, std::vector<int>& t) {
    Vec3 h = size * 0.5f;
    v = {{-h.x, 0, -h.z}, {h.x, 0, -h.z}, {-h.x, 0, h.z}, {h.x, 0, h.z}};
    t = {0, 2, 1, 1, 2, 3};
}

}  // namespace

void MeshCollider::SetMesh(std::vector<Vec3> verts, std::vector<int> tris) {
    vertices = std::move(verts);
    triangles = std::move(tris);
    primitive.clear();
    ++revision_;
}

void MeshCollider::SetPrimitive(const std::string& name, Vec3 primitiveSize) {
    primitive = name;
    size = primitiveSize;
    ++revision_;
}

ShapeDesc MeshCollider::Describe() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Mesh;
    d.center = center;
    if (primitive.empty()) {
        d.vertices = &vertices;
        d.triangles = &triangles;
        // Sizes stand in for a content hash: SetMesh bumps the revision for edits of the same size.
        d.meshRevision = revision_ * 1000003u + vertices.size() * 31u + triangles.size();
        return d;
    }
    if (primitive != builtPrimitive_ || size != builtSize_) {
        builtPrimitive_ = primitive;
        builtSize_ = size;
        primVertices_.clear();
        primTriangles_.clear();
        if (primitive == "Box") BuildBox(size, primVertices_, primTriangles_);
        else if (primitive == "Plane") BuildPlane(size, primVertices_, primTriangles_);
        else Log::Error("MeshCollider on {}: unknown primitive \"{}\" (Box or Plane)", gameObject().name(), primitive);
    }
    d.vertices = &primVertices_;
    d.triangles = &primTriangles_;
    d.size = size;
    d.meshRevision = std::hash<std::string>{}(primitive);
    return d;
}

ENG_REGISTER(MeshCollider)

void MeshCollider::Bind(ClassBuilder<MeshCollider>& c) {
    c.field("vertices", &MeshCollider::vertices)
        .field("triangles", &MeshCollider::triangles)
        .field("primitive", &MeshCollider::primitive)
        .field("size", &MeshCollider::size);
}

}  // namespace eng
