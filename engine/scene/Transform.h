/*
 * Holds a place in the object hierarchy and the conversions between local and world space. Local
 * getters return stored values, while world getters go through a lazily rebuilt cache, so a read
 * after a move may recompute the chain of ancestors. Changes go through the setters, which keep
 * that cache and the version stamps right.
 */
#pragma once
// Position, rotation and scale of a game object in its parent's space, with world accessors.
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class GameObject;

// For Translate and Rotate: along or about the world's axes, or the object's own.
enum class Space { World, Self };

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    GameObject* gameObject() const { return owner_; }

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return math::EulerAngles(localRotation_); }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Quat q);
    void SetLocalScale(Vec3 s);
    void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(math::Euler(e)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return math::EulerAngles(rotation()); }
    Vec3 lossyScale() const;
    void SetPosition(Vec3 p);
    void SetRotation(Quat q);
    void SetEulerAngles(Vec3 e) { SetRotation(math::Euler(e)); }
    void SetPositionAndRotation(Vec3 p, Quat q);

    Vec3 forward() const { return rotation() * math::Forward(); }
    Vec3 right() const { return rotation() * math::Right(); }
    Vec3 up() const { return rotation() * math::Up(); }
    void SetForward(Vec3 f) { SetRotation(math::LookRotation(f)); }

    // Refers to the cached matrix, whose contents change when it is rebuilt after a move; copy it
    // to keep a value.
    const glm::mat4& localToWorldMatrix() const;
    // Inverted anew on each call, so keep the result when converting many points.
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    Vec3 TransformPoint(Vec3 p) const;
    Vec3 InverseTransformPoint(Vec3 p) const;
    // Applies rotation only, so the length is kept and neither position nor scale matters, unlike
    // TransformPoint.
    Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 InverseTransformDirection(Vec3 d) const { return glm::inverse(rotation()) * d; }

    void Translate(Vec3 d, Space space = Space::Self);
    void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void RotateAround(Vec3 point, Vec3 axis, float degrees);
    void LookAt(Vec3 target, Vec3 worldUp = math::Up());

    Transform* parent() const;
    GameObject* parentObject() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t i) const;
    const std::vector<GameObject*>& children() const { return children_; }
    Transform* Find(std::string_view path) const;   // direct children, "A/B" descends
    Transform* root() const;
    bool IsChildOf(const Transform* other) const;
    int GetSiblingIndex() const;
    // Version number that changes whenever this transform or an ancestor moves (physics sync).
    uint64_t version() const;
    // Latest version handed out to any transform: unchanged means nothing moved anywhere.
    static uint64_t changeCount();

private:
    friend class GameObject;
    friend class Scene;
    friend class SceneBuilder;
    friend class Engine;
    void MarkDirty();
    GameObject* owner_;
    // Must agree with the parent's children_: an object appears in the list of exactly the parent
    // it points to. SetParent updates both sides, and a null parent means a root.
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};
    // The cached world pose, meaningful only while dirty_ is false. It is mutable so that const
    // getters can refresh it, which means a world read can write and concurrent reads need outside
    // locking.
    mutable glm::mat4 world_{1};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable bool dirty_ = true;
    // Stays 0 until the first MarkDirty; stamps handed out start at 1.
    uint64_t ownVersion_ = 0;
    mutable uint64_t version_ = 0;
};

}  // namespace eng
