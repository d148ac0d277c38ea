/*
 * Moves the player once per frame through the character controller. Update reads the input,
 * settles crouching and running, picks a vertical speed for ladder, ground or air, makes the move,
 * and then uses the new ground state for landing and the walking flag. The view height follows
 * last. Crouching changes the capsule through ApplyHeight, which relies on the standing
 * measurements taken in Awake.
 */
#include "game/kit/FirstPersonController.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Engine.h"
#include "game/inventory/InteractionFlags.h"
#include "game/inventory/NVX_PlayerHealth.h"

using namespace eng;

namespace {
// The headroom tests start inside the player's own capsule, so colliders on him or below him in
// the hierarchy must not count as obstacles.
bool IsOwn(const Transform& self, const Collider* c) {
    return c && (&c->gameObject().transform() == &self || c->gameObject().transform().IsChildOf(&self));
}
}  // namespace

void FirstPersonController::Awake() {
    if (!m_CharacterController) m_CharacterController = GetComponent<CharacterController>();
    // The standing size has to be read before any crouch changes the capsule. The crouch height is
    // also kept at no less than the capsule's diameter.
    if (CharacterController* cc = m_CharacterController.get()) {
        standHeight_ = cc->height;
        standCenterY_ = cc->center.y;
        // A crouch height above the standing one would make crouching a stretch.
        m_CrouchHeight = std::clamp(m_CrouchHeight, 2 * cc->radius, standHeight_);
    }
}

void FirstPersonController::Start() {
    if (!m_CharacterController) Awake();
    // A player set to start crouched still has a standing capsule. The flag is cleared first
    // because Crouch returns at once when it is already set.
    if (isCrouching) {
        isCrouching = false;
        Crouch();
    }
}

float FirstPersonController::CurrentSpeed() const {
    if (isCrouching) return m_CrouchSpeed;
    if (isRunning && CanRun) return m_RunSpeed;
    return m_WalkSpeed;
}

void FirstPersonController::ApplyHeight(float height) {
    CharacterController* cc = m_CharacterController.get();
    if (!cc) return;
    // The feet stay where they are: the capsule shrinks from the top.
    cc->height = height;
    // Half of the lost height comes off the centre. From height 1.8 and centre 0.9, crouching to
    // 1.1 gives a centre of 0.55, so the bottom stays at 0.
    cc->center.y = standCenterY_ - (standHeight_ - height) * 0.5f;
}

void FirstPersonController::Crouch() {
    if (isCrouching || !canCrouch || !m_CharacterController) return;
    isCrouching = true;
    ApplyHeight(m_CrouchHeight);
}

bool FirstPersonController::CanStandUp() const {
    CharacterController* cc = m_CharacterController.get();
    if (!cc) return true;
    const Transform& t = transform();
    const Vec3 centre = t.TransformPoint(cc->center);
    const float feet = centre.y - cc->height * 0.5f;
    // Distance from the present centre to the top of the standing capsule: crouched at 1.1 with a
    // standing height of 1.8 it is 0.55 below the centre subtracted from 1.8, or 1.25.
    const float headroom = feet + standHeight_ - centre.y;
    for (const RaycastHit& hit : Physics::RaycastAll(centre, math::Up(), headroom))
        if (!IsOwn(t, hit.collider)) return false;
    // The ray only tests the middle line, so a sphere is also tested where the standing capsule's
    // top cap would be. Its radius is a tenth smaller, so that a wall the player merely brushes
    // does not keep him down.
    const Vec3 head(centre.x, feet + standHeight_ - cc->radius, centre.z);
    for (Collider* c : Physics::OverlapSphere(head, cc->radius * 0.9f))
        if (!IsOwn(t, c)) return false;
    return true;
}

void FirstPersonController::StandUp() {
    if (!isCrouching || !CanStandUp()) return;
    isCrouching = false;
    ApplyHeight(standHeight_);
}

void FirstPersonController::ToggleCrouch() {
    if (isCrouching) StandUp();
    else Crouch();
}

void FirstPersonController::Land(float fallen) {
    jumping_ = false;
    if (fallen <= m_FallDamageHeight) return;
    // Only the height beyond the limit counts: with a limit of 4, a fall of 6 passes 2 times the
    // multiplier.
    if (auto* health = GetComponent<NVX_PlayerHealth>())
        health->FallingDamage((fallen - m_FallDamageHeight) * health->FallingDamageMultiplier);
}

