/*
 * Runs a level as a series of days. Awake prepares the scene and schedules StartGameplay, which a
 * cutscene may call earlier; that builds the interior and the first day. StartNextDay creates a
 * player and a clown, and a reported death leads to GameDidFailed, which clears the old day and
 * either starts another or fails the level. CurrentDayCount, gameplayStarted_ and endedDay_ keep
 * repeated calls from starting play or ending a day twice.
 */
#include "game/daycycle/GamePlayController.h"

#include <functional>

#include "engine/core/Prefs.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "game/inventory/NVX_InventoryManager.h"
#include "game/inventory/NVX_NormalDoor.h"
#include "game/inventory/NVX_PlayerHealth.h"
#include "game/inventory/NVX_UIFade.h"
#include "game/daycycle/LevelOutcome.h"
#include "game/enemy/FinalAttack.h"
#include "game/enemy/ScaryClownAI.h"
#include "game/menus/LevelList.h"
#include "game/menus/PrefKeys.h"

using namespace eng;

namespace {

void SetAllActive(const RefList<GameObject>& list, bool on) {
    for (auto& g : list)
        if (GameObject* o = g.get()) o->SetActive(on);
}

}  // namespace

// Each step of the factor above 1 adds a tenth of the base health: 100 with factor 1 stays 100,
// and with factor 5 it becomes 100 * 1.4 = 140. Factors below 1 count as 1.
float GamePlayController::LevelClownHealth(float health, int difficultyFactor) {
    if (difficultyFactor < 1) {
        Log::Warning("Difficulty factor {} is below 1; the clown keeps its health", difficultyFactor);
        difficultyFactor = 1;
    }
    return health * (0.9f + 0.1f * float(difficultyFactor));
}

namespace {
// Returns null for a selection outside the list; both callers then skip the level's values.
const Level* SelectedLevel() {
    const int selected = PrefKeys::SelectedLevel.Get();
    const Level* level = LevelList::At(selected);
    if (!level) Log::Warning("Level {} is not in the level list; the scene's start and difficulty apply", selected);
    return level;
}
}  // namespace

// Each day starts with one share less than the day before. With 100 health and 5 days a share is
// 20, so day 1 gives 20 * (6 - 1) = 100 and day 5 gives 20 * (6 - 5) = 20. maxDays must be at
// least 1, which the caller checks; a day past maxDays would give zero or less.
float GamePlayController::DayHealth(float maxHealth, int maxDays, int day) {
    const float share = 1.0f / float(maxDays);
    const float perDay = maxHealth * share;
    return perDay * float((maxDays + 1) - day);
}

void GamePlayController::Awake() {
    Log::Info("Gameplay Controller Awake");
    SetAllActive(GameplayStartObjects, false);
    // The timed start, used when nothing calls StartGameplay before the opening has run its
    // length.
    Invoke("StartGameplay", GameStartSequenceDuration);
    // The key is written at the end of StartGameplay, so quitting during the opening leaves the
    // next load a first one.
    if (!PrefKeys::FirstTimeGameLoad.Present()) {
        SetAllActive(FirstTimeDisableObjects, false);
        SetAllActive(FirstTimeEnableObjects, true);
    }
    // The numbers must keep the order of the template table in ClownFor, or a clown would get
    // another difficulty's health.
    switch (PrefKeys::DifficultyLevel.Get()) {
        case 0: LastClownHealth = ClownHealthGhost; break;
        case 1: LastClownHealth = ClownHealthEasy; break;
        case 2: LastClownHealth = ClownHealthMedium; break;
        case 3: LastClownHealth = ClownHealthHard; break;
        default: break;   // never written by the settings; the carried health stays
    }
    // Scaling comes after the switch because it multiplies the health chosen there.
    if (UseLevelData)
        if (const Level* level = SelectedLevel()) LastClownHealth = LevelClownHealth(LastClownHealth, level->DifficultyFactor);
}

void GamePlayController::OnEnable() { Log::Info("Gameplay Controller OnEnable"); }

