// Exact geometry of the primitive shapes: bounds, closest points and ray hits. Queries use these
// instead of Bullet's general convex casts: they are exact and several times faster.
#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsInternal.h"
#include "engine/scene/GameObject.h"

namespace eng {
namespace {

bool Finite(float f) { return std::isfinite(f); }

// An axis other than 0 or 2 gives Y; ComputeWorldShape has already refused values outside 0 to 2.
Vec3 AxisVec(int axis) { return axis == 0 ? Vec3(1, 0, 0) : axis == 2 ? Vec3(0, 0, 1) : Vec3(0, 1, 0); }

Vec3 ClosestOnSegment(Vec3 p, Vec3 a, Vec3 b) {
    Vec3 ab = b - a;
    float l2 = glm::dot(ab, ab);
    // A segment without length would divide by zero below. A capsule squeezed into a sphere comes
    // through here with both ends equal.
    if (l2 < 1e-12f) return a;
    float t = std::clamp(glm::dot(p - a, ab) / l2, 0.0f, 1.0f);
    return a + ab * t;
}

// Real-Time Collision Detection, 5.1.5.
Vec3 ClosestOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
    // Finds which region of the triangle p projects into: the corners and edges are tried first
    // and the face is what remains. Each d is the offset from a corner projected on ab or ac, and
    // va, vb and vc are unscaled barycentric weights.
    Vec3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    Vec3 bp = p - b;
    float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    // For a (0,0,0), b (4,0,0), c (0,4,0) and p (1,-2,0), d1 is 4, d3 is -12 and vc is -128, so
    // the result lies 4/16 along ab, at (1,0,0).
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    Vec3 cp = p - c;
    float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// Solves t² + 2bt + cc = 0 for the nearer root, which needs d to have length 1. From 5 in front of
// a sphere of radius 1, cc is 24, b is -5 and disc is 1, so t is 4. On a miss t is left alone.
bool SphereRay(Vec3 c, float r, Vec3 o, Vec3 d, float& t) {
    Vec3 m = o - c;
    float cc = glm::dot(m, m) - r * r;
    if (cc < 0) return false;   // starts inside
    float b = glm::dot(m, d);
    // The start is not inside, so a ray heading away from the centre cannot hit.
    if (b > 0) return false;
    float disc = b * b - cc;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    // Rounding can put a start on the surface slightly behind itself.
    if (t < 0) t = 0;
    return true;
}

}  // namespace

// Combines a collider's local description with its transform and checks both. On false, `problem`
// holds the reason and `out` may be half filled. For a mesh, `out` points into `scaledMesh` and
// the description's triangles, so both must outlive it.
bool ComputeWorldShape(const Collider& c, const ShapeDesc& d, WorldShape& out, std::string* problem,
                       std::vector<Vec3>* scaledMesh) {
    const Transform& t = c.transform();
    // A character's shape ignores the object's scale and rotation. For the others the signed scale
    // moves the centre while its absolute value sizes the shape: with a scale of -2 on x, a centre
    // at 1 lands at -2 and a size of 1 becomes 2.
    Vec3 signedScale = c.isCharacter() ? Vec3(1) : t.lossyScale();
    Vec3 s = glm::abs(signedScale);
    Quat r = c.isCharacter() ? Quat(1, 0, 0, 0) : t.rotation();
    auto fail = [&](std::string why) {
        if (problem) *problem = std::move(why);
        return false;
    };
    out.kind = d.kind;
    out.rotation = r;
    out.position = t.position() + r * (d.center * signedScale);
    if (!math::Finite(out.position) || !math::Finite(s)) return fail("its position or scale is not finite");
    switch (d.kind) {
        case ShapeDesc::Kind::Box:
            out.half = glm::abs(d.size * s) * 0.5f;
            // Comparisons of the form !(x > 0) also catch NaN. The unscaled size is tested as
            // well, because abs would hide a negative one; the scaled half catches a scale of 0.
            if (!math::Finite(d.size) || !(d.size.x > 0 && d.size.y > 0 && d.size.z > 0) ||
                !(out.half.x > 0 && out.half.y > 0 && out.half.z > 0))
                return fail(fmt::format("its size ({}, {}, {}) is not positive", d.size.x, d.size.y, d.size.z));
            return true;
        case ShapeDesc::Kind::Sphere:
            // The largest scale is used, so the shape stays a sphere: radius 0.5 under scale (1,
            // 3, 2) becomes 1.5.
            out.radius = d.radius * std::max({s.x, s.y, s.z});
            if (!Finite(d.radius) || !(d.radius > 0) || !(out.radius > 0))
                return fail(fmt::format("its radius {} is not positive", d.radius));
            return true;
        case ShapeDesc::Kind::Capsule: {
            if (d.axis < 0 || d.axis > 2) return fail(fmt::format("its direction {} is not 0, 1 or 2", d.axis));
            out.axis = d.axis;
            // The larger of the two scales across the axis sets the radius, to keep the section
            // round; the height follows the scale along the axis.
            float across = d.axis == 0 ? std::max(s.y, s.z) : d.axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
            out.radius = d.radius * across;
            float h = d.height * s[d.axis];
            if (!Finite(d.radius) || !Finite(d.height) || !(d.radius > 0) || !(d.height > 0) || !(out.radius > 0))
                return fail(fmt::format("its radius {} or height {} is not positive", d.radius, d.height));
            // The height includes both caps: height 2 with radius 0.5 leaves a half segment of
            // 0.5. A height below twice the radius gives 0, a plain sphere.
            out.halfSegment = std::max(0.0f, h * 0.5f - out.radius);
            return true;
        }
        case ShapeDesc::Kind::Mesh: {
            const auto* v = d.vertices;
            const auto* tri = d.triangles;
            if (!v || !tri || tri->empty()) return fail("its mesh has no triangles");
            if (tri->size() % 3 != 0) return fail(fmt::format("its mesh has {} indices, not a multiple of 3", tri->size()));
            // The closest point and ray loops index the vertices without checking, so a bad index
            // must be refused here.
            for (int i : *tri)
                if (i < 0 || size_t(i) >= v->size()) return fail(fmt::format("its mesh has an index {} out of range", i));
            for (const Vec3& p : *v)
                if (!math::Finite(p)) return fail("its mesh has a vertex that is not finite");
            bool area = false;
            for (size_t i = 0; i + 2 < tri->size() && !area; i += 3) {
                Vec3 a = (*v)[size_t((*tri)[i])] * s, b = (*v)[size_t((*tri)[i + 1])] * s, cc = (*v)[size_t((*tri)[i + 2])] * s;
                // The cross product's length is twice the area. One triangle above the limit is
                // enough, and the loop stops there.
                area = glm::length(glm::cross(b - a, cc - a)) > 1e-10f;
            }
            if (!area) return fail("its mesh has no triangle with an area");
            out.position = t.position() + r * (d.center * signedScale);
            if (scaledMesh) {
                scaledMesh->resize(v->size());
                // Only scale is baked in; users of the shape apply rotation and position. A
                // mirroring scale reverses the winding, which the ray test tolerates because it
                // accepts both faces.
                for (size_t i = 0; i < v->size(); ++i) (*scaledMesh)[i] = (*v)[i] * signedScale;
                out.meshVertices = scaledMesh;
            } else {
                // Without vertices the shape has empty bounds at its position, and rays miss it.
                out.meshVertices = nullptr;
            }
            out.meshTriangles = tri;
            return true;
        }
    }
    return fail("its shape is unknown");
}

Bounds ShapeBounds(const WorldShape& s) {
    switch (s.kind) {
        case ShapeDesc::Kind::Box: {
            glm::mat3 m = glm::mat3_cast(s.rotation);
            Vec3 e(0);
            // Each rotated half axis adds its absolute reach along the world axes: a box with
            // halves of 1 turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 in x.
            for (int col = 0; col < 3; ++col) e += glm::abs(m[col]) * s.half[col];
            return Bounds(s.position, e * 2.0f);
        }
        case ShapeDesc::Kind::Sphere: return Bounds(s.position, Vec3(s.radius * 2));
        case ShapeDesc::Kind::Capsule: {
            Vec3 a = glm::abs(s.rotation * AxisVec(s.axis) * s.halfSegment);
            return Bounds(s.position, (a + Vec3(s.radius)) * 2.0f);
        }
        case ShapeDesc::Kind::Mesh: {
            if (!s.meshVertices || s.meshVertices->empty()) return Bounds(s.position, Vec3(0));
            Vec3 lo(1e30f), hi(-1e30f);
            for (const Vec3& v : *s.meshVertices) {
                Vec3 w = s.position + s.rotation * v;
                lo = glm::min(lo, w);
                hi = glm::max(hi, w);
            }
            return Bounds::FromMinMax(lo, hi);
        }
    }
    return Bounds(s.position, Vec3(0));
}

// A point inside a box, sphere or capsule comes back unchanged. A mesh counts as a surface, so the
// result is on its nearest triangle even for a point it encloses.
Vec3 ShapeClosestPoint(const WorldShape& s, Vec3 p) {
    switch (s.kind) {
        case ShapeDesc::Kind::Box: {
            Vec3 local = glm::inverse(s.rotation) * (p - s.position);
            return s.position + s.rotation * glm::clamp(local, -s.half, s.half);
        }
        case ShapeDesc::Kind::Sphere: {
            Vec3 d = p - s.position;
            float l = glm::length(d);
            // The test also keeps a point at the centre, where l is 0, out of the division.
            return l <= s.radius ? p : s.position + d * (s.radius / l);
        }
        case ShapeDesc::Kind::Capsule: {
            Vec3 a = s.rotation * AxisVec(s.axis) * s.halfSegment;
            Vec3 q = ClosestOnSegment(p, s.position - a, s.position + a);
            Vec3 d = p - q;
            float l = glm::length(d);
            return l <= s.radius ? p : q + d * (s.radius / l);
        }
        case ShapeDesc::Kind::Mesh: {
            if (!s.meshVertices || !s.meshTriangles) return s.position;
            Vec3 local = glm::inverse(s.rotation) * (p - s.position);
            Vec3 best = local;
            float bestD = 1e30f;
            const auto& v = *s.meshVertices;
            const auto& t = *s.meshTriangles;
            for (size_t i = 0; i + 2 < t.size(); i += 3) {
                Vec3 q = ClosestOnTriangle(local, v[size_t(t[i])], v[size_t(t[i + 1])], v[size_t(t[i + 2])]);
                Vec3 dq = q - local;
                float dd = glm::dot(dq, dq);
                if (dd < bestD) {
                    bestD = dd;
                    best = q;
                }
            }
            return s.position + s.rotation * best;
        }
    }
    return s.position;
}

// Needs d of length 1, so that t is a distance. A ray that starts inside a box, sphere or capsule
// does not hit it; t and normal count only when the result is true.
bool ShapeRaycast(const WorldShape& s, Vec3 o, Vec3 d, float maxT, float& t, Vec3& normal) {
    switch (s.kind) {
        case ShapeDesc::Kind::Box: {
            Quat inv = glm::inverse(s.rotation);
            Vec3 lo = inv * (o - s.position), ld = inv * d;
            // Slab test in the box's own frame: tmin is the latest entry into a pair of faces and
            // tmax the earliest exit, and the ray misses once entry comes after exit.
            float tmin = -1e30f, tmax = 1e30f;
            int axis = -1;
            float sign = 0;
            for (int i = 0; i < 3; ++i) {
                // A ray parallel to these faces either stays outside them and misses, or puts no
                // limit on t.
                if (std::abs(ld[i]) < 1e-12f) {
                    if (lo[i] < -s.half[i] || lo[i] > s.half[i]) return false;
                    continue;
                }
                float inv_d = 1.0f / ld[i];
                float t1 = (-s.half[i] - lo[i]) * inv_d, t2 = (s.half[i] - lo[i]) * inv_d;
                // Travelling towards plus, the ray enters by the low face, whose normal is
                // negative; a swap means it came from the other side. From -5 towards +x with a
                // half of 1, t1 is 4, t2 is 6 and the normal is -x.
                float sg = -1;
                if (t1 > t2) {
                    std::swap(t1, t2);
                    sg = 1;
                }
                if (t1 > tmin) {
                    tmin = t1;
                    axis = i;
                    sign = sg;
                }
                tmax = std::min(tmax, t2);
                if (tmin > tmax) return false;
            }
            if (axis < 0 || tmin < 0 || tmin > maxT) return false;   // inside, behind or too far
            Vec3 n(0);
            n[axis] = sign;
            t = tmin;
            normal = s.rotation * n;
            return true;
        }
        case ShapeDesc::Kind::Sphere: {
            if (!SphereRay(s.position, s.radius, o, d, t) || t > maxT) return false;
            normal = math::Normalized(o + d * t - s.position);
            return true;
        }
        case ShapeDesc::Kind::Capsule: {
            Vec3 a = s.rotation * AxisVec(s.axis) * s.halfSegment;
            Vec3 pa = s.position - a, pb = s.position + a;
            // Must come first: from inside the cylinder but outside both cap spheres, a ray along
            // the axis would otherwise hit a cap's hidden inner half.
            if (glm::length(o - ClosestOnSegment(o, pa, pb)) < s.radius) return false;   // starts inside
            float best = 1e30f;
            Vec3 bestN(0);
            auto cap = [&](Vec3 c) {
                float tc;
                if (SphereRay(c, s.radius, o, d, tc) && tc < best) {
                    best = tc;
                    bestN = math::Normalized(o + d * tc - c);
                }
            };
            Vec3 ba = pb - pa, oa = o - pa;
            float baba = glm::dot(ba, ba);
            if (baba > 1e-12f) {
                float bard = glm::dot(ba, d), baoa = glm::dot(ba, oa), rdoa = glm::dot(d, oa), oaoa = glm::dot(oa, oa);
                float qa = baba - bard * bard;
                // qa nears 0 as the ray turns parallel to the axis; it can then enter only through
                // a cap.
                if (qa > 1e-9f) {
                    float qb = baba * rdoa - baoa * bard;
                    float qc = baba * oaoa - baoa * baoa - s.radius * s.radius * baba;
                    float h = qb * qb - qa * qc;
                    if (h >= 0) {
                        float tb = (-qb - std::sqrt(h)) / qa;
                        // y is the hit's place along the axis times baba, so 0 to baba is the
                        // straight side and the rest belongs to the caps. For ends at y -1 and 1,
                        // radius 0.5 and a ray from (-5,0,0) along +x, baba is 4, tb is 4.5 and y
                        // is 2, halfway.
                        float y = baoa + tb * bard;
                        if (tb >= 0 && y > 0 && y < baba) {
                            best = tb;
                            Vec3 axisPoint = pa + ba * (y / baba);
                            bestN = math::Normalized(o + d * tb - axisPoint);
                        }
                    }
                }
            }
            cap(pa);
            cap(pb);
            // With nothing hit, best is still 1e30, so a smaller maxT rejects misses here too.
            if (best > maxT) return false;
            t = best;
            normal = bestN;
            return true;
        }
        case ShapeDesc::Kind::Mesh: {
            if (!s.meshVertices || !s.meshTriangles) return false;
            Quat inv = glm::inverse(s.rotation);
            // The ray moves into the mesh's frame instead of every vertex into the world; rotation
            // keeps lengths, so distances carry over unchanged.
            Vec3 lo = inv * (o - s.position), ld = inv * d;
            const auto& v = *s.meshVertices;
            const auto& tr = *s.meshTriangles;
            // Starting at maxT discards triangles that are too far by the same test that keeps the
            // nearest.
            float best = maxT;
            bool hit = false;
            Vec3 bestN(0);
            for (size_t i = 0; i + 2 < tr.size(); i += 3) {   // Moller-Trumbore, both faces
                Vec3 p0 = v[size_t(tr[i])], p1 = v[size_t(tr[i + 1])], p2 = v[size_t(tr[i + 2])];
                Vec3 e1 = p1 - p0, e2 = p2 - p0;
                Vec3 pv = glm::cross(ld, e2);
                float det = glm::dot(e1, pv);
                // The ray runs parallel to the triangle, or the triangle has no area.
                if (std::abs(det) < 1e-12f) continue;
                float id = 1.0f / det;
                Vec3 tv = lo - p0;
                float u = glm::dot(tv, pv) * id;
                if (u < 0 || u > 1) continue;
                Vec3 qv = glm::cross(tv, e1);
                float w = glm::dot(ld, qv) * id;
                if (w < 0 || u + w > 1) continue;
                float tt = glm::dot(e2, qv) * id;
                if (tt >= 0 && tt <= best) {
                    best = tt;
                    hit = true;
                    bestN = math::Normalized(glm::cross(e1, e2));
                }
            }
            if (!hit) return false;
            // Either face can be hit, so the normal is turned against the ray whatever the
            // winding.
            if (glm::dot(bestN, ld) > 0) bestN = -bestN;
            t = best;
            normal = s.rotation * bestN;
            return true;
        }
    }
    return false;
}

}  // namespace eng
