#pragma once
// The first-person player's legs: walking and running with the "Horizontal" and "Vertical"
// axes (keys, stick or touch joystick), "Run" held to run, "Crouch" to crouch and stand again,
// "Jump", gravity, ladders and falling damage, all through the player's character controller.
// The weapons read isRunning, m_onLadder, CanRun and the controller's velocity.
#include "engine/physics/CharacterController.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class FirstPersonController : public eng::Behaviour {
    ENG_CLASS(FirstPersonController, eng::Behaviour)
public:
    bool isRunning = false;       // "Run" held while moving forward on the ground, standing
    bool m_onLadder = false;      // set by ladders: "Vertical" climbs, gravity is off
    bool CanRun = true;           // running is allowed now; a run without it is a walk
    eng::Ref<eng::CharacterController> m_CharacterController;   // its own when left empty
    eng::Ref<eng::GameObject> m_Camera;   // the view root that crouching lowers (by the change only,
                                          // so a head bob on the same object adds to it)

    float m_WalkSpeed = 2.2f;     // units per second
    float m_RunSpeed = 4.5f;
    float m_CrouchSpeed = 1.2f;
    float m_LadderSpeed = 1.6f;
    bool canJump = true;
    float m_JumpSpeed = 4.2f;
    float m_GravityMultiplier = 1;
    float m_StickToGroundForce = 5;   // downward speed kept on the ground, so slopes and steps hold
    bool canCrouch = true;
    bool isCrouching = false;
    float m_CrouchHeight = 1.1f;      // the controller's height while crouched
    float m_CrouchSmooth = 10;        // how fast the view follows (share per second)
    float m_FallDamageHeight = 4;     // a drop higher than this hurts
    bool isWalking = false;           // moving on the ground this frame, at any speed
    bool m_IsGrounded = false;
    eng::Vec2 m_Input{0};

    void Crouch();
    void StandUp();                   // only where there is room to stand
    void ToggleCrouch();
    bool CanStandUp() const;
    float CurrentSpeed() const;       // the speed the input asks for this frame

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ApplyHeight(float height);
    void Land(float fallen);
    float standHeight_ = 0;
    float standCenterY_ = 0;
    float cameraDrop_ = 0;            // how far crouching has lowered the view so far
    float verticalSpeed_ = 0;
    float airPeak_ = 0;               // highest point of the current fall
    bool airborne_ = false;
    bool jumping_ = false;
};
