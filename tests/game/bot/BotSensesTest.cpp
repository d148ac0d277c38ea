// The bot's senses read handles, not the scene: once a day has begun, its frames search the scene
// only when something happens (a goal starts, an object it held goes, a new day or scene), and
// an object destroyed under it leaves no dangling pointer.
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "game/bot/BotPlayer.h"
#include "game/bot/BotRoute.h"
#include "game/bot/BotSenses.h"
#include "game/inventory/NVX_NormalDoor.h"
#include "game/menus/PrefKeys.h"
#include "game/puzzles/FrameChanger.h"
#include "game/puzzles/JinAI.h"
#include "tests/game/HouseFixture.h"

using namespace eng;

namespace {

struct BotSensesFixture : housetest::LevelFixture {
    // One frame of the bot and the game; the searches the bot made in it.
    size_t Step(BotPlayer& bot) {
        const size_t before = engine->scene().searches();
        bot.Think();
        const size_t searched = engine->scene().searches() - before;
        engine->Frame(1 / 60.f);
        return searched;
    }
    // Frames until the bot stands in the day's first frames with its route begun.
    void PlayUntilTheDay(BotPlayer& bot) {
        for (int frame = 0; frame < 40 * 60 && bot.days() == 0; ++frame) Step(bot);
        ASSERT_EQ(bot.days(), 1) << "the day never began for the bot";
    }
    // Over `frames` frames: how many had a search by the bot, and how many searches in all.
    std::pair<int, size_t> Searches(BotPlayer& bot, int frames) {
        int busy = 0;
        size_t total = 0;
        for (int k = 0; k < frames; ++k) {
            const size_t n = Step(bot);
            busy += n > 0;
            total += n;
        }
        return {busy, total};
    }
};

TEST_F(BotSensesFixture, OnceTheDayHasBegunTheBotSearchesOnlyAsSomethingHappens) {
    PrefKeys::SelectedLevel.Set(1);
    ASSERT_TRUE(engine->LoadSceneNow("Gameplay")) << log.Dump();
    BotPlayer bot(*FindBotRoute("door"));
    PlayUntilTheDay(bot);
    if (HasFatalFailure()) return;
    Searches(bot, 30);   // the route's first goals bind what they name

    // Five seconds of the route (walking to the shotgun, taking it; the clown about, not yet
    // met): a search only in a frame in which a goal starts or something the bot held is gone.
    // Searching by name every frame, the bot made some twenty a frame.
    auto [busy, total] = Searches(bot, 300);
    EXPECT_LE(busy, 5) << total << " searches";
    EXPECT_LE(total, size_t(20)) << "in " << busy << " frames";

    // The clown taken away under the bot's eyes: its handle empties, it is looked for once more,
    // then not again, and nothing reads the object that went.
    GameObject* clown = engine->scene().Find("ClownEnemy");
    ASSERT_TRUE(clown);
    engine->DestroyImmediate(clown);
    Searches(bot, 2);
    EXPECT_EQ(bot.senses().clown(), nullptr);
    auto [busyAfter, totalAfter] = Searches(bot, 120);
    EXPECT_LE(busyAfter, 2) << totalAfter << " searches without a clown";

    // The scene loaded again under the same name: the bot binds the new scene's objects.
    ASSERT_TRUE(engine->LoadSceneNow("Gameplay")) << log.Dump();
    bot.SceneLoaded();
    for (int frame = 0; frame < 40 * 60 && !engine->scene().FindWithTag("Player"); ++frame) Step(bot);
    Searches(bot, 30);
    ASSERT_TRUE(bot.senses().player());
    EXPECT_EQ(bot.senses().player(), engine->scene().FindWithTag("Player"));
    EXPECT_EQ(bot.senses().day(), 1);
}

// A door, a picture frame and the captive as a player sees them: the leaf standing open, the
// picture in the frame, the captive up. The behaviours' own flags alone show nothing.
TEST_F(BotSensesFixture, ThePuzzlesAreReadFromWhatShows) {
    ASSERT_TRUE(engine->LoadSceneFromText(R"(
objects:
  - name: Door
    components:
      - NVX_NormalDoor: {openRotation: [0, 90, 0], animationTime: 1}
  - name: Frame
    components:
      - FrameChanger: {Frames: [Frame/Pic0, Frame/Pic1, Frame/Pic2], InPosition: [0, 0, 0], OutPosition: [0, 0, -0.3], StartPosition: [0, 0, -0.3], animationTime: 0.6, CorrectFigureIndex: 1}
    children:
      - name: Pic0
      - name: Pic1
        position: [0, 0, -0.3]
      - name: Pic2
        position: [0, 0, -0.3]
  - name: Jin
    components:
      - Animator: {controller: jin}
      - JinAI: {TalkDuration: 4}
)", "BotSensesScene"))
        << log.Dump();
    auto run = [&](float seconds) {
        for (int k = 0; k < int(seconds * 64); ++k) engine->Frame(1 / 64.f);
    };
    run(0.1f);
    BotSenses senses;
    senses.SceneChanged();
    const BotCondition open{BotCheck::DoorOpen, "Door"}, right{BotCheck::FrameCorrect, "Frame"},
        free{BotCheck::CaptiveFree, "Jin"};
    auto* door = engine->scene().Find("Door")->GetComponent<NVX_NormalDoor>();
    auto* frame = engine->scene().Find("Frame")->GetComponent<FrameChanger>();
    auto* jin = engine->scene().Find("Jin")->GetComponent<JinAI>();

    // The flags say so, nothing shows it.
    door->isOpen = true;
    frame->isCorrect = true;
    jin->isJinFree = true;
    EXPECT_FALSE(senses.Check(open));
    EXPECT_FALSE(senses.Check(right));
    EXPECT_FALSE(senses.Check(free));
    door->isOpen = frame->isCorrect = jin->isJinFree = false;

    // The door swings open: open once its leaf stands at its angle, not while it swings.
    door->PerformAction();
    run(0.5f);
    EXPECT_FALSE(senses.Check(open)) << "swinging";
    run(0.7f);
    EXPECT_TRUE(senses.Check(open));
    door->PerformAction();
    run(0.1f);
    EXPECT_FALSE(senses.Check(open)) << "closing";

    // The frame's button: the next picture slides in; the right one is the second.
    frame->ChangeFrame();
    run(0.6f);
    EXPECT_TRUE(senses.Check(right));
    frame->ChangeFrame();
    run(0.6f);
    EXPECT_FALSE(senses.Check(right)) << "the third picture shows";

    // Freed, the captive gets up to thank the player.
    jin->FreeJin();
    run(0.1f);
    EXPECT_TRUE(senses.Check(free));
}

}  // namespace
