/*
 * Supplies triangle geometry from one of three sources: a list of parts, a single primitive, or
 * raw arrays, in that order of preference. `Describe` builds primitives only when their inputs
 * differ from those last built, and caches the result in mutable members. The description holds
 * pointers into this collider, so they last only as long as it does and their contents change with
 * the next rebuild.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace eng {
namespace {

// Appends a primitive, placed by `center` and `rot`. False for an unknown name.
bool AddPrimitive(const std::string& name, Vec3 size, Vec3 center, const Quat& rot, std::vector<Vec3>& v, std::vector<int>& t) {
    Vec3 h = size * 0.5f;
    // Indices are offset by what is already there: the second box of a list starts at vertex 8.
    int base = int(v.size());
    if (name == "Box") {
        // The bits of `i` choose the sides: corner 5 is binary 101, so +X, -Y, +Z.
        for (int i = 0; i < 8; ++i) v.push_back(center + rot * Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z));
        // Two triangles per face, wound counter-clockwise seen from outside. The order depends on
        // the corner numbering above.
        for (int i : {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4, 2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5})
            t.push_back(base + i);
        return true;
    }
    if (name == "Plane") {
        // The Y size is ignored. The winding below makes the face point up.
        for (Vec3 p : {Vec3(-h.x, 0, -h.z), Vec3(h.x, 0, -h.z), Vec3(-h.x, 0, h.z), Vec3(h.x, 0, h.z)}) v.push_back(center + rot * p);
        for (int i : {0, 2, 1, 1, 2, 3}) t.push_back(base + i);
        return true;
    }
    return false;
}

}  // namespace

void MeshCollider::SetMesh(std::vector<Vec3> verts, std::vector<int> tris) {
    vertices = std::move(verts);
    triangles = std::move(tris);
    // A primitive left set would win over the new arrays in `Describe`. Parts are not cleared and
    // still take precedence.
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
    if (!parts.empty()) {
        if (parts != builtParts_) {
            // Stored before building, so an unknown name is logged once per change and not on
            // every call. Known parts are still added.
            builtParts_ = parts;
            builtPrimitive_ = "\n";   // no single primitive is built now
            primVertices_.clear();
            primTriangles_.clear();
            for (const MeshPart& p : parts)
                if (!AddPrimitive(p.primitive, p.size, p.center, math::Euler(p.rotation), primVertices_, primTriangles_))
                    Log::Error("MeshCollider on {}: unknown primitive \"{}\" in its parts (Box or Plane)", gameObject().name(), p.primitive);
            // The pointers handed out stay the same after a rebuild, so only a new revision makes
            // the description compare as different.
            ++revision_;
        }
        d.vertices = &primVertices_;
        d.triangles = &primTriangles_;
        d.meshRevision = revision_;
        return d;
    }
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
        // Parts and primitive share the same buffers. Forgetting the built parts forces a rebuild
        // if the list is filled again.
        builtParts_.clear();
        if (!AddPrimitive(primitive, size, Vec3(0), Quat(1, 0, 0, 0), primVertices_, primTriangles_))
            Log::Error("MeshCollider on {}: unknown primitive \"{}\" (Box or Plane)", gameObject().name(), primitive);
    }
    d.vertices = &primVertices_;
    d.triangles = &primTriangles_;
    d.size = size;
    // The name's hash and `d.size` together mark a change: a Box resized from 1 to 2 keeps its
    // hash but differs in size.
    d.meshRevision = std::hash<std::string>{}(primitive);
    return d;
}

void MeshPart::BindRecord(RecordBuilder<MeshPart>& r) {
    r.field("primitive", &MeshPart::primitive).field("center", &MeshPart::center).field("size", &MeshPart::size).field("rotation", &MeshPart::rotation);
}

ENG_REGISTER(MeshCollider)

void MeshCollider::Bind(ClassBuilder<MeshCollider>& c) {
    c.field("vertices", &MeshCollider::vertices)
        .field("triangles", &MeshCollider::triangles)
        .field("primitive", &MeshCollider::primitive)
        .field("size", &MeshCollider::size)
        .field("parts", &MeshCollider::parts);
}

}  // namespace eng