void FirstPersonController::Update() {
    CharacterController* cc = m_CharacterController.get();
    const float dt = Time::deltaTime;
    if (!cc || dt <= 0) return;

    // While a panel, a note or an examination holds the player, he stands still but still falls.
    const bool blocked = InteractionBlocksInput();
    Vec2 in(0);
    if (!blocked) in = Vec2(Input::GetAxis("Horizontal"), Input::GetAxis("Vertical"));
    if (!std::isfinite(in.x) || !std::isfinite(in.y)) in = Vec2(0);
    // Two full axes would give a length of 1.41 and a faster diagonal; they become about 0.71
    // each. Shorter input keeps its length, so a half-pushed stick walks slowly.
    if (glm::length(in) > 1) in = glm::normalize(in);
    m_Input = in;

    if (!blocked && canCrouch && Input::GetButtonDown("Crouch")) ToggleCrouch();
    const bool runHeld = !blocked && Input::GetButton("Run");
    // Running forward out of a crouch stands up first. If there is no room, isCrouching stays set
    // and the next lines leave him at crouch speed.
    if (runHeld && isCrouching && in.y > 0.1f) StandUp();

    m_IsGrounded = cc->isGrounded();
    // Must be settled before CurrentSpeed, which reads it.
    isRunning = runHeld && !isCrouching && !m_onLadder && m_IsGrounded && in.y > 0.1f;
    const float speed = CurrentSpeed();

    Transform& t = transform();
    // The look direction is flattened, so looking up or down does not change the walking speed.
    const Vec3 forward = math::Normalized(math::ProjectOnPlane(t.forward(), math::Up()));
    const Vec3 right = math::Normalized(math::ProjectOnPlane(t.right(), math::Up()));
    Vec3 move = (forward * in.y + right * in.x) * speed;

    if (m_onLadder) {
        move = right * (in.x * speed * 0.5f);
        verticalSpeed_ = in.y * m_LadderSpeed;
        // Climbing does not count as falling: a drop from the ladder is measured afresh from where
        // he leaves it.
        airborne_ = false;
        jumping_ = false;
    } else if (m_IsGrounded && !(jumping_ && verticalSpeed_ > 0)) {
        // A jump that is still rising does not come here even if the controller reports ground, or
        // this downward speed would cancel it.
        verticalSpeed_ = -m_StickToGroundForce;
        if (!blocked && canJump && !isCrouching && Input::GetButtonDown("Jump")) {
            verticalSpeed_ = m_JumpSpeed;
            jumping_ = true;
        }
    } else {
        verticalSpeed_ += Physics::gravity().y * m_GravityMultiplier * dt;
    }

    const bool still = m_IsGrounded && !m_onLadder && verticalSpeed_ <= 0 && glm::length(move) < 1e-4f;
    // Height before the move, used as the first peak when he leaves the ground, so that the first
    // frame of a fall is counted too.
    const float before = t.position().y;
    const CollisionFlags flags = cc->Move(Vec3(move.x, verticalSpeed_, move.z) * dt);
    // Hitting a ceiling ends the rise at once, and gravity takes over from 0.
    if (HasFlag(flags, CollisionFlags::Above) && verticalSpeed_ > 0) verticalSpeed_ = 0;
    const bool grounded = cc->isGrounded();
    // Standing still on the ground: the velocity the weapons read must be exactly zero, not the
    // sweep's rounding.
    if (still && grounded) cc->Move(Vec3(0));
    const float y = t.position().y;
    if (!m_onLadder && !grounded) {
        if (!airborne_) airPeak_ = before;
        airborne_ = true;
        airPeak_ = std::max(airPeak_, y);
    } else if (airborne_ && grounded) {
        airborne_ = false;
        Land(airPeak_ - y);
    } else if (grounded) {
        // Ends a jump that never left the ground, which Land would not see.
        jumping_ = false;
    }
    m_IsGrounded = grounded;
    isWalking = m_IsGrounded && !m_onLadder && glm::length(Vec2(move.x, move.z)) > 1e-4f;

    if (GameObject* cam = m_Camera.get()) {
        const float target = isCrouching ? standHeight_ - m_CrouchHeight : 0.0f;
        // Exponential easing, independent of the frame rate: at 10 and a 0.02 s frame the view
        // covers about 18% of the remaining way.
        float drop = cameraDrop_ + (target - cameraDrop_) * (1 - std::exp(-m_CrouchSmooth * dt));
        // Easing alone would never quite arrive, so the last bit is snapped.
        if (std::abs(target - drop) < 1e-4f) drop = target;
        Vec3 p = cam->transform().localPosition();
        p.y -= drop - cameraDrop_;
        cam->transform().SetLocalPosition(p);
        cameraDrop_ = drop;
    }
}

ENG_REGISTER(FirstPersonController)
void FirstPersonController::Bind(ClassBuilder<FirstPersonController>& c) {
    c.field("isRunning", &FirstPersonController::isRunning)
        .field("m_onLadder", &FirstPersonController::m_onLadder)
        .field("CanRun", &FirstPersonController::CanRun)
        .field("m_CharacterController", &FirstPersonController::m_CharacterController)
        .field("m_Camera", &FirstPersonController::m_Camera)
        .field("m_WalkSpeed", &FirstPersonController::m_WalkSpeed)
        .field("m_RunSpeed", &FirstPersonController::m_RunSpeed)
        .field("m_CrouchSpeed", &FirstPersonController::m_CrouchSpeed)
        .field("m_LadderSpeed", &FirstPersonController::m_LadderSpeed)
        .field("canJump", &FirstPersonController::canJump)
        .field("m_JumpSpeed", &FirstPersonController::m_JumpSpeed)
        .field("m_GravityMultiplier", &FirstPersonController::m_GravityMultiplier)
        .field("m_StickToGroundForce", &FirstPersonController::m_StickToGroundForce)
        .field("canCrouch", &FirstPersonController::canCrouch)
        .field("isCrouching", &FirstPersonController::isCrouching)
        .field("m_CrouchHeight", &FirstPersonController::m_CrouchHeight)
        .field("m_CrouchSmooth", &FirstPersonController::m_CrouchSmooth)
        .field("m_FallDamageHeight", &FirstPersonController::m_FallDamageHeight)
        .field("isWalking", &FirstPersonController::isWalking)
        .field("m_IsGrounded", &FirstPersonController::m_IsGrounded)
        .field("m_Input", &FirstPersonController::m_Input)
        .op("Crouch", &FirstPersonController::Crouch)
        .op("StandUp", &FirstPersonController::StandUp)
        .op("ToggleCrouch", &FirstPersonController::ToggleCrouch)
        .op("CanStandUp", &FirstPersonController::CanStandUp)
        .op("CurrentSpeed", &FirstPersonController::CurrentSpeed);
}
