/*
 * Keeps local position, rotation and scale as the source of truth and derives the world matrix
 * from them on demand. The local setters store a value and call MarkDirty, which invalidates the
 * whole subtree; the next world read rebuilds the cache, pulling in the parent's first. World
 * setters convert into the parent's space and end in the local setters, so the finite checks and
 * the invalidation happen there. Code that writes a local field directly must call MarkDirty
 * itself.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace eng {
namespace {
// One counter for all transforms, so any two stamps can be compared and the larger is the later
// change.
uint64_t gVersion = 0;
uint64_t NextVersion() { return ++gVersion; }
}  // namespace

uint64_t Transform::changeCount() { return gVersion; }

// Descendants cache world matrices built from this one, so they are invalidated and stamped too.
// The cost grows with the size of the subtree.
void Transform::MarkDirty() {
    dirty_ = true;
    ownVersion_ = NextVersion();
    for (GameObject* c : children_) c->transform().MarkDirty();
}

static bool CheckFinite(Vec3 v, const char* what, const GameObject* o) {
    if (math::Finite(v)) return true;
    Log::Error("{} of {} set to a non-finite value; ignored", what, o->name());
    return false;
}

void Transform::SetLocalPosition(Vec3 p) {
    if (!CheckFinite(p, "Position", owner_)) return;
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quat q) {
    if (!math::Finite(q)) {
        Log::Error("Rotation of {} set to a non-finite value; ignored", owner_->name());
        return;
    }
    float len = glm::length(q);
    // Stores a unit quaternion. A length of 1e-6 or less has no usable direction and dividing by
    // it would blow up, so it becomes the identity.
    localRotation_ = len > 1e-6f ? q / len : Quat(1, 0, 0, 0);
    MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
    if (!CheckFinite(s, "Scale", owner_)) return;
    localScale_ = s;
    MarkDirty();
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        // Read right to left: a point is scaled, then rotated, then moved. With scale 2, no
        // rotation and position (5, 0, 0), the local point (1, 0, 0) lands at (7, 0, 0).
        glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1), localScale_);
        if (parent_) {
            const Transform& p = parent_->transform();
            world_ = p.localToWorldMatrix() * local;
            // Rotation is composed on its own because the matrix also carries scale, and a
            // quaternion cannot be read from it directly. Normalizing stops rounding errors from
            // growing down a deep hierarchy.
            worldRotation_ = glm::normalize(p.rotation() * localRotation_);
        } else {
            world_ = local;
            worldRotation_ = localRotation_;
        }
        dirty_ = false;
    }
    return world_;
}

Vec3 Transform::position() const { return Vec3(localToWorldMatrix()[3]); }

Quat Transform::rotation() const {
    // Called for its side effect: it refreshes worldRotation_ if the cache is stale.
    localToWorldMatrix();
    return worldRotation_;
}

// Multiplies scales axis by axis up to the root and ignores rotations between the levels, so it is
// only approximate when a rotated child sits under a non-uniformly scaled parent.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (GameObject* p = parent_; p; p = p->transform().parent_) s *= p->transform().localScale_;
    return s;
}

void Transform::SetPosition(Vec3 p) {
    if (!CheckFinite(p, "Position", owner_)) return;
    // With a parent at (10, 0, 0) of scale 2 and no rotation, the world point (14, 0, 0) becomes
    // the local (2, 0, 0).
    if (parent_) SetLocalPosition(Vec3(glm::inverse(parent_->transform().localToWorldMatrix()) * Vec4(p, 1)));
    else SetLocalPosition(p);
}

void Transform::SetRotation(Quat q) {
    if (parent_) SetLocalRotation(glm::inverse(parent_->transform().rotation()) * q);
    else SetLocalRotation(q);
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
    SetPosition(p);
    SetRotation(q);
}

Vec3 Transform::TransformPoint(Vec3 p) const { return Vec3(localToWorldMatrix() * Vec4(p, 1)); }
Vec3 Transform::InverseTransformPoint(Vec3 p) const { return Vec3(glm::inverse(localToWorldMatrix()) * Vec4(p, 1)); }

void Transform::Translate(Vec3 d, Space space) {
    SetPosition(position() + (space == Space::Self ? rotation() * d : d));
}

void Transform::Rotate(Vec3 e, Space space) {
    Quat r = math::Euler(e);
    // The side of the multiplication picks the axes: on the right the turn is about the object's
    // own axes, on the left about the world's.
    if (space == Space::Self) SetLocalRotation(localRotation_ * r);
    else SetRotation(r * rotation());
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat r = math::AngleAxis(degrees, axis);
    // Turns the offset from the pivot: for 180 degrees about Y around (1, 0, 0), a position of (3,
    // 0, 0) has offset 2, which becomes -2 and gives (-1, 0, 0).
    SetPosition(point + r * (position() - point));
    SetRotation(r * rotation());
}

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
    Vec3 d = target - position();
    // A target at the object's own position gives no direction, so the rotation is left as it is.
    if (glm::length(d) < 1e-6f) return;
    SetRotation(math::LookRotation(d, worldUp));
}

Transform* Transform::parent() const { return parent_ ? &parent_->transform() : nullptr; }

Transform* Transform::GetChild(size_t i) const { return i < children_.size() ? &children_[i]->transform() : nullptr; }

// Takes the first living match at each level and never backtracks: with two children named A,
// "A/B" fails if the first has no B. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (GameObject* c : cur->children_)
            if (!c->IsDestroyed() && c->name() == part) {
                next = &c->transform();
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = &t->parent_->transform();
    return const_cast<Transform*>(t);
}

// The walk starts at the transform itself, so it counts as its own child. SetParent relies on this
// to refuse an object as its own parent.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent()) if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& c = parent_->transform().children_;
    return int(std::find(c.begin(), c.end(), owner_) - c.begin());
}

uint64_t Transform::version() const {
    uint64_t v = ownVersion_;
    for (GameObject* p = parent_; p; p = p->transform().parent_) v = std::max(v, p->transform().ownVersion_);
    return v;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* np = newParent ? newParent->owner_ : nullptr;
    if (np == parent_) return;
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("Cannot make {} a child of its own descendant {}", owner_->name(), np->name());
        return;
    }
    // The world pose must be read before relinking, since it is computed through the old parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    if (parent_) {
        auto& c = parent_->transform().children_;
        c.erase(std::remove(c.begin(), c.end(), owner_), c.end());
    }
    parent_ = np;
    if (np) np->transform().children_.push_back(owner_);
    MarkDirty();
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vec3 ps = np ? np->transform().lossyScale() : Vec3(1);
        // Divides by the new parent's scale: world 2 under a parent of 4 gives local 0.5. On an
        // axis where the parent is 0 the world value is kept, avoiding a division by zero.
        SetLocalScale(Vec3(ps.x ? ws.x / ps.x : ws.x, ps.y ? ws.y / ps.y : ws.y, ps.z ? ws.z / ps.z : ws.z));
    }
    owner_->ParentChanged();
}

}  // namespace eng
