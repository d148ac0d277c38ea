#include "game/enemy/DeathLookCamera.h"

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Engine.h"
#include "game/enemy/DeathLook.h"

using namespace eng;

namespace {

// The dying player's own body is no obstacle: he is gone by the end of the frame.
bool IsPlayers(const Collider* c) {
    const GameObject* root = c->transform().root() ? c->transform().root()->gameObject() : nullptr;
    return root && root->CompareTag("Player");
}

bool Belongs(const Collider* c, const GameObject* target) {
    if (!target) return false;
    const Transform* mine = target->transform().root();
    return c->transform().root() == mine;
}

}  // namespace

void DeathLookCamera::Awake() {
    // The corpse is made while the dying player still stands there with his death look.
    if (!target)
        if (GameObject* player = Find("Player"))
            if (auto* look = player->GetComponent<DeathLook>()) target = look->Target;
}

bool DeathLookCamera::CanSee(Vec3 p) const {
    for (Collider* c : Physics::OverlapSphere(p, clearance))
        if (!IsPlayers(c)) return false;
    const GameObject* t = target.get();
    if (!t) return true;
    const Vec3 to = t->transform().position() - p;
    const float d = glm::length(to);
    if (d < 1e-4f) return false;
    for (const RaycastHit& hit : Physics::RaycastAll(p, to / d, d, layers::kAll))
        if (hit.collider && !IsPlayers(hit.collider) && !Belongs(hit.collider, t)) return false;
    return true;
}

// The corpse's eye first; then higher, nearer the clown and to either side of the line to it,
// the nearest first.
void DeathLookCamera::Place() {
    placed_ = true;
    Physics::SyncTransforms();
    const Vec3 eye = transform().position();
    if (CanSee(eye)) return;
    const GameObject* t = target.get();
    Vec3 toward = t ? t->transform().position() - eye : transform().forward();
    toward.y = 0;
    toward = glm::length(toward) > 1e-4f ? glm::normalize(toward) : Vec3(0, 0, 1);
    const Vec3 side(toward.z, 0, -toward.x);
    const float rises[] = {0, 0.35f, 0.7f, 1.1f, 1.4f};
    const float steps[] = {0, 0.35f, 0.7f};
    const float sides[] = {0, 0.45f, -0.45f};
    Vec3 best = eye;
    float bestCost = 1e30f;
    for (float up : rises)
        for (float along : steps)
            for (float across : sides) {
                const Vec3 p = eye + Vec3(0, up, 0) + toward * along + side * across;
                const float cost = glm::length(p - eye);
                if (cost < bestCost && CanSee(p)) best = p, bestCost = cost;
            }
    if (bestCost < 1e30f) {
        transform().SetPosition(best);
    } else if (t) {
        // Nowhere with room: a step back from the clown at its own eye height.
        const Vec3 at = t->transform().position();
        transform().SetPosition(at - toward * 1.2f);
    }
}

void DeathLookCamera::LateUpdate() {
    const bool first = !placed_;
    if (first) Place();
    const GameObject* t = target.get();
    if (!t) return;
    const Vec3 to = t->transform().position() - transform().position();
    if (glm::dot(to, to) < 1e-8f) return;
    const Quat look = math::LookRotation(to) * math::Euler(Vec3(0, 0, roll));
    transform().SetRotation(first ? look : math::Slerp(transform().rotation(), look, turnSpeed * Time::deltaTime));
}

ENG_REGISTER(DeathLookCamera)
void DeathLookCamera::Bind(ClassBuilder<DeathLookCamera>& c) {
    c.field("target", &DeathLookCamera::target)
        .field("clearance", &DeathLookCamera::clearance)
        .field("turnSpeed", &DeathLookCamera::turnSpeed)
        .field("roll", &DeathLookCamera::roll);
}
