/*
 * Builds triangle meshes, either as primitives computed in code or as recipes that join many
 * pieces into one mesh. Load tries the primitives first, then reads a recipe and hands it to
 * FromRecipe, which makes or loads a piece for each part and merges it with Append. A mesh part
 * goes through the asset system and can lead back into Load, so the names being loaded are kept in
 * a shared set to stop a recipe that uses itself. The builders keep positions, normals, texture
 * coordinates and colours at equal length, and Append relies on that for the first three.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Files.h"
#include "engine/render/RenderYaml.h"
#include "engine/render/Texture.h"

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979f;
// 1048576 vertices, counted over the whole merged mesh and not for each part.
constexpr size_t kMaxRecipeVertices = 1u << 20;
constexpr size_t kMaxParts = 512;

// Splits the quad along a to c. The corners must go round the edge in order, with cross(b - a, c -
// a) pointing out, or the face turns inward.
void AddQuad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// Pushes to all four arrays at once so that one index fits them all, and returns that index.
uint32_t AddVertex(Mesh& m, Vec3 p, Vec3 n, Vec2 t) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uv.push_back(t);
    m.colors.push_back(Color::White());
    return uint32_t(m.vertices.size() - 1);
}

// Rings of a surface of revolution from top to bottom, joined into quads; the triangles
// that collapse at a pole are left out.
void Revolve(Mesh& m, int segments, const std::vector<std::pair<Vec2, Vec2>>& profile) {
    // profile: (radius, y) and the normal's (horizontal, vertical) parts, from the top down.
    uint32_t base = uint32_t(m.vertices.size());
    // At least two rows are needed, since the texture coordinate divides by rows - 1.
    int rows = int(profile.size());
    for (int j = 0; j < rows; ++j) {
        auto [p, n] = profile[size_t(j)];
        // Runs to i == segments inclusive: the last column repeats the first one's position with u
        // = 1, so the texture does not run backwards across the seam.
        for (int i = 0; i <= segments; ++i) {
            float phi = 2 * kPi * float(i) / float(segments);
            float c = std::cos(phi), s = std::sin(phi);
            AddVertex(m, Vec3(p.x * c, p.y, p.x * s), Vec3(n.x * c, n.y, n.x * s),
                      Vec2(float(i) / float(segments), 1.0f - float(j) / float(rows - 1)));
        }
    }
    // Each row holds segments + 1 vertices. With 24 segments, column 3 of row 2 is base + 2 * 25 +
    // 3 = base + 53.
    auto at = [&](int i, int j) { return base + uint32_t(j * (segments + 1) + i); };
    for (int j = 0; j + 1 < rows; ++j) {
        // At a top pole a and b share one position, so a, b, c has no area; at a bottom pole c and
        // d do, so a, c, d has none.
        bool topPole = profile[size_t(j)].first.x < 1e-6f;
        bool bottomPole = profile[size_t(j + 1)].first.x < 1e-6f;
        for (int i = 0; i < segments; ++i) {
            uint32_t a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
            if (!topPole) m.indices.insert(m.indices.end(), {a, b, c});
            if (!bottomPole) m.indices.insert(m.indices.end(), {a, c, d});
        }
    }
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters because tolower is undefined for negative values other than EOF, which a
    // plain char can hold.
    for (char& ch : out) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

// A recipe's round parts: as many segments round as the part needs on screen.
constexpr int kMinSegments = 3, kMaxSegments = 64, kDefaultSegments = 24;

// The shape `name` (lower case) with `segments` round its round parts, or null for an unknown
// shape. Rings follow the segments so that a facet stays about as tall as it is wide.
std::shared_ptr<Mesh> Shape(const std::string& name, int segments) {
    // 24 segments give 16 rings and 3 give 2, the least a sphere accepts.
    if (name == "sphere") return std::make_shared<Mesh>(Mesh::Sphere(segments, std::max(2, segments * 2 / 3)));
    // 24 segments give 8 rings a cap; 3 give 1.
    if (name == "capsule") return std::make_shared<Mesh>(Mesh::Capsule(segments, std::max(1, segments / 3)));
    if (name == "cylinder") return std::make_shared<Mesh>(Mesh::Cylinder(segments));
    // The segments are ignored here. A round name not in lower case would also land here and get
    // the default detail.
    return Mesh::Primitive(name);
}

bool IsRound(const std::string& shape) { return shape == "sphere" || shape == "capsule" || shape == "cylinder"; }

// Names of the recipes now being read, shared by all nested calls to Load.
std::set<std::string>& RecipesLoading() {
    static std::set<std::string> s;
    return s;
}

}  // namespace

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        boundsMin = boundsMax = Vec3(0);
        return;
    }
    // Starts from a real vertex, not from zero, so a mesh away from the origin does not get bounds
    // stretched to reach it.
    boundsMin = boundsMax = vertices[0];
    for (auto& v : vertices) {
        boundsMin = glm::min(boundsMin, v);
        boundsMax = glm::max(boundsMax, v);
    }
}

// The part must be another mesh than this one, because the loop tests the part's size while this
// mesh grows. Its colours may be empty, which counts as white; the given colour multiplies them,
// so 0.5 tinted by 0.4 becomes 0.2.
void Mesh::Append(const Mesh& part, const glm::mat4& t, Color color) {
    // Taken before any vertex is added: with 24 vertices already here, the part's index 3 becomes
    // 27.
    uint32_t base = uint32_t(vertices.size());
    // The inverse transpose keeps normals at right angles to the surface under uneven scale.
    // Scaling x by 2 turns the direction (1, 1, 0) into (0.5, 1, 0) before it is normalized. The
    // matrix must be invertible, so no axis may have scale 0.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(t)));
    for (size_t i = 0; i < part.vertices.size(); ++i) {
        vertices.push_back(Vec3(t * glm::vec4(part.vertices[i], 1)));
        Vec3 n = normalMatrix * part.normals[i];
        float len = glm::length(n);
        // A normal of almost no length, or NaN, falls back to the part's own instead of being
        // divided.
        normals.push_back(len > 1e-12f ? n / len : part.normals[i]);
        uv.push_back(part.uv[i]);
        Color c = part.colors.empty() ? Color::White() : part.colors[i];
        colors.push_back(Color(c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a));
    }
    // A mirroring transform turns the surface inside out; swapping two corners keeps it facing out.
    bool mirrored = glm::determinant(glm::mat3(t)) < 0;
    // Written as i + 2 < size because size() - 2 would wrap round on an empty list.
    for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        uint32_t a = part.indices[i] + base, b = part.indices[i + 1] + base, c = part.indices[i + 2] + base;
        if (mirrored) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    RecalculateBounds();
}

Mesh Mesh::Box() {
    Mesh m;
    m.name = "Box";
    struct Face {
        Vec3 n, u, v;   // cross(u, v) == n
    };
    // Every face has four vertices of its own, 24 in all, so that normals stay flat and edges
    // hard. Corners a, b and cc are at -u-v, +u-v and +u+v, so cross(b - a, cc - a) equals
    // cross(u, v), the outward normal.
    const Face faces[] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                          {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                          {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}};
    for (auto& f : faces) {
        Vec3 c = f.n * 0.5f;
        uint32_t a = AddVertex(m, c - f.u * 0.5f - f.v * 0.5f, f.n, {0, 0});
        uint32_t b = AddVertex(m, c + f.u * 0.5f - f.v * 0.5f, f.n, {1, 0});
        uint32_t cc = AddVertex(m, c + f.u * 0.5f + f.v * 0.5f, f.n, {1, 1});
        uint32_t d = AddVertex(m, c - f.u * 0.5f + f.v * 0.5f, f.n, {0, 1});
        AddQuad(m, a, b, cc, d);
    }
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::Sphere(int segments, int rings) {
    segments = std::clamp(segments, 3, 256);
    rings = std::clamp(rings, 2, 256);
    Mesh m;
    m.name = "Sphere";
    std::vector<std::pair<Vec2, Vec2>> profile;
    for (int j = 0; j <= rings; ++j) {
        float theta = kPi * float(j) / float(rings);
        // The radius is set to exactly 0 at both poles, since the sine of a float pi is only close
        // to 0.
        float s = j == 0 || j == rings ? 0.0f : std::sin(theta), c = std::cos(theta);
        profile.push_back({{0.5f * s, 0.5f * c}, {s, c}});
    }
    Revolve(m, segments, profile);
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::Capsule(int segments, int ringsPerCap) {
    segments = std::clamp(segments, 3, 256);
    ringsPerCap = std::clamp(ringsPerCap, 1, 128);
    Mesh m;
    m.name = "Capsule";
    std::vector<std::pair<Vec2, Vec2>> profile;
    for (int cap = 0; cap < 2; ++cap) {
        // The cap centres sit at 0.5 and -0.5; with a radius of 0.5 the capsule reaches from 1 to
        // -1.
        float cy = cap == 0 ? 0.5f : -0.5f;
        for (int j = 0; j <= ringsPerCap; ++j) {
            // The first cap sweeps the angle from 0 to a quarter turn, the second from there to a
            // half turn. Both have a row at the quarter turn, at y 0.5 and -0.5, and the quads
            // between those two rows form the straight side.
            float theta = kPi * 0.5f * (float(cap) + float(j) / float(ringsPerCap));
            bool pole = (cap == 0 && j == 0) || (cap == 1 && j == ringsPerCap);
            float s = pole ? 0.0f : std::sin(theta), c = std::cos(theta);
            profile.push_back({{0.5f * s, cy + 0.5f * c}, {s, c}});
        }
    }
    Revolve(m, segments, profile);
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::Cylinder(int segments) {
    segments = std::clamp(segments, 3, 256);
    Mesh m;
    m.name = "Cylinder";
    // Side: top row then bottom row.
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i <= segments; ++i) {
            float phi = 2 * kPi * float(i) / float(segments);
            float c = std::cos(phi), s = std::sin(phi);
            AddVertex(m, Vec3(0.5f * c, row == 0 ? 1.0f : -1.0f, 0.5f * s), Vec3(c, 0, s),
                      Vec2(float(i) / float(segments), row == 0 ? 1.0f : 0.0f));
        }
    for (int i = 0; i < segments; ++i) {
        // Plain indices with no base, which holds only because the side is the first thing added
        // to an empty mesh.
        uint32_t top = uint32_t(i), bottom = uint32_t(segments + 1 + i);
        AddQuad(m, top, top + 1, bottom + 1, bottom);
    }
    // Caps: a centre and a rim each.
    for (int cap = 0; cap < 2; ++cap) {
        float y = cap == 0 ? 1.0f : -1.0f;
        Vec3 n(0, y, 0);
        // The caps do not reuse the side's rim vertices, as their normals point up or down instead
        // of outward.
        uint32_t centre = AddVertex(m, Vec3(0, y, 0), n, {0.5f, 0.5f});
        for (int i = 0; i <= segments; ++i) {
            float phi = 2 * kPi * float(i) / float(segments);
            float c = std::cos(phi), s = std::sin(phi);
            AddVertex(m, Vec3(0.5f * c, y, 0.5f * s), n, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
        }
        for (int i = 0; i < segments; ++i) {
            uint32_t r0 = centre + 1 + uint32_t(i), r1 = r0 + 1;
            // The rim runs from +x towards +z, and cross(z, x) is +y, so the top cap takes r1
            // before r0. The bottom cap swaps them to face down.
            if (cap == 0) m.indices.insert(m.indices.end(), {centre, r1, r0});
            else m.indices.insert(m.indices.end(), {centre, r0, r1});
        }
    }
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::Plane(int cells) {
    cells = std::clamp(cells, 1, 256);
    Mesh m;
    m.name = "Plane";
    // The plane spans -5 to 5 whatever the cell count. With 10 cells the step is 1, giving 121
    // vertices and 200 triangles.
    float step = 10.0f / float(cells);
    for (int i = 0; i <= cells; ++i)
        for (int k = 0; k <= cells; ++k)
            AddVertex(m, Vec3(-5 + step * float(i), 0, -5 + step * float(k)), Vec3(0, 1, 0),
                      Vec2(float(i) / float(cells), float(k) / float(cells)));
    // Must match the loops above, where k, along z, runs fastest.
    auto at = [&](int i, int k) { return uint32_t(i * (cells + 1) + k); };
    // The second corner steps along z and the third adds x; cross(z, x) is +y, so the cells face
    // up.
    for (int i = 0; i < cells; ++i)
        for (int k = 0; k < cells; ++k) AddQuad(m, at(i, k), at(i, k + 1), at(i + 1, k + 1), at(i + 1, k));
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::Quad() {
    Mesh m;
    m.name = "Quad";
    // Going up first and then right gives cross(y, x), which is -z and agrees with this normal.
    Vec3 n(0, 0, -1);
    uint32_t a = AddVertex(m, {-0.5f, -0.5f, 0}, n, {0, 0});
    uint32_t b = AddVertex(m, {-0.5f, 0.5f, 0}, n, {0, 1});
    uint32_t c = AddVertex(m, {0.5f, 0.5f, 0}, n, {1, 1});
    uint32_t d = AddVertex(m, {0.5f, -0.5f, 0}, n, {1, 0});
    AddQuad(m, a, b, c, d);
    m.RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> Mesh::Primitive(std::string_view name) {
    std::string n = Lower(name);
    Mesh m;
    if (n == "box" || n == "cube") m = Box();
    else if (n == "sphere") m = Sphere();
    else if (n == "cylinder") m = Cylinder();
    else if (n == "capsule") m = Capsule();
    else if (n == "plane") m = Plane();
    else if (n == "quad") m = Quad();
    else return nullptr;
    // Replaces the builder's name with the caller's spelling, so "cube" is called "cube" and not
    // "Box".
    m.name = std::string(name);
    return std::make_shared<Mesh>(std::move(m));
}

std::shared_ptr<Mesh> Mesh::FromRecipe(const std::string& text, const std::string& name, const std::string& file,
                                       std::string& error) {
    ContentReader r(file, ContentBudget{.maxBytes = 1u << 20});
    auto out = std::make_shared<Mesh>();
    out->name = name;
    bool ok = r.Run(error, [&] {
        YAML::Node root = r.Parse(text);
        r.ExpectMap(root, "a mesh recipe with a list of parts");
        YAML::Node parts;
        auto readSegments = [&](const YAML::Node& v) {
            int n = r.Int(v);
            if (n < kMinSegments || n > kMaxSegments)
                r.Fail(v, fmt::format("segments must be {} to {}, got {}", kMinSegments, kMaxSegments, n));
            return n;
        };
        // The root keys are all read before any part is built, so `segments` counts for every part
        // that does not set its own, even when written below `parts`.
        int recipeSegments = kDefaultSegments;
        for (auto kv : root) {
            std::string k = r.Key(kv.first);
            if (k == "parts") parts = kv.second;
            else if (k == "segments") recipeSegments = readSegments(kv.second);
            else r.Fail(kv.first, fmt::format("a mesh recipe has no key \"{}\"", k));
        }
        if (!parts || !parts.IsSequence() || parts.size() == 0) r.Fail(parts ? parts : root, "parts must be a list of at least one part");
        if (parts.size() > kMaxParts) r.Fail(parts, fmt::format("at most {} parts", kMaxParts));
        std::map<std::pair<std::string, int>, std::shared_ptr<Mesh>> shapes;   // built once a recipe
        for (auto p : parts) {
            if (!p.IsMap()) r.Fail(p, "a part is a map {shape or mesh, position, rotation, scale, color, segments}");
            std::shared_ptr<Mesh> piece;
            std::string shape;   // lower case; empty for a mesh part
            // Held until the part's whole map is read, since keys may come in any order and
            // `segments` can only be judged once the shape is known.
            std::optional<YAML::Node> shapeNode, meshNode, segmentsNode;
            Vec3 pos(0), rot(0), scale(1);
            Color color = Color::White();
            for (auto kv : p) {
                std::string k = r.Key(kv.first);
                const YAML::Node& v = kv.second;
                if (k == "shape" || k == "mesh") {
                    if (shapeNode || meshNode) r.Fail(kv.first, "a part names one shape or mesh");
                    (k == "shape" ? shapeNode : meshNode).emplace(v);
                } else if (k == "segments") {
                    if (segmentsNode) r.Fail(kv.first, "a part gives its segments once");
                    segmentsNode.emplace(v);
                } else if (k == "position") {
                    pos = renderyaml::Vector3(r, v);
                } else if (k == "rotation") {
                    rot = renderyaml::Vector3(r, v);
                } else if (k == "scale") {
                    scale = renderyaml::Scale(r, v);
                    if (scale.x == 0 || scale.y == 0 || scale.z == 0) r.Fail(v, "a scale of 0 flattens the part away");
                } else if (k == "color") {
                    color = renderyaml::Colour(r, v);
                } else {
                    r.Fail(kv.first, fmt::format("a part has no key \"{}\"", k));
                }
            }
            if (shapeNode) {
                std::string n = r.Text(*shapeNode, "a name");
                shape = Lower(n);
                const bool round = IsRound(shape);
                // Shapes that are not round have their name tested by building the primitive,
                // which gives null for an unknown one.
                if (!round && !Primitive(shape))
                    r.Fail(*shapeNode, fmt::format("unknown shape \"{}\" (box, sphere, cylinder, capsule, plane, quad)", n));
                if (segmentsNode && !round) r.Fail(*segmentsNode, fmt::format("segments are for a sphere, capsule or cylinder, not a {}", n));
                // The part's own count wins over the recipe's. Shapes that are not round use 0, so
                // all boxes share one entry in the cache, while spheres of 8 and 24 segments get
                // one each.
                const int segments = !round ? 0 : segmentsNode ? readSegments(*segmentsNode) : recipeSegments;
                auto& built = shapes[{shape, segments}];
                if (!built) built = Shape(shape, segments);
                piece = built;
            } else if (meshNode) {
                if (segmentsNode) r.Fail(*segmentsNode, "segments are for a sphere, capsule or cylinder; a mesh part keeps its recipe's");
                std::string n = r.Text(*meshNode, "a name");
                std::string why;
                // This can lead back into Load for the other recipe while the current one is still
                // marked as loading.
                auto loaded = Assets::Load(kAssetKind, n, why);
                if (!loaded) r.Fail(*meshNode, why);
                piece = std::static_pointer_cast<Mesh>(loaded);
            }
            const bool isShape = !shape.empty();
            if (!piece) r.Fail(p, "a part needs a shape or a mesh");
            // Checked before the append, so the merged mesh never passes the limit.
            if (out->vertices.size() + piece->vertices.size() > kMaxRecipeVertices) r.Fail(p, "the mesh grows too large");
            // Applied right to left: scale along the part's own axes, then turn, then move. A
            // corner at x = 0.5 with scale 1.2 is at 0.6 before it is rotated.
            glm::mat4 t = glm::translate(glm::mat4(1), pos) * glm::mat4_cast(math::Euler(rot)) * glm::scale(glm::mat4(1), scale);
            // Remembers where this part's vertices begin, so that their texture coordinates can be
            // replaced after the append.
            const size_t first = out->vertices.size();
            out->Append(*piece, t, color);
            if (isShape) {
                // Texture coordinates in metres, projected along the axis each face looks down
                // in the part's own frame: a long plank and a small knob show the same grain.
                for (size_t i = 0; i < piece->vertices.size(); ++i) {
                    // Uses the piece before rotation, so the texture turns with the part. The
                    // absolute scale gives sizes in metres and ignores mirroring.
                    const Vec3 q = piece->vertices[i] * glm::abs(scale), n = glm::abs(piece->normals[i]);
                    // Drops the axis the normal leans to most; on a tie x wins, then y. The top of
                    // a box scaled 1.2, 0.06, 0.8 uses x and z, so its coordinates run from -0.6
                    // to 0.6 and from -0.4 to 0.4.
                    out->uv[first + i] = n.x >= n.y && n.x >= n.z ? Vec2(q.z, q.y) : n.y >= n.z ? Vec2(q.x, q.z) : Vec2(q.x, q.y);
                }
            }
        }
    });
    return ok ? out : nullptr;
}

std::shared_ptr<Mesh> Mesh::Load(const std::string& name, std::string& error) {
    // Primitives win in any letter case, so a recipe file called cube is not reached through this
    // function.
    if (auto p = Primitive(name)) return p;
    std::string path;
    auto text = ContentReader::ReadContent("meshes", name, ".yaml", "Mesh", path, error, 1u << 20);
    if (!text) return nullptr;   // nor is it a primitive
    auto& loading = RecipesLoading();
    // If chair uses table and table uses chair, the second request for chair that arrives here
    // finds the name still in the set and fails instead of recursing without end.
    if (!loading.insert(name).second) {
        error = fmt::format("{}: the recipe {} uses itself", path, name);
        return nullptr;
    }
    auto m = FromRecipe(*text, name, path, error);
    // Erased after a failure as well as a success, or a later attempt would be reported as using
    // itself.
    loading.erase(name);
    return m;
}

namespace {
// Registers the loader during static initialization. It returns the mesh as a void pointer, which
// FromRecipe casts back for mesh parts.
const bool registered = [] {
    Assets::RegisterLoader(Mesh::kAssetKind, [](const std::string& name, std::string& error) -> std::shared_ptr<void> {
        return Mesh::Load(name, error);
    });
    return true;
}();
}  // namespace

}  // namespace eng
