#pragma once
// The kit's AI state machine, as far as game scripts touch it: root-motion requests counted per
// channel and the cinematic switch. The zombie states build on these.
#include "engine/scene/Behaviour.h"

class NVX_AIStateMachine : public eng::Behaviour {
    ENG_CLASS(NVX_AIStateMachine, eng::Behaviour)
public:
    int _rootPositionRefCount = 0;
    int _rootRotationRefCount = 0;
    bool _cinematicEnabled = false;

    // Requests (positive) or releases (negative) root motion; several users may hold it at once.
    void AddRootMotionRequest(int rootPosition, int rootRotation) {
        _rootPositionRefCount += rootPosition;
        _rootRotationRefCount += rootRotation;
    }
    // The animation drives position (rotation) while anyone still requests it.
    bool useRootPosition() const { return _rootPositionRefCount > 0; }
    bool useRootRotation() const { return _rootRotationRefCount > 0; }

    bool cinematicEnabled() const { return _cinematicEnabled; }
    void cinematicEnabled(bool value) { _cinematicEnabled = value; }
};
