#pragma once
// A camera flythrough: moves `target` (a camera's object) through an ordered list of points of
// interest, easing along a smooth path between them, and calls the triggers of each point as it
// reaches and leaves it. Content sets it up in the scene file:
//
//   - name: Opening
//     components:
//       - Flythrough: {target: CutsceneCamera, points: [Opening/P0, Opening/P1], playOnStart: true}
//
// States: Stopped -> Initialising (StartFlythrough; the points are taken anew and the camera is
// placed on the first one in the next frame) -> Started <-> Paused -> Stopped (Stop, or the end
// of the last point). StartWithoutInit starts from the first point at once with the points taken
// before.
#include <cstdint>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/services/FlythroughPoint.h"

namespace eng {

enum class FlythroughState : int { Stopped = 0, Initialising = 1, Started = 2, Paused = 3 };

class Flythrough : public Behaviour {
    ENG_CLASS(Flythrough, Behaviour)
public:
    RefList<FlythroughPoint> points;
    Ref<GameObject> target;          // moved along the path; empty: this object
    bool playOnStart = false;
    bool loop = false;
    bool activateTarget = false;     // the target is active only while the flythrough plays
    Event onFinished;                // after the last point's end calls
    FlythroughState state = FlythroughState::Stopped;
    int currentPoint = 0;            // the point reached last

    void StartFlythrough();
    void StartWithoutInit();
    void Pause();
    void Resume();
    void Stop();
    bool IsPlaying() const { return state == FlythroughState::Started || state == FlythroughState::Initialising; }
    FlythroughState State() const { return state; }

    // The camera's pose at `progress` (0..1, already eased) from point `i` to point `i + 1`.
    Vec3 PathPosition(size_t i, float progress) const;
    Quat PathRotation(size_t i, float progress) const;

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    enum class Leg { Holding, Travelling };
    bool TakePoints();
    void Begin();
    void Finish();
    void Place(Vec3 p, Quat q);
    GameObject* Moved();
    // Calls the triggers of point `i`; false when a trigger restarted or stopped the flythrough.
    bool CallStart(size_t i);
    bool CallEnd(size_t i);
    bool CallUpdate(size_t i, float progress);

    std::vector<Ref<FlythroughPoint>> path_;
    size_t leg_ = 0;
    Leg phase_ = Leg::Holding;
    double elapsed_ = 0;
    uint64_t run_ = 0;               // changes at every start and stop
    bool pausedBeforeBegin_ = false;
};

}  // namespace eng
