#include "game/bot/BotMotor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "game/bot/BotSenses.h"
#include "game/inventory/NVX_NormalDoor.h"

using namespace eng;

namespace {
// The look axes turn the view by this many degrees per unit and frame (the player's mouse look).
constexpr float kDegreesPerUnit = 15;
constexpr float kEyeHeight = 1.62f;    // above the floor the mesh lies on
constexpr float kReach = 1.9f;         // a little inside the interaction ray's length
constexpr float kCornerReached = 0.3f;
constexpr float kRunFrom = 5;          // metres of path left

float Flat(Vec3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }
double Now() { return Time::time; }

NVX_NormalDoor* DoorOf(GameObject* g) {
    for (Transform* t = g ? &g->transform() : nullptr; t; t = t->parent())
        if (auto* d = t->gameObject()->GetComponent<NVX_NormalDoor>()) return d;
    return nullptr;
}
}  // namespace

void BotMotor::BeginFrame() {
    moveX_ = moveZ_ = turnX_ = turnY_ = 0;
    run_ = false;
    taps_.clear();
}

void BotMotor::Commit() {
    ScriptedInput& in = Input::Script();
    // A value of exactly 0 hands an axis back to the devices; the bot holds its own zero.
    auto axis = [&](const char* name, float v) { in.SetAxis(name, v == 0 ? 1e-6f : v); };
    axis("Horizontal", moveX_);
    axis("Vertical", moveZ_);
    axis("Mouse X", turnX_);
    axis("Mouse Y", turnY_);
    if (run_) in.Press("Run");
    else in.Release("Run");
    for (const char* b : taps_) in.Tap(b);
}

void BotMotor::ReleaseAll() {
    ScriptedInput& in = Input::Script();
    for (const char* a : {"Horizontal", "Vertical", "Mouse X", "Mouse Y"}) in.SetAxis(a, 0);
    in.Release("Run");
}

float BotMotor::Look(Vec3 point) {
    const Vec3 d = point - senses_.eyePosition();
    if (glm::length(d) < 1e-3f) return 0;
    const float wantYaw = std::atan2(d.x, d.z) * math::kRad2Deg;
    const float wantPitch = -std::atan2(d.y, Flat(d)) * math::kRad2Deg;   // positive looks down
    const float dYaw = math::DeltaAngle(senses_.yaw(), wantYaw);
    const float dPitch = wantPitch - senses_.pitch();
    // A hand on a mouse: fast over large angles, fine near the target.
    turnX_ = math::Clamp(dYaw / kDegreesPerUnit, -1, 1);
    turnY_ = math::Clamp(-dPitch / kDegreesPerUnit, -1, 1);
    return std::max(std::fabs(dYaw), std::fabs(dPitch));
}

void BotMotor::Move(Vec3 direction) {
    direction.y = 0;
    const float len = glm::length(direction);
    if (len < 1e-4f) return;
    if (len > 1) direction /= len;
    // Into the body's frame: "Vertical" walks where the body faces, "Horizontal" to its right.
    const float yaw = senses_.yaw() * math::kDeg2Rad;
    const Vec3 fwd(std::sin(yaw), 0, std::cos(yaw)), right(std::cos(yaw), 0, -std::sin(yaw));
    moveZ_ = math::Clamp(glm::dot(direction, fwd), -1, 1);
    moveX_ = math::Clamp(glm::dot(direction, right), -1, 1);
}

bool BotMotor::OnMesh(Vec3 p, Vec3& snapped, float within) {
    NavMeshSystem* nav = NavMeshSystem::Current();
    if (!nav || !nav->EnsureMesh()) return false;
    NavMeshHit hit;
    if (!nav->SamplePosition(p, hit, within)) return false;
    snapped = hit.position;
    return true;
}

bool BotMotor::NavPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) {
    NavMeshSystem* nav = NavMeshSystem::Current();
    if (!nav || !nav->EnsureMesh()) return false;
    Vec3 a, b;
    if (!OnMesh(from - Vec3(0, 0.9f, 0), a, 2) || !OnMesh(to, b, 2)) return false;
    NavMeshPath path;
    if (!nav->CalculatePath(a, b, path) || path.status != NavMeshPathStatus::PathComplete) return false;
    corners = path.corners;
    return !corners.empty();
}

void BotMotor::Replan(Vec3 destination) {
    pathGoal_ = destination;
    plannedAt_ = Now();
    corners_.clear();
    corner_ = 0;
    hasPath_ = NavPath(senses_.feet(), destination, corners_);
    if (hasPath_ && corners_.size() > 1) corner_ = 1;
}

bool BotMotor::HandleDoor(Vec3 direction, float ahead) {
    // Working a door: wait while its leaf swings (it moved since the last frame and has not come
    // to the angle it swings to; a leaf that stands still elsewhere is not waited for).
    if (NVX_NormalDoor* d = opening_ ? DoorOf(opening_.get()) : nullptr) {
        const Quat now = d->transform().localRotation();
        const bool moved = !BotSenses::SameRotation(now, openingWas_);
        const bool there = BotSenses::SameRotation(now, math::Euler(d->isOpen ? d->openRotation : d->closedRotation));
        openingWas_ = now;
        if ((moved && !there) || Now() - openedAt_ < 0.3) return true;
        opening_ = nullptr;
    }
    direction.y = 0;
    if (glm::length(direction) < 1e-4f) return false;
    direction = glm::normalize(direction);
    RaycastHit hit;
    const Vec3 from = senses_.eyePosition() - Vec3(0, 0.5f, 0);
    if (!Physics::Raycast(from, direction, hit, ahead)) return false;
    NVX_NormalDoor* door = DoorOf(hit.gameObject);
    if (!door || door->isOpen) return false;
    if (door->TypeOfSafe != SafeMode::Open) {
        blocking_ = &door->gameObject();
        return false;
    }
    // Put the crosshair on the leaf and use it.
    const float off = Look(BotSenses::AimPoint(&door->gameObject()));
    GameObject* aimed = senses_.aimedAt();
    if (off < 8 && aimed && DoorOf(aimed) == door) {
        Tap("Interact");
        opening_ = &door->gameObject();
        openingWas_ = door->transform().localRotation();
        openedAt_ = Now();
    }
    return true;
}

