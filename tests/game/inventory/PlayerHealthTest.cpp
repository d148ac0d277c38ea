/*
 * Follows a player's health through hits, direct sets, falls and healing, along with the sounds
 * tied to it. TakeDamage acts at once, death included, while SetHealth and FallingDamage store a
 * value that the next frame judges. The tests check before and after running frames to tell the
 * two apart. Death is seen from outside, as a missing Player and an object tagged DeadPlayer.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneFile.h"
#include "game/inventory/NVX_PlayerHealth.h"

using namespace eng;

namespace {

// Keeps a character controller falling under gravity.
class PhFaller : public Behaviour {
    ENG_CLASS(PhFaller, Behaviour)
public:
    void Update() override {
        // Even a zero move lets the controller apply gravity, and repeating it each frame builds
        // up the falling speed.
        if (auto* cc = GetComponent<CharacterController>()) cc->SimpleMove(Vec3(0));
    }
};
ENG_REGISTER(PhFaller)
void PhFaller::Bind(ClassBuilder<PhFaller>& c) { (void)c; }

// The player stands off the origin and is turned by 30 degrees, so a corpse left at default values
// would be noticed. It has no character controller; the wind test adds one itself.
const char* kScene = R"(
objects:
  - name: Player
    tag: Player
    position: [3, 1, 2]
    rotation: [0, 30, 0]
    components:
      - AudioSource: {playOnAwake: false}
      - NVX_PlayerHealth:
          deadReplacement: PhCorpse
          HurtsSounds: [PhOuch, PhArgh]
          Hurts_audioSource: Player
          Hurts_volume: 0.6
          Heart_audioSource: Player/Heart
          Falling_audioSource: Player/Wind
    children:
      - name: Heart
        components:
          - AudioSource: {playOnAwake: false}
      - name: Wind
        components:
          - AudioSource: {playOnAwake: false}
)";

struct PlayerHealth : ::testing::Test {
    LogCapture log;
    Engine engine;
    NVX_PlayerHealth* health = nullptr;
    GameObject* player = nullptr;

    void SetUp() override {
        std::string error;
        // The scene refers to the corpse and the hurt sounds by name, so they are registered
        // before it is loaded.
        auto corpse = SceneBuilder::BuildTemplate("name: Corpse\ntag: DeadPlayer\n", "PhCorpse", "PhCorpse.yaml", error);
        ASSERT_TRUE(corpse) << error;
        Assets::Add(Template::kAssetKind, "PhCorpse", corpse);
        for (const char* n : {"PhOuch", "PhArgh"})
            Assets::Add(AudioClip::kAssetKind, n, AudioClip::Create(n, 1, 8000, std::vector<float>(800, 0.2f)));
        ASSERT_TRUE(engine.LoadSceneFromText(kScene, "Health")) << log.Dump();
        player = Find("Player");
        health = player->GetComponent<NVX_PlayerHealth>();
    }
    void Frames(int n, float dt = 1 / 60.f) { engine.RunFrames(n, dt); }
    size_t Corpses() { return FindGameObjectsWithTag("DeadPlayer").size(); }
};

TEST_F(PlayerHealth, AKillingBlowLeavesOneCorpseAndNoPlayerAtOnce) {
    health->SetHealth(60);
    health->TakeDamage(200);
    // 60 - 200 would be -140, but TakeDamage stops at 0.
    EXPECT_EQ(health->Health, 0);
    EXPECT_EQ(health->fillValue, 0);
    EXPECT_EQ(Corpses(), 1u);
    // No frame has run since the blow, so the pointers to the destroyed player can still be used,
    // as the repeated strikes below also require.
    EXPECT_TRUE(player->IsDestroyed());
    EXPECT_FALSE(Find("Player"));
    GameObject* corpse = FindWithTag("DeadPlayer");
    EXPECT_NEAR(glm::distance(corpse->transform().position(), Vec3(3, 1, 2)), 0, 1e-5f);
    EXPECT_NEAR(corpse->transform().eulerAngles().y, 30, 1e-3f);
    // The kill sequence may strike again within the frame.
    health->TakeDamage(200);
    health->Die();
    Frames(1);
    EXPECT_EQ(Corpses(), 1u);
}

TEST_F(PlayerHealth, AHitPlaysOneHurtSoundAtTheHurtVolume) {
    health->TakeDamage(10);
    EXPECT_EQ(health->Health, 90);
    EXPECT_FLOAT_EQ(health->fillValue, 0.9f);
    auto& shots = player->GetComponent<AudioSource>()->oneShots();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_FLOAT_EQ(shots[0].volumeScale, 0.6f);
    // Which of the two clips plays is not fixed, so either name passes, while the count and the
    // volume are exact.
    EXPECT_TRUE(shots[0].clip->name == "PhOuch" || shots[0].clip->name == "PhArgh");
}

TEST_F(PlayerHealth, SetHealthIsStoredAsGivenAndJudgedInTheNextFrame) {
    struct Case {
        float value, after;
        bool alive;
    };
    // 150 is first stored with a fill of 1.5 and then cut to 100 and 1 by the frame. Both 0 and -5
    // count as dead.
    for (Case c : {Case{150, 100, true}, Case{40, 40, true}, Case{0, 0, false}, Case{-5, 0, false}}) {
        // The 0 case leaves a corpse and no player, so the -5 case could not start without a fresh
        // scene.
        SetUp();
        // A Ref, because the frame may destroy the player; it is read afterwards only in the cases
        // where the player lives.
        Ref<NVX_PlayerHealth> h = health;
        h->SetHealth(c.value);
        EXPECT_EQ(h->Health, c.value);
        EXPECT_FLOAT_EQ(h->fillValue, c.value / 100);
        EXPECT_EQ(Corpses(), 0u);
        Frames(1);
        EXPECT_EQ(bool(Find("Player")), c.alive) << c.value;
        EXPECT_EQ(Corpses(), c.alive ? 0u : 1u) << c.value;
        if (c.alive) {
            EXPECT_EQ(h->Health, c.after) << c.value;
            EXPECT_FLOAT_EQ(h->fillValue, c.after / 100) << c.value;
        }
    }
}

TEST_F(PlayerHealth, FallingDamageNeedsItsSwitchAndHasNoFloor) {
    health->SetHealth(20);
    health->FallingDamage(30);
    EXPECT_EQ(health->Health, 20) << "falling damage is off";
    health->useFallingDamage = true;
    health->FallingDamage(30);
    // 20 - 30 is kept as it is, below the 0 at which TakeDamage stops.
    EXPECT_EQ(health->Health, -10);
    EXPECT_TRUE(Find("Player")) << "the death waits for the frame";
    Frames(1);
    EXPECT_FALSE(Find("Player"));
    EXPECT_EQ(Corpses(), 1u);
}

TEST_F(PlayerHealth, RegenerationStopsAtTheCeilingAndTheHeartQuietens) {
    health->SetHealth(60);
    Frames(1);
    // The heart's volume is the share of health that is lost: 1 - 60 / 100 = 0.4, and 0 at full
    // health.
    EXPECT_NEAR(Find("Player/Heart")->GetComponent<AudioSource>()->volume, 0.4f, 1e-5f);
    health->Regeneration = true;
    health->RegenerationSpeed = 10;
    // Thirty frames are half a second, which at 10 a second adds 5 to the 60.
    Frames(30);
    EXPECT_NEAR(health->Health, 65, 0.01f);
    // Five more seconds would add 50 and reach 115, so an exact 100 shows the ceiling.
    Frames(300);
    EXPECT_EQ(health->Health, 100);
    EXPECT_EQ(Find("Player/Heart")->GetComponent<AudioSource>()->volume, 0);
}

TEST_F(PlayerHealth, TheFallingWindRisesOnlyWhileFallingFast) {
    auto* wind = Find("Player/Wind")->GetComponent<AudioSource>();
    health->vol = 1;
    Frames(1, 0.1f);   // no controller: not falling, so it dies away at 3 x the frame
    EXPECT_NEAR(health->vol, 0.7f, 1e-5f);
    EXPECT_NEAR(wind->volume, 0.7f, 1e-5f);
    // The pitch is the volume plus 1.
    EXPECT_NEAR(wind->pitch, 1.7f, 1e-5f);
    Frames(200);
    EXPECT_LT(health->vol, 0.001f);

    player->AddComponent<CharacterController>();
    player->AddComponent<PhFaller>();
    // The controller was added after the scene was loaded, so the health component has to look it
    // up again before it can read a falling speed.
    health->GetPlayer();
    ASSERT_TRUE(health->controller);
    Frames(20);
    // Checks the premise first: if the speed were already past -5, the silence expected below
    // would prove nothing.
    ASSERT_GT(health->controller->velocity().y, -5) << "not fast yet";
    EXPECT_LT(health->vol, 0.001f);
    Frames(60);
    ASSERT_LT(health->controller->velocity().y, -5);
    EXPECT_GT(health->vol, 0.1f);
    EXPECT_EQ(wind->volume, health->vol);
}

}  // namespace
