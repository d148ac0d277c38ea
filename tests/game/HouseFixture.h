#pragma once
// A level of the game played in a test: an engine of its own over an empty preferences store and
// the shipped level list, both given back clean at the end with any halted time released (a
// halting screen left up would slow the next test's clock). HouseFixture adds the house
// ("Gameplay") loaded, its navigation mesh built with it, and a day begun on any level.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioReverbZone.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/scene/Engine.h"
#include "game/menus/LevelList.h"
#include "game/menus/PrefKeys.h"
#include "game/menus/TimeHalt.h"

namespace housetest {

struct LevelFixture : ::testing::Test {
    eng::LogCapture log;
    std::unique_ptr<eng::Engine> engine;
    void SetUp() override {
        eng::Prefs::Reset();
        LevelList::Reset();
        engine = std::make_unique<eng::Engine>();
    }
    void TearDown() override {
        engine.reset();
        TimeHalt::ReleaseAll();
        eng::Prefs::Reset();
        LevelList::Reset();
    }
    // A fresh engine for the next scene of the same test.
    void NewEngine() {
        engine.reset();
        TimeHalt::ReleaseAll();
        engine = std::make_unique<eng::Engine>();
    }
    // The scene loaded and played until its day has begun: the player is there (tag "Player").
    void LoadAndBeginDay(const char* scene) {
        ASSERT_TRUE(engine->LoadSceneNow(scene)) << log.Dump();
        const eng::Scene& s = engine->scene();
        for (int frame = 0; frame < 40 * 60 && !s.FindWithTag("Player"); ++frame) engine->Frame(1 / 60.f);
        ASSERT_TRUE(s.FindWithTag("Player")) << "the day never began";
    }
};

// A room of the house, as its reverb zone (one a room, from the shell templates) bounds it: a room
// added to the house is found without touching a test.
struct Room {
    std::string name;
    eng::Vec3 centre, size;
    // A point on its floor or up to its ceiling.
    bool Holds(eng::Vec3 p) const {
        return std::abs(p.x - centre.x) <= size.x / 2 && std::abs(p.z - centre.z) <= size.z / 2 &&
               p.y > centre.y - size.y / 2 - 0.3f && p.y < centre.y + size.y / 2;
    }
};

struct HouseFixture : LevelFixture {
    // The house loaded, the opening not yet begun.
    void LoadHouse() { ASSERT_TRUE(engine->LoadSceneNow("Gameplay")) << log.Dump(); }
    // The level (0 to 9) loaded and its first day started after the opening, the interior in place.
    void StartLevel(int level) {
        PrefKeys::SelectedLevel.Set(level);
        LoadAndBeginDay("Gameplay");
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(eng::Find("Player")) << "the day's player is not named so";
        ASSERT_TRUE(eng::Find("HouseInterior")) << "the interior was not created";
    }
    std::vector<Room> Rooms() const {
        std::vector<Room> rooms;
        for (eng::AudioReverbZone* z : eng::FindObjectsOfType<eng::AudioReverbZone>())
            rooms.push_back({z->gameObject().name(), z->transform().position() + z->center, z->size});
        return rooms;
    }
};

}  // namespace housetest
