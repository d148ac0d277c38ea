#pragma once
// The bot's hands and feet: the same virtual axes and buttons a player's keys, mouse and touch
// controls drive ("Horizontal", "Vertical", "Mouse X", "Mouse Y", "Run", "Interact", ...). It
// turns the view toward a point, walks a path planned on the navigation mesh (opening the
// doors on the way and telling when a locked one bars it), and finds a place to stand from
// which an object can be reached with the crosshair.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"

class BotSenses;

class BotMotor {
public:
    enum class Walk { Walking, Arrived, Blocked, NoPath };

    explicit BotMotor(BotSenses& senses) : senses_(senses) {}

    // Every frame: forget what was asked last frame, then hand this frame's input over.
    void BeginFrame();
    void Commit();
    void ReleaseAll();   // hands every axis and button back

    // Turns toward `point`; the angle (degrees) still to go.
    float Look(eng::Vec3 point);
    void Tap(const char* button) { taps_.push_back(button); }
    void Run(bool on) { run_ = on; }
    // Moves toward a world direction (length up to 1) whatever the view faces.
    void Move(eng::Vec3 direction);

    // Walks to `destination` along the navigation mesh, within `arrive` metres.
    Walk WalkTo(eng::Vec3 destination, float arrive);
    // Where to stand to put the crosshair on `target` (nullopt: nowhere reachable).
    bool StandPoint(eng::GameObject* target, eng::Vec3& point);
    // The door that bars the way, when WalkTo said Blocked.
    eng::GameObject* blockingDoor() const { return blocking_.get(); }
    void Forget() { hasPath_ = false; }

    static bool NavPath(eng::Vec3 from, eng::Vec3 to, std::vector<eng::Vec3>& corners);
    static bool OnMesh(eng::Vec3 p, eng::Vec3& snapped, float within);

private:
    bool HandleDoor(eng::Vec3 direction, float ahead);
    void Replan(eng::Vec3 destination);

    BotSenses& senses_;
    float moveX_ = 0, moveZ_ = 0, turnX_ = 0, turnY_ = 0;
    bool run_ = false;
    std::vector<const char*> taps_;

    bool hasPath_ = false;
    eng::Vec3 pathGoal_{0};
    std::vector<eng::Vec3> corners_;
    size_t corner_ = 0;
    double plannedAt_ = -1e9;
    // Progress, to notice being stuck against a wall or a corner.
    eng::Vec3 progressAt_{0};
    double progressTime_ = 0;
    double unstickUntil_ = 0;
    float unstickSide_ = 1;
    eng::Ref<eng::GameObject> blocking_;
    eng::Ref<eng::GameObject> opening_;
    double openedAt_ = -1e9;
    eng::Quat openingWas_{1, 0, 0, 0};   // its leaf's turn last frame
};
