#pragma once
// Puts the player's comfort and control settings into effect wherever play is seen: the
// brightness grade and the film grain of the picture, the look axes' scale per device and
// inverted looking, the head bob of the player's view and the field of view. It reads the
// settings every frame and applies them when one changes, at the start and on each new day's
// "GetPlayer" (the new player's bob and zoom), so the settings screen takes effect at once; it
// never searches the scene in a frame where neither happens. Settings left at their default
// leave the content's own values alone (a player without head bob stays without).
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "game/kit/NVX_HeadBob.h"
#include "game/kit/NVX_MouseZoom.h"

class ComfortSettings : public eng::Behaviour {
    ENG_CLASS(ComfortSettings, eng::Behaviour)
public:
    static constexpr float kMinFieldOfView = 55, kMaxFieldOfView = 90;
    static float FieldOfView();     // the stored one, kept to the safe range

    void Apply();
    void GetPlayer();
    void Start() override;
    void Update() override;

private:
    struct Snapshot {
        float brightness = 1, mouse = 1, gamepad = 1, fov = 0;
        int grain = 1, bob = 1, invert = 0;
        bool fovSet = false;
        bool operator==(const Snapshot&) const = default;
    };
    static Snapshot Read();
    Snapshot applied_;
    bool first_ = true;
    eng::RefList<NVX_HeadBob> stilled_;   // bobs this switched off, to switch back on
};
