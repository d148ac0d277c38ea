#pragma once
// A bot's route: the scene it plays, the screen it must end on, and its goals, each named by
// the objects it acts on. The goals are what a player would set himself ("read the code on the
// wall and enter it at the keypad", "take the roof key"); the bot works out the order, the
// paths and the aiming itself. Each house has its own table of the same routes, built from the
// same goals (they differ where a house chains its puzzles otherwise); a goal whose objects
// the house does not have is left out, so a route also serves a house that uses the same names.
#include <string>
#include <string_view>
#include <vector>

// What the bot can see of an object.
enum class BotCheck {
    None,
    Exists,        // the object is there (active)
    Missing,       // it is gone (taken, destroyed or switched off)
    DoorOpen,      // a door (or drawer) stands open
    DoorUnlocked,  // a door no longer says "locked"
    FrameCorrect,  // a picture frame shows its right picture
    CaptiveFree,   // a captive is out of his cage
};

struct BotCondition {
    BotCheck check = BotCheck::None;
    std::string object;
};

enum class BotGoalKind {
    EnterCode,   // read the code shown on `source` and type it at the keypad `target`
    Use,         // look at `target` and press "Interact" until `done`
    Take,        // pick `target` up (done when it is gone from the world)
    Reach,       // walk into `target` (done with `done`, or on arrival)
    Await,       // keep safe until `done`
    Die,         // meet the clown, every day
    Hunt,        // find the clown and shoot it down
    Read,        // look at the note `target` closely, read its page, put it down
};

struct BotGoalSpec {
    BotGoalKind kind = BotGoalKind::Await;
    std::string target;
    std::string source;
    BotCondition done;
    BotCondition ready;           // what must be seen before the goal can start
    std::string id;               // how later goals name it
    std::vector<std::string> after;   // goals that come first, by id
    float settle = 0;             // seconds to stand still once done (a talk, a door's swing)
    bool optional = false;        // dropped when its target is not in the house
};

enum class BotEnd { Completed, Failed };

struct BotRoute {
    std::string name;
    std::string scene;            // the house it plays unless --scene says another
    BotEnd end = BotEnd::Completed;
    std::string about;
    std::vector<BotGoalSpec> goals;
    float timeLimit = 900;        // game seconds before the run counts as stuck
    BotCondition endSight;        // what must be seen with the end screen (the captive aboard)
    std::string endSightText;
};

const std::vector<BotRoute>& BotRoutes();
// The route of that name for that house; without a house, for the game's own (the "Gameplay"
// house). A house without its own table of routes is played with the game's.
const BotRoute* FindBotRoute(std::string_view name, std::string_view scene = {});
const char* BotCheckName(BotCheck c);
const char* BotGoalKindName(BotGoalKind k);
