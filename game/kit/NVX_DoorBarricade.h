#pragma once
// A plank nailed across a jammed door. Shots ("ApplyDamage") wear its health down; at 0 it
// breaks: it plays its break sound, leaves its broken pieces (if any) and disappears, which is
// what the jammed door counts.
#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Template.h"

class NVX_DoorBarricade : public eng::Behaviour {
    ENG_CLASS(NVX_DoorBarricade, eng::Behaviour)
public:
    int health = 100;
    eng::TemplateRef brokenPieces;     // left where the plank was
    eng::AudioClipRef breakSound;

    void ApplyDamage(int damage);
};