void GamePlayController::Start() { Log::Info("Gameplay Controller Start"); }

void GamePlayController::StartGameplay() {
    // A second start would begin another day with a second player and clown.
    if (gameplayStarted_) {
        Log::Info("StartGameplay: gameplay has started already");
        return;
    }
    // Set before the day is built, so a call arriving meanwhile is turned away too.
    gameplayStarted_ = true;
    // When a cutscene starts play early, the timed start from Awake is still pending and is
    // dropped here.
    CancelInvoke("StartGameplay");
    // The opening is removed and the interior built only if no day has been counted yet; a scene
    // saved with a higher count skips both.
    if (CurrentDayCount == 0) {
        if (GameObject* opening = GameStartSequence.get()) Destroy(opening);
        CreateInterior();
    }
    StartNextDay();
    // These were switched off in Awake and come back once the player and the clown have been
    // created.
    SetAllActive(GameplayStartObjects, true);
    if (GameObject* door = MainDoor.get())
        if (auto* d = door->GetComponent<NVX_NormalDoor>()) d->TypeOfSafe = SafeMode::Locked;
    PrefKeys::FirstTimeGameLoad.Set(1);
}

// Does nothing if an interior exists or no template is set, so it can be called repeatedly without
// doubling the furniture.
void GamePlayController::CreateInterior() {
    if (InteriorInstance) return;
    const Template* t = Intrior.get();
    if (!t) return;
    InteriorInstance = Instantiate(*t);
    // The scene's navigation mesh was built at load, before this furniture stood in the rooms:
    // build it again so that the clown (and anything else that plans) walks round it.
    if (NavMeshSystem* nav = NavMeshSystem::Current(); nav && nav->hasMesh()) nav->Build();
}

// Picks the clown's template for a stored difficulty. Values outside 0 to 3 go to the nearer end:
// -2 becomes 0 and 7 becomes 3. The result can still be null if that template is not set, and the
// day then has no clown.
const Template* GamePlayController::ClownFor(int difficulty) const {
    if (difficulty < 0 || difficulty > 3) {
        int nearest = difficulty < 0 ? 0 : 3;
        Log::Warning("DifficultyLevel {} is not a difficulty; the clown of {} comes instead", difficulty, nearest);
        difficulty = nearest;
    }
    // Indexed by difficulty, so the order of the entries matters.
    const TemplateRef* byLevel[] = {&Clown_Ghost, &Clown_Easy, &Clown_Medium, &Clown_Hard};
    const Template* t = byLevel[difficulty]->get();
    if (!t) Log::Warning("GamePlayController: no clown template for difficulty {}", difficulty);
    return t;
}