BotMotor::Walk BotMotor::WalkTo(Vec3 destination, float arrive) {
    blocking_ = nullptr;
    const Vec3 here = senses_.feet();
    Vec3 toGoal = destination - here;
    if (Flat(toGoal) <= arrive) {
        hasPath_ = false;
        return Walk::Arrived;
    }
    if (!hasPath_ || glm::length(pathGoal_ - destination) > 0.4f || Now() - plannedAt_ > 2.0) Replan(destination);
    Vec3 next = destination;
    if (hasPath_) {
        while (corner_ < corners_.size() && Flat(corners_[corner_] - here) < kCornerReached &&
               corner_ + 1 < corners_.size())
            ++corner_;
        if (corner_ < corners_.size()) next = corners_[corner_];
    } else if (Flat(toGoal) > 3.5f) {
        return Walk::NoPath;   // near enough, it walks straight (into a cage, onto a mat)
    }
    Vec3 dir = next - here;
    dir.y = 0;
    if (glm::length(dir) < 1e-4f) dir = toGoal;
    // Only a door on the way to the next corner bars it, not one beside the path.
    if (HandleDoor(dir, std::min(1.3f, Flat(dir) + 0.2f))) return Walk::Walking;
    if (blocking_) return Walk::Blocked;

    // Stuck against something: a step to the side, then a new plan.
    if (Flat(here - progressAt_) > 0.25f) {
        progressAt_ = here;
        progressTime_ = Now();
    } else if (Now() - progressTime_ > 1.5 && Now() > unstickUntil_) {
        unstickUntil_ = Now() + 0.6;
        unstickSide_ = -unstickSide_;
        progressTime_ = Now();
        hasPath_ = false;
    }
    const Vec3 d = glm::normalize(dir);
    Look(senses_.eyePosition() + d * 4.0f + Vec3(0, -0.4f, 0));
    if (Now() < unstickUntil_) {
        Move(Vec3(d.z, 0, -d.x) * unstickSide_ - d * 0.3f);
        return Walk::Walking;
    }
    // Walk where it looks once it roughly faces the way; turn on the spot first.
    const float yaw = senses_.yaw() * math::kDeg2Rad;
    const float facing = glm::dot(Vec3(std::sin(yaw), 0, std::cos(yaw)), d);
    Move(d * (facing > 0.5f ? 1.0f : 0.3f));
    // A long way (a floor or two away) is run, as a player would.
    if (facing > 0.9f && hasPath_) {
        float left = Flat(next - here);
        for (size_t k = corner_; k + 1 < corners_.size() && left <= kRunFrom; ++k) left += glm::length(corners_[k + 1] - corners_[k]);
        if (left > kRunFrom) run_ = true;
    }
    return Walk::Walking;
}

bool BotMotor::StandPoint(GameObject* target, Vec3& point) {
    if (!target) return false;
    const Vec3 aim = BotSenses::AimPoint(target);
    const Vec3 here = senses_.feet();
    float best = 1e9f;
    bool found = false;
    for (float r : {0.7f, 1.0f, 1.3f}) {
        for (int k = 0; k < 16; ++k) {
            const float a = float(k) * 6.2831853f / 16;
            Vec3 probe = aim + Vec3(std::sin(a) * r, 0, std::cos(a) * r);
            probe.y = aim.y - 1.0f;
            Vec3 p;
            if (!OnMesh(probe, p, 1.2f)) continue;
            if (Flat(p - aim) > r + 0.35f) continue;
            const Vec3 eye = p + Vec3(0, kEyeHeight, 0);
            const float reach = glm::length(aim - eye);
            if (reach > kReach) continue;
            // The crosshair must find it from there: nothing solid in between.
            bool clear = true;
            for (const RaycastHit& h : Physics::RaycastAll(eye, (aim - eye) / reach, reach)) {
                if (!h.gameObject) continue;
                bool mine = false;
                for (Transform* t = &h.gameObject->transform(); t; t = t->parent())
                    if (t->gameObject() == target || t->parent() == &target->transform()) mine = true;
                for (Transform* t = &target->transform(); t && !mine; t = t->parent())
                    if (t->gameObject() == h.gameObject) mine = true;
                if (!mine && senses_.player() && (&h.gameObject->transform() == &senses_.player()->transform()))
                    continue;
                clear = mine;
                break;
            }
            if (!clear) continue;
            std::vector<Vec3> corners;
            float cost = Flat(p - here);
            if (cost > 0.5f) {
                if (!NavPath(here, p, corners)) continue;
                cost = 0;
                Vec3 prev = corners.front();
                for (const Vec3& c : corners) {
                    cost += glm::length(c - prev);
                    prev = c;
                }
            }
            cost += 0.3f * std::fabs(r - 1.0f);
            if (cost < best) {
                best = cost;
                point = p;
                found = true;
            }
        }
    }
    return found;
}
