#pragma once
// The gameplay scene's controller: the opening, then the day cycle. Every day it creates a fresh
// player with a shrinking share of full health and a fresh clown of the stored difficulty; a
// death starts the next day, and a death on the last day fails the level. Values that outlive a
// day (the clown's health, the shotgun's ammunition, the flashlight's battery) are kept here.
#include <string>

#include "engine/input/TouchJoystick.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

class NVX_UIFade;
class NVX_InventoryManager;

class GamePlayController : public eng::Behaviour {
    ENG_CLASS(GamePlayController, eng::Behaviour)
public:
    int CurrentDayCount = 0;
    int MaxDays = 5;
    std::string PlayerObjectName;
    std::string ClownObjectName;              // every clown is named this; others look for "ClownEnemy"
    eng::TemplateRef Player;
    eng::Ref<eng::GameObject> playerInstance;
    eng::TemplateRef Clown_Ghost, Clown_Easy, Clown_Medium, Clown_Hard;
    eng::Ref<eng::GameObject> PlayerInitialPosition;
    eng::RefList<eng::GameObject> ToDisableOnPlayerDeath;
    eng::RefList<NVX_UIFade> ToFadeOutOnStart;
    eng::Ref<eng::GameObject> TrainDestination;
    eng::Ref<eng::GameObject> InhallerDestination;
    eng::Ref<eng::GameObject> MainDoor;
    eng::Ref<eng::GameObject> MisionStart;
    eng::Ref<eng::GameObject> GameStartSequence;
    float GameStartSequenceDuration = 10;
    eng::RefList<eng::GameObject> GameplayStartObjects;
    eng::Ref<eng::TouchJoystick> Stick;
    eng::RefList<eng::GameObject> FirstTimeDisableObjects;
    eng::RefList<eng::GameObject> FirstTimeEnableObjects;
    eng::Ref<NVX_InventoryManager> InventoryManager;
    int LastShotgunBulletsCount = 0;
    int LastShotgunBulletsCountCurrent = 0;
    float LastBatteryHealth = 0;
    bool LastHasFlashlight = false;           // the flashlight was the player's at his death
    float LastClownHealth = 1000;
    float ClownHealthEasy = 500;
    float ClownHealthMedium = 750;
    float ClownHealthHard = 1000;
    float ClownHealthGhost = 500;
    eng::TemplateRef Intrior;
    eng::Ref<eng::GameObject> InteriorInstance;
    // The selected level ("SelectedLevel" in content/levels.xml) places the player each day and
    // scales the clown's starting health by its difficulty factor.
    bool UseLevelData = false;

    void StartGameplay();
    void StartNextDay();
    void GameDidFailed();
    // Any death of the player (the clown's kill, a bomb, a fall): the day ends kDeathToNextDay
    // seconds later, as it does after the clown's kill.
    void PlayerDidDie();
    static constexpr float kDeathToNextDay = 2;
    void CreateInterior();

    // The day's share of full health, in 32-bit floats: the reciprocal first, then the products.
    static float DayHealth(float maxHealth, int maxDays, int day);
    // A tenth more starting health per step of the level's difficulty factor above 1.
    static float LevelClownHealth(float health, int difficultyFactor);

    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    const eng::Template* ClownFor(int difficulty) const;
    void HandClownItsDay(eng::GameObject& clown);
    void HandOverFailure(bool levelFailed);
    bool gameplayStarted_ = false;
    int endedDay_ = 0;               // one failure per day, whoever reports the death   // one start per scene: the opening's call, cutscenes and the console all ask
};