// Creates everything a day needs. It does not remove the previous player or clown; GameDidFailed
// does that before calling it.
void GamePlayController::StartNextDay() {
    // Raised first, because the health below depends on the new day's number; the first day is 1.
    ++CurrentDayCount;
    // The same list is handed to the clown's FinalAttack as ToDisableOnDeath, so each day begins
    // with these objects on again.
    SetAllActive(ToDisableOnPlayerDeath, true);
    for (auto& f : ToFadeOutOnStart)
        if (NVX_UIFade* fade = f.get()) {
            // Hides the panel at once, before the fade is asked for.
            if (auto* group = fade->gameObject().GetComponent<CanvasGroup>()) group->alpha = 0;
            fade->FadeOut();
        }

    if (const Template* t = Player.get()) {
        GameObject* player = Instantiate(*t);
        playerInstance = player;
        // GameCompleteTrigger and GameCompleteSequence recognise the player by exactly this name.
        player->SetName("Player");
        if (auto* health = player->GetComponentInChildren<NVX_PlayerHealth>(true)) {
            float value = health->maxHealth;
            // The guard keeps DayHealth from dividing by zero when MaxDays is 0.
            if (MaxDays >= 1) value = DayHealth(health->maxHealth, MaxDays, CurrentDayCount);
            else Log::Warning("MaxDays {} is not a number of days; the player gets full health", MaxDays);
            Log::Info("Health To Set {}", value);
            health->SetHealth(value);
        }
        player->SetActive(true);
        // The spawn object gives position and rotation. Level data, applied after it, replaces
        // only the position, so the rotation from here stays.
        if (GameObject* spawn = PlayerInitialPosition.get()) {
            player->transform().SetPosition(spawn->transform().position());
            player->transform().SetRotation(spawn->transform().rotation());
        }
        if (UseLevelData)
            if (const Level* level = SelectedLevel()) player->transform().SetPosition(level->StartPosition);
    } else {
        Log::Warning("GamePlayController: no Player template; day {} starts without a player", CurrentDayCount);
    }

    GameObject* clown = nullptr;
    // The setting is read anew each day, so a difficulty changed during play picks the next clown,
    // while LastClownHealth keeps what Awake chose.
    if (const Template* t = ClownFor(PrefKeys::DifficultyLevel.Get())) {
        clown = Instantiate(*t);
        // An unnamed clown keeps its template's name rather than becoming unfindable.
        if (!ClownObjectName.empty()) clown->SetName(ClownObjectName);
    }
    if (GameObject* m = MisionStart.get()) m->SetActive(true);
    if (clown) HandClownItsDay(*clown);

    // Sent after the player and the clown are created and set up, so receivers that look for them
    // find the new ones.
    Engine::Current().BroadcastToAll("GetPlayer");
    if (NVX_InventoryManager* inv = InventoryManager.get()) inv->RefreshLoot();
}

// Passes the scene objects this controller holds to the newly created clown: what to switch off on
// a kill, and the two destinations.
void GamePlayController::HandClownItsDay(GameObject& clown) {
    // A clown without the behaviour is left as it is.
    if (FinalAttack* attack = clown.GetComponentInChildren<FinalAttack>(true)) attack->ToDisableOnDeath = ToDisableOnPlayerDeath;
    if (ScaryClownAI* brain = clown.GetComponentInChildren<ScaryClownAI>(true)) {
        brain->TrainDestination = TrainDestination;
        brain->InhallerDestination = InhallerDestination;
    }
}

// Reports the player's death and lets the day run on for kDeathToNextDay before it ends. A
// repeated report does not restart the wait, and one for a day already ended is ignored.
void GamePlayController::PlayerDidDie() {
    if (endedDay_ == CurrentDayCount || IsInvoking("GameDidFailed")) return;
    Invoke("GameDidFailed", kDeathToNextDay);
}

void GamePlayController::GameDidFailed() {
    // The kill sequence and the player's own death both report it; the day ends once.
    if (endedDay_ == CurrentDayCount) {
        Log::Info("GameDidFailed: day {} has ended already", CurrentDayCount);
        return;
    }
    // Recorded before StartNextDay raises the count: after day 1 ends this holds 1 while the count
    // becomes 2, so the next death is accepted.
    endedDay_ = CurrentDayCount;
    // If the kill sequence reports first, the call queued by PlayerDidDie would otherwise still
    // fire, possibly within the next day.
    CancelInvoke("GameDidFailed");
    Log::Info("Game Failed");
    // The dead player's inventory closes with his day: left open, it would hold the next player.
    if (NVX_InventoryManager::inventoryOpen) {
        // The assigned manager is preferred; the scene is searched only if that reference is
        // empty.
        NVX_InventoryManager* inv = InventoryManager.get();
        if (!inv) inv = FindObjectOfType<NVX_InventoryManager>();
        if (inv) inv->CloseInventory();
    }
    // A kill sequence that outlives the level's end (the escape began, or the level failed
    // already) starts no day and shows no screen.
    if (LevelOutcome::Decided()) {
        Log::Info("The level has ended: no new day");
        return;
    }
    // Worked out before StartNextDay changes the count. With MaxDays 3, deaths on days 1 and 2
    // lead to another day and the death on day 3 fails the level.
    const bool lastDay = CurrentDayCount >= MaxDays;
    if (!lastDay) {
        // The old clown and corpse go before StartNextDay; looked up afterwards, the name could
        // find the new clown instead.
        if (GameObject* clown = Find("ClownEnemy")) Destroy(clown);
        if (GameObject* corpse = FindWithTag("DeadPlayer")) Destroy(corpse);
        StartNextDay();
    } else {
        // The clown stays in the scene behind the failure screen.
        if (GameObject* corpse = FindWithTag("DeadPlayer")) Destroy(corpse);
    }
    HandOverFailure(lastDay);
}

