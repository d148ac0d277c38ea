#pragma once
// The player's interaction ray. It owns four of the process-wide interaction flags, which the
// weapons and the look, lean, flashlight and camera behaviours read every frame.
#include "engine/scene/Behaviour.h"

class NVX_RaycastManager : public eng::Behaviour {
    ENG_CLASS(NVX_RaycastManager, eng::Behaviour)
public:
    static inline bool ExaminingObject = false;   // an item is held up for examination
    static inline bool ReadingPaper = false;      // a note is open
    static inline bool UsingSecurityCam = false;  // the view goes through a security monitor
    static inline bool raycastingObj = false;     // the ray rests on an interactable object this frame

    void Start() override;
};
