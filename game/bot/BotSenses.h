#pragma once
// What the bot knows of the game: what a player sees and hears. The player's own body and view,
// the object under the crosshair (the interaction ray's target, shown by the red crosshair and
// its name), the texts on walls and screens, doors standing open or saying "locked", pictures,
// the clown when it is in view or near enough to be heard, the weapon in hand and its shells,
// and the screen the level ends on. Everything is read through the game's own objects, never
// changed.
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "game/bot/BotObjects.h"
#include "game/bot/BotRoute.h"

class ClownMusic;
class FrameChanger;
class GamePlayController;
class NVX_NormalDoor;
class NVX_RaycastManager;
class NVX_WeaponsManager;

class BotSenses {
public:
    // Reads what shows once a frame, through handles bound as the scene loads and each day
    // begins (the player and the clown change with every day): no search of the scene.
    void Refresh();
    // A scene was loaded: everything is bound again.
    void SceneChanged();
    // A goal starts: what it names and could not be found is looked for once more.
    void GoalStarts(const BotGoalSpec& spec);
    // The level's day cycle (null in a menu or the loading screen).
    GamePlayController* controller() const;

    eng::GameObject* player() const { return player_.get(); }
    eng::GameObject* eye() const { return eye_.get(); }          // the camera
    eng::Vec3 feet() const;
    eng::Vec3 eyePosition() const;
    float yaw() const;      // degrees, the body's turn
    float pitch() const;    // degrees, positive looking down
    float health() const;
    int day() const { return day_; }

    // The object whose name the crosshair shows now (null while it rests on nothing).
    eng::GameObject* aimedAt() const;
    // The point to look at to put the crosshair on `g`: the middle of its collider.
    static eng::Vec3 AimPoint(eng::GameObject* g);
    // True when nothing solid stands between the eye and `g`.
    bool InSight(eng::GameObject* g, float maxDistance) const;

    // The active object of that name or path, as the routes name them (null: not there now).
    eng::GameObject* Object(std::string_view nameOrPath) const { return objects_.Get(nameOrPath); }
    bool Check(const BotCondition& c) const;
    static std::string TextOf(eng::GameObject* g);   // a wall display's digits or a label's text
    // What shows of the puzzles, read from the objects a player looks at, not the behaviours'
    // own flags. A door's leaf stands at the angle it opens to (swung open and stopped):
    static bool DoorStandsOpen(const NVX_NormalDoor& door);
    // The picture a frame shows: of its pictures, the one nearest its place in the frame (the
    // others are slid out of view behind it, or on their way).
    static eng::GameObject* PictureShown(const FrameChanger& frame);
    // The captive is up, thanking the player or running off, no longer lying in his cage.
    static bool CaptiveUp(eng::GameObject* captive);
    // Two rotations alike to well within what a swing moves in a frame.
    static bool SameRotation(eng::Quat a, eng::Quat b);

    // The clown: there, and whether it comes for the player (seen hunting, or heard close by).
    eng::GameObject* clown() const { return clown_.get(); }
    bool clownThreat() const { return threat_; }
    float clownDistance() const { return clownDistance_; }
    bool clownSeen() const { return seen_; }          // in sight this frame (its head, chest or a shoulder)
    // It can kill: a brain that is not on an errand (its saw kills at once what it sees close by).
    bool clownDangerous() const { return dangerous_; }
    // Whether the clown's eye would have a line to the bot's body were the bot `offset` from
    // where it stands, and the clown faces that way: the one mistake a player must not make is
    // to come into its view close by. The clown's eye and face are seen, or heard close by.
    bool ClownCouldSee(eng::Vec3 offset) const;
    bool clownHunting() const { return hunting_; }    // the music of the chase, not on an errand
    // Its saw swings: the brain is gone from a clown that still stands (a dead one is a body).
    bool clownStriking() const { return striking_; }

    // The weapon: the shotgun (or any firearm) in an equip slot, in hand, and its shells.
    int armedSlot() const { return armedSlot_; }
    bool gunInHand() const;
    int shellsLoaded() const { return loaded_; }
    int shellsSpare() const { return spare_; }
    int shellsCapacity() const { return capacity_; }   // what the tube holds (0: not known)
    bool reloading() const;

    // The screen the level ended on, or "" while it plays.
    std::string EndScreen() const;

private:
    void BindController();
    BotObjects objects_;
    eng::Ref<GamePlayController> controller_;
    eng::Ref<ClownMusic> music_;
    bool controllerLookedFor_ = false, musicLookedFor_ = false;
    int boundDay_ = -1;   // the day the handles were bound for
    eng::Ref<eng::GameObject> player_, eye_, clown_, clownEye_;
    eng::RefList<eng::GameObject> body_;   // the points of the bot's body a look can find
    eng::Ref<NVX_RaycastManager> ray_;
    eng::Ref<NVX_WeaponsManager> weapons_;
    eng::ObjectId lastPlayer_ = 0;
    eng::ObjectId clownFor_ = 0;   // whose eye clownEye_ is
    int day_ = 0;
    bool threat_ = false, seen_ = false, dangerous_ = false, hunting_ = false, striking_ = false;
    float clownDistance_ = 1e9f;
    int armedSlot_ = 0, loaded_ = 0, spare_ = 0, capacity_ = 0;
};
