#include "game/bot/BotRoute.h"

namespace {

BotCondition When(BotCheck c, std::string object) { return {c, std::move(object)}; }

BotGoalSpec Goal(std::string id, BotGoalKind kind, std::string target) {
    BotGoalSpec g;
    g.id = std::move(id);
    g.kind = kind;
    g.target = std::move(target);
    return g;
}

// The pump shotgun and its shells, for the fights on the way.
void AddArms(std::vector<BotGoalSpec>& goals) {
    BotGoalSpec gun = Goal("gun", BotGoalKind::Take, "ShotgunPickup");
    gun.optional = true;
    goals.push_back(gun);
    BotGoalSpec shells = Goal("shells", BotGoalKind::Take, "ShellsPickup");
    shells.optional = true;
    shells.after = {"gun"};
    goals.push_back(shells);
}

// The three picture frames of the corridor, each turned by its button until it shows the right
// picture: they open the bedroom and the nursery and send the clown to the train.
void AddFrames(std::vector<BotGoalSpec>& goals) {
    for (int k = 0; k < 3; ++k) {
        BotGoalSpec g = Goal("frame" + std::to_string(k), BotGoalKind::Use, "Corridor/FrameButton" + std::to_string(k));
        g.done = When(BotCheck::FrameCorrect, "Corridor/Frame" + std::to_string(k));
        g.optional = true;
        goals.push_back(g);
    }
}

// The code shown on the hall wall, typed at the keypad beside it: it opens the kitchen.
BotGoalSpec Code() {
    BotGoalSpec code = Goal("code", BotGoalKind::EnterCode, "Hall/Keypad");
    code.source = "Hall/CodeDisplay";
    code.done = When(BotCheck::DoorUnlocked, "Doors/KitchenDoor/Leaf");
    code.optional = true;
    return code;
}

// The clown's final key, wherever it lies; it opens the front door, and out onto the porch.
void AddFrontDoor(std::vector<BotGoalSpec>& goals) {
    BotGoalSpec key = Goal("key", BotGoalKind::Take, "FinalKey");
    key.ready = When(BotCheck::Exists, "FinalKey");
    key.done = When(BotCheck::DoorUnlocked, "Doors/FrontDoor/Leaf");
    goals.push_back(key);
    BotGoalSpec door = Goal("door", BotGoalKind::Use, "Doors/FrontDoor/Leaf");
    door.done = When(BotCheck::DoorOpen, "Doors/FrontDoor/Leaf");
    door.after = {"key"};
    goals.push_back(door);
    BotGoalSpec out = Goal("out", BotGoalKind::Reach, "Exit");
    out.after = {"door"};
    goals.push_back(out);
}

std::vector<BotRoute> MakeRoutes() {
    std::vector<BotRoute> routes;

    // By the main door: the shotgun from the hall table, the code on the hall wall typed at the
    // keypad (it opens the kitchen), then the clown hunted down: its final key opens the front
    // door, and the porch ends the level.
    {
        BotRoute r{"door", "PuzzleHouse", BotEnd::Completed, "the main door with the clown's final key", {}, 600};
        AddArms(r.goals);
        r.goals.push_back(Code());
        BotGoalSpec hunt = Goal("hunt", BotGoalKind::Hunt, "ClownEnemy");
        hunt.done = When(BotCheck::Exists, "FinalKey");
        hunt.after = {"shells"};
        r.goals.push_back(hunt);
        AddFrontDoor(r.goals);
        routes.push_back(r);
    }

    // By the main door the long way, without a shot: the code opens the kitchen; the frames send
    // the clown to the train, whose arrival shows the pass code; the poisoned inhaler, placed
    // then, puts the clown down with the final key on its body.
    {
        BotRoute r{"door-inhaler", "PuzzleHouse", BotEnd::Completed, "the main door after the inhaler errand", {}, 900};
        r.goals.push_back(Code());
        AddFrames(r.goals);
        BotGoalSpec poison = Goal("poison", BotGoalKind::Use, "Kitchen/PoisonBottle");
        poison.ready = When(BotCheck::Exists, "Living/PassCode");
        poison.done = When(BotCheck::Exists, "inhalerEnesthetic");
        poison.after = {"code"};
        poison.optional = true;
        r.goals.push_back(poison);
        AddFrontDoor(r.goals);
        routes.push_back(r);
    }

    // By the roof: the way to the roof key (the frames open the nursery here; in a house with
    // the nursery's own key, that key); the key unlocks the roof door, which takes the player up.
    {
        BotRoute r{"roof", "PuzzleHouse", BotEnd::Completed, "the roof and the helicopter", {}, 600};
        r.endSight = When(BotCheck::Missing, "Roof/Helicopter/Captive");
        r.endSightText = "no captive aboard";
        AddArms(r.goals);
        AddFrames(r.goals);
        BotGoalSpec nursery = Goal("nursery", BotGoalKind::Take, "NurseryKey");
        nursery.optional = true;
        r.goals.push_back(nursery);
        BotGoalSpec key = Goal("roofkey", BotGoalKind::Take, "RoofKey");
        key.done = When(BotCheck::DoorUnlocked, "RoofDoor/Leaf");
        r.goals.push_back(key);
        BotGoalSpec flight = Goal("flight", BotGoalKind::Await, "");
        flight.after = {"roofkey"};
        r.goals.push_back(flight);
        routes.push_back(r);
    }

    // By the roof with the captive: the corridor's two levers bring out the bedroom's last lever,
    // which opens the cage; walking in frees him, he talks, and the helicopter takes him along.
    {
        BotRoute r{"roof-captive", "PuzzleHouse", BotEnd::Completed, "the roof with the captive freed", {}, 600};
        r.endSight = When(BotCheck::Exists, "Roof/Helicopter/Captive");
        r.endSightText = "the captive aboard";
        AddArms(r.goals);
        AddFrames(r.goals);
        for (int k = 1; k <= 2; ++k) {
            BotGoalSpec lever = Goal("lever" + std::to_string(k), BotGoalKind::Use, "Corridor/Lever" + std::to_string(k));
            lever.done = When(BotCheck::Exists, "Corridor/Lever" + std::to_string(k) + "Lamp");
            r.goals.push_back(lever);
        }
        BotGoalSpec last = Goal("cage", BotGoalKind::Use, "Bedroom/FinalLever/Handle");
        last.ready = When(BotCheck::Exists, "Bedroom/FinalLever");
        last.done = When(BotCheck::DoorOpen, "Bedroom/Cage/Bars");
        last.after = {"lever1", "lever2"};
        r.goals.push_back(last);
        BotGoalSpec free = Goal("free", BotGoalKind::Reach, "Bedroom/Cage/FreeZone");
        free.done = When(BotCheck::CaptiveFree, "Bedroom/Cage/Jin");
        free.after = {"cage"};
        free.settle = 6;   // his thanks and his talk, before the escape asks who comes along
        r.goals.push_back(free);
        BotGoalSpec nursery = Goal("nursery", BotGoalKind::Take, "NurseryKey");
        nursery.optional = true;
        r.goals.push_back(nursery);
        BotGoalSpec key = Goal("roofkey", BotGoalKind::Take, "RoofKey");
        key.done = When(BotCheck::DoorUnlocked, "RoofDoor/Leaf");
        key.after = {"free"};
        r.goals.push_back(key);
        BotGoalSpec flight = Goal("flight", BotGoalKind::Await, "");
        flight.after = {"roofkey"};
        r.goals.push_back(flight);
        routes.push_back(r);
    }

    // Five days, five deaths: every day the bot goes to meet the clown.
    {
        BotRoute r{"deaths", "PuzzleHouse", BotEnd::Failed, "five deaths and the failure screen", {}, 900};
        r.goals.push_back(Goal("die", BotGoalKind::Die, "ClownEnemy"));
        routes.push_back(r);
    }
    return routes;
}

}  // namespace

const std::vector<BotRoute>& BotRoutes() {
    static const std::vector<BotRoute> routes = MakeRoutes();
    return routes;
}

const BotRoute* FindBotRoute(std::string_view name) {
    for (const BotRoute& r : BotRoutes())
        if (r.name == name) return &r;
    return nullptr;
}

const char* BotCheckName(BotCheck c) {
    switch (c) {
        case BotCheck::None: return "none";
        case BotCheck::Exists: return "exists";
        case BotCheck::Missing: return "missing";
        case BotCheck::DoorOpen: return "open";
        case BotCheck::DoorUnlocked: return "unlocked";
        case BotCheck::FrameCorrect: return "right picture";
        case BotCheck::CaptiveFree: return "free";
    }
    return "?";
}

const char* BotGoalKindName(BotGoalKind k) {
    switch (k) {
        case BotGoalKind::EnterCode: return "enter the code at";
        case BotGoalKind::Use: return "use";
        case BotGoalKind::Take: return "take";
        case BotGoalKind::Reach: return "reach";
        case BotGoalKind::Await: return "wait for the end";
        case BotGoalKind::Die: return "meet";
        case BotGoalKind::Hunt: return "hunt down";
    }
    return "?";
}
