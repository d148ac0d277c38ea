#include "game/kit/NVX_ExamineRotation.h"

#include "engine/input/Input.h"

using namespace eng;

// The look axes are per-frame pointer movements, so the turn is not scaled by the frame's duration.
void NVX_ExamineRotation::Update() {
    GameObject* g = target.get();
    if (!g) return;
    const float yaw = -Input::GetAxis("Mouse X") * rotationSpeed;
    const float pitch = Input::GetAxis("Mouse Y") * rotationSpeed;
    if (yaw == 0 && pitch == 0) return;
    const Transform& view = transform();
    Transform& t = g->transform();
    const Vec3 centre = t.position();
    t.RotateAround(centre, view.up(), yaw);
    t.RotateAround(centre, view.right(), pitch);
}

ENG_REGISTER(NVX_ExamineRotation)
void NVX_ExamineRotation::Bind(ClassBuilder<NVX_ExamineRotation>& c) {
    c.field("target", &NVX_ExamineRotation::target).field("rotationSpeed", &NVX_ExamineRotation::rotationSpeed);
}
