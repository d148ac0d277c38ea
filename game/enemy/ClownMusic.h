#pragma once
// The score follows the clown, so the music tells of its approach: "explore" while it is far,
// "tension" once it is near (by the path it would walk, not through walls), "chase" while it
// hunts the player, "death" from its strike until the next day. Each state is a loop on its own
// source; the sources cross-fade. Each change is logged ("Music: tension"). It reads the clown
// through its brain and attack and changes nothing they decide; the brain's own chase loop is
// muted, this is the only music, and its spotting stinger is set into the mix. The way is asked
// of the navigation mesh a few times a second at most, only once the clown or the player has moved
// a step since (at once after a jump no walk makes, a teleport or a new day's start), and not at
// all while the clown hunts or strikes: a path query a frame would cost the level more than the
// score is worth.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"
#include "game/enemy/FinalAttack.h"
#include "game/enemy/ScaryClownAI.h"

class ClownMusic : public eng::Behaviour {
    ENG_CLASS(ClownMusic, eng::Behaviour)
public:
    enum class State { Explore, Tension, Chase, Death };

    eng::Ref<eng::AudioSource> Explore;
    eng::Ref<eng::AudioSource> Tension;
    eng::Ref<eng::AudioSource> Chase;
    eng::Ref<eng::AudioSource> Death;
    eng::Ref<eng::AudioSource> Stingers;   // one-shots on the way into chase and death
    eng::AudioClipRef ChaseStinger;
    eng::AudioClipRef DeathStinger;
    float ExploreVolume = 0.35f;
    float TensionVolume = 0.55f;
    float ChaseVolume = 0.8f;
    float DeathVolume = 0.7f;
    float SpottedStingerVolume = 0.6f;     // the brain's own stinger when it spots the player
    float FadeSeconds = 1.5f;
    float TensionDistance = 11;            // metres along the clown's way to the player
    static constexpr float kPathEvery = 0.25f;   // seconds between path queries, at the least
    static constexpr float kPathMove = 0.3f;     // metres either must move to ask again
    static constexpr float kPathJump = 1.5f;     // metres since the last query that ask at once

    State state() const { return state_; }
    int pathQueries() const { return pathQueries_; }   // asked of the navigation mesh so far
    static const char* Name(State s);
    // The state for a clown `distance` away along its way, hunting or not, striking or not, from
    // the state the score is in now.
    State StateFor(bool clown, bool hunting, bool striking, float distance) const;

    void Start() override;
    void Update() override;
    void GetPlayer();   // a new day's clown comes with the new day's player

private:
    eng::Ref<ScaryClownAI> brain_;
    eng::Ref<FinalAttack> attack_;
    eng::Ref<eng::GameObject> clown_;
    State state_ = State::Explore;
    bool logged_ = false;
    // The last way asked: from where to where, how long, how long ago.
    eng::Vec3 pathFrom_{0}, pathTo_{0};
    float pathLength_ = 0;
    float sincePath_ = 0;
    bool pathKnown_ = false;
    int pathQueries_ = 0;
    void Find();
    void ForgetGoneClown();
    float Distance();
};