// The failure screen after the last day; the failure-screen ad after every death.
void GamePlayController::HandOverFailure(bool levelFailed) {
    // On earlier days the outcome stays undecided, which lets the next death start another day.
    if (levelFailed) LevelOutcome::Fail("the last day's death");
    LevelOutcome::RequestFailureAd();
}

ENG_REGISTER(GamePlayController)
void GamePlayController::Bind(ClassBuilder<GamePlayController>& c) {
    c.field("CurrentDayCount", &GamePlayController::CurrentDayCount)
        .field("MaxDays", &GamePlayController::MaxDays)
        .field("PlayerObjectName", &GamePlayController::PlayerObjectName)
        .field("ClownObjectName", &GamePlayController::ClownObjectName)
        .field("Player", &GamePlayController::Player)
        .field("playerInstance", &GamePlayController::playerInstance)
        .field("Clown_Ghost", &GamePlayController::Clown_Ghost)
        .field("Clown_Easy", &GamePlayController::Clown_Easy)
        .field("Clown_Medium", &GamePlayController::Clown_Medium)
        .field("Clown_Hard", &GamePlayController::Clown_Hard)
        .field("PlayerInitialPosition", &GamePlayController::PlayerInitialPosition)
        .field("ToDisableOnPlayerDeath", &GamePlayController::ToDisableOnPlayerDeath)
        .field("ToFadeOutOnStart", &GamePlayController::ToFadeOutOnStart)
        .field("TrainDestination", &GamePlayController::TrainDestination)
        .field("InhallerDestination", &GamePlayController::InhallerDestination)
        .field("MainDoor", &GamePlayController::MainDoor)
        .field("MisionStart", &GamePlayController::MisionStart)
        .field("GameStartSequence", &GamePlayController::GameStartSequence)
        .field("GameStartSequenceDuration", &GamePlayController::GameStartSequenceDuration)
        .field("GameplayStartObjects", &GamePlayController::GameplayStartObjects)
        .field("Stick", &GamePlayController::Stick)
        .field("FirstTimeDisableObjects", &GamePlayController::FirstTimeDisableObjects)
        .field("FirstTimeEnableObjects", &GamePlayController::FirstTimeEnableObjects)
        .field("InventoryManager", &GamePlayController::InventoryManager)
        .field("LastShotgunBulletsCount", &GamePlayController::LastShotgunBulletsCount)
        .field("LastShotgunBulletsCountCurrent", &GamePlayController::LastShotgunBulletsCountCurrent)
        .field("LastBatteryHealth", &GamePlayController::LastBatteryHealth)
        .field("LastHasFlashlight", &GamePlayController::LastHasFlashlight)
        .field("LastClownHealth", &GamePlayController::LastClownHealth)
        .field("ClownHealthEasy", &GamePlayController::ClownHealthEasy)
        .field("ClownHealthMedium", &GamePlayController::ClownHealthMedium)
        .field("ClownHealthHard", &GamePlayController::ClownHealthHard)
        .field("ClownHealthGhost", &GamePlayController::ClownHealthGhost)
        .field("Intrior", &GamePlayController::Intrior)
        .field("InteriorInstance", &GamePlayController::InteriorInstance)
        .field("UseLevelData", &GamePlayController::UseLevelData)
        .op("StartGameplay", &GamePlayController::StartGameplay)
        .op("StartNextDay", &GamePlayController::StartNextDay)
        .op("GameDidFailed", &GamePlayController::GameDidFailed)
        .op("PlayerDidDie", &GamePlayController::PlayerDidDie)
        .op("CreateInterior", &GamePlayController::CreateInterior);
}
