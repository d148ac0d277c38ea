#include "game/enemy/ClownMusic.h"

#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/Engine.h"

using namespace eng;

namespace {
constexpr float kFar = 1e9f;
}

const char* ClownMusic::Name(State s) {
    switch (s) {
        case State::Explore: return "explore";
        case State::Tension: return "tension";
        case State::Chase: return "chase";
        case State::Death: return "death";
    }
    return "explore";
}

ClownMusic::State ClownMusic::StateFor(bool clown, bool hunting, bool striking, float distance) const {
    if (striking) return State::Death;
    if (!clown) return State::Explore;
    if (hunting) return State::Chase;
    // Two metres of slack, so that a clown pacing at the edge does not flip the score.
    const float edge = state_ == State::Tension || state_ == State::Chase ? TensionDistance + 2 : TensionDistance;
    if (distance < edge) return State::Tension;
    return State::Explore;
}

void ClownMusic::Start() {
    for (AudioSource* s : {Explore.get(), Tension.get(), Chase.get(), Death.get()})
        if (s) {
            s->loop = true;
            s->volume = 0;
            if (s->isActiveAndEnabled() && !s->isPlaying()) s->Play();
        }
    if (AudioSource* s = Explore.get()) s->volume = ExploreVolume;
    Find();
}

void ClownMusic::GetPlayer() { Find(); }

void ClownMusic::ForgetGoneClown() {
    // A clown comes each day and goes with it; its attack outlives its brain during the kill.
    if (clown_ && !brain_ && !attack_) clown_ = Ref<GameObject>();
}

// Looked for at the start and on every new day's "GetPlayer", never searched for a frame.
void ClownMusic::Find() {
    ForgetGoneClown();
    if (clown_) return;
    if (ScaryClownAI* b = FindObjectOfType<ScaryClownAI>()) {
        brain_ = b;
        clown_ = &b->gameObject();
        pathKnown_ = false;
        attack_ = b->GetComponent<FinalAttack>();
        // This is the only music: the brain's own chase loop stays silent.
        if (AudioSource* loop = b->SourceScareLoop.get()) loop->mute = true;
        // Its stinger on spotting the player stays, under the laugh.
        if (AudioSource* shot = b->SourceScareShot.get()) shot->volume = SpottedStingerVolume;
    }
}

float ClownMusic::Distance() {
    ScaryClownAI* b = brain_.get();
    GameObject* player = b ? b->Player.get() : nullptr;
    if (!b || !player) {
        pathKnown_ = false;
        return kFar;
    }
    const Vec3 from = b->transform().position(), to = player->transform().position();
    sincePath_ += Time::unscaledDeltaTime;
    const float moved = std::max(glm::length(from - pathFrom_), glm::length(to - pathTo_));
    if (pathKnown_ && moved <= kPathJump && (sincePath_ < kPathEvery || moved <= kPathMove)) return pathLength_;
    // Through walls it is not near: the way it would walk counts.
    NavMeshPath path;
    ++pathQueries_;
    pathLength_ = NavMesh::CalculatePath(from, to, path) && path.status != NavMeshPathStatus::PathInvalid
                      ? path.length()
                      : glm::length(to - from) * 1.5f;
    pathFrom_ = from;
    pathTo_ = to;
    sincePath_ = 0;
    pathKnown_ = true;
    return pathLength_;
}

void ClownMusic::Update() {
    ForgetGoneClown();
    const bool striking = attack_ && !brain_;
    const bool hunting = brain_ && brain_->isInHighAlertZone;
    // Hunting or striking, the way does not count: it is asked again once the clown gives up.
    if (hunting || striking) pathKnown_ = false;
    const State s = StateFor(bool(clown_), hunting, striking, brain_ && !hunting && !striking ? Distance() : kFar);
    if (s != state_ || !logged_) {
        if (s != state_) {
            if (s == State::Chase && ChaseStinger)
                if (AudioSource* st = Stingers.get(); st && st->isActiveAndEnabled()) st->PlayOneShot(ChaseStinger, 1);
            if (s == State::Death && DeathStinger)
                if (AudioSource* st = Stingers.get(); st && st->isActiveAndEnabled()) st->PlayOneShot(DeathStinger, 1);
            if (s == State::Death)
                if (AudioSource* d = Death.get()) d->SetTime(0);
            // The loops all play all the time, so the score's change is what a caption tells.
            static const char* const kTerms[] = {"Quiet music", "Tense music", "Chase music", "Grim music"};
            if (AudioSystem* sys = AudioSystem::Of(*this)) sys->PostCaption({kTerms[int(s)], nullptr, 0, 4, false});
        }
        state_ = s;
        logged_ = true;
        Log::Info("Music: {}", Name(s));
    }
    const float rate = Time::unscaledDeltaTime / std::max(0.05f, FadeSeconds);
    auto fade = [&](AudioSource* src, State mine, float full) {
        if (!src) return;
        const float want = state_ == mine ? full : 0.0f;
        if (src->volume < want) src->volume = std::min(want, src->volume + rate * full);
        else src->volume = std::max(want, src->volume - rate * std::max(full, 0.3f));
    };
    fade(Explore.get(), State::Explore, ExploreVolume);
    fade(Tension.get(), State::Tension, TensionVolume);
    fade(Chase.get(), State::Chase, ChaseVolume);
    fade(Death.get(), State::Death, DeathVolume);
}

ENG_REGISTER(ClownMusic)
void ClownMusic::Bind(ClassBuilder<ClownMusic>& c) {
    c.field("Explore", &ClownMusic::Explore)
        .field("Tension", &ClownMusic::Tension)
        .field("Chase", &ClownMusic::Chase)
        .field("Death", &ClownMusic::Death)
        .field("Stingers", &ClownMusic::Stingers)
        .field("ChaseStinger", &ClownMusic::ChaseStinger)
        .field("DeathStinger", &ClownMusic::DeathStinger)
        .field("ExploreVolume", &ClownMusic::ExploreVolume)
        .field("TensionVolume", &ClownMusic::TensionVolume)
        .field("ChaseVolume", &ClownMusic::ChaseVolume)
        .field("DeathVolume", &ClownMusic::DeathVolume)
        .field("SpottedStingerVolume", &ClownMusic::SpottedStingerVolume)
        .field("FadeSeconds", &ClownMusic::FadeSeconds)
        .field("TensionDistance", &ClownMusic::TensionDistance)
        .op("GetPlayer", &ClownMusic::GetPlayer);
}
