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

// What differs between the houses the routes play; the object names are the same in both.
struct BotHouse {
    const char* scene;
    bool framesOnTheRoofsWay;   // the frames open the nursery, whose key the roof needs
    bool roofKeyNeedsPower;     // the roof key waits in a cabinet the generator opens
    bool roofDoorAwaitsPlayer;  // the unlocked roof door opens only for the player standing at it
};
constexpr BotHouse kHouses[] = {
    {"Gameplay", false, true, true},
    {"PuzzleHouse", true, false, false},
};

// The roof: the way to the roof key (the frames and the nursery's key where the house hides it
// there; the generator where the key cabinet's lock is electric), the key unlocks the roof door,
// which takes the player up (where the door is far from the key: once he has walked to it). With the captive: the corridor's two levers bring out the
// bedroom's last lever, which opens the cage; walking in frees him, he talks, and the
// helicopter takes him along.
BotRoute Roof(const BotHouse& h, bool captive) {
    BotRoute r{captive ? "roof-captive" : "roof", h.scene, BotEnd::Completed,
               captive ? "the roof with the captive freed" : "the roof and the helicopter", {}, 600};
    r.endSight = When(captive ? BotCheck::Exists : BotCheck::Missing, "Roof/Helicopter/Captive");
    r.endSightText = captive ? "the captive aboard" : "no captive aboard";
    AddArms(r.goals);
    // The frames also open the bedroom, where the captive's cage stands.
    if (h.framesOnTheRoofsWay || captive) AddFrames(r.goals);
    if (captive) {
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
    }
    if (h.framesOnTheRoofsWay) {
        BotGoalSpec nursery = Goal("nursery", BotGoalKind::Take, "NurseryKey");
        nursery.optional = true;
        r.goals.push_back(nursery);
    }
    BotGoalSpec key = Goal("roofkey", BotGoalKind::Take, "RoofKey");
    key.done = When(BotCheck::DoorUnlocked, "RoofDoor/Leaf");
    if (captive) key.after = {"free"};
    if (h.roofKeyNeedsPower) {
        // The note on the study's desk says where the key is and what it needs.
        BotGoalSpec note = Goal("note", BotGoalKind::Read, "StudyNote");
        note.optional = true;
        r.goals.push_back(note);
        BotGoalSpec power = Goal("power", BotGoalKind::Use, "Basement/Generator");
        power.done = When(BotCheck::Exists, "Basement/HallLamp");
        power.after = {"note"};
        r.goals.push_back(power);
        key.ready = When(BotCheck::Exists, "RoofKey");
        key.after.push_back("power");
    }
    r.goals.push_back(key);
    BotGoalSpec flight = Goal("flight", BotGoalKind::Await, "");
    flight.after = {"roofkey"};
    if (h.roofDoorAwaitsPlayer) {
        // Up both flights to the loft and the door, to open it: the view flies out once he
        // stands before it.
        BotGoalSpec door = Goal("roofdoor", BotGoalKind::Use, "RoofDoor/Leaf");
        door.done = When(BotCheck::Exists, "Roof/RoofCamera");
        door.after = {"roofkey"};
        r.goals.push_back(door);
        flight.after = {"roofdoor"};
    }
    r.goals.push_back(flight);
    return r;
}

void AddRoutes(const BotHouse& h, std::vector<BotRoute>& routes) {
    // By the main door: the shotgun from the hall table, the code shown on the wall typed at the
    // keypad (it opens the kitchen), then the clown hunted down: its final key opens the front
    // door, and the porch ends the level.
    {
        BotRoute r{"door", h.scene, BotEnd::Completed, "the main door with the clown's final key", {}, 600};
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
        BotRoute r{"door-inhaler", h.scene, BotEnd::Completed, "the main door after the inhaler errand", {}, 900};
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

    routes.push_back(Roof(h, false));
    routes.push_back(Roof(h, true));

    // Five days, five deaths: every day the bot goes to meet the clown.
    {
        BotRoute r{"deaths", h.scene, BotEnd::Failed, "five deaths and the failure screen", {}, 900};
        r.goals.push_back(Goal("die", BotGoalKind::Die, "ClownEnemy"));
        routes.push_back(r);
    }
}

// Every route for every house; the first house is the game's own.
std::vector<BotRoute> MakeRoutes() {
    std::vector<BotRoute> routes;
    for (const BotHouse& h : kHouses) AddRoutes(h, routes);
    return routes;
}

}  // namespace

const std::vector<BotRoute>& BotRoutes() {
    static const std::vector<BotRoute> routes = MakeRoutes();
    return routes;
}

const BotRoute* FindBotRoute(std::string_view name, std::string_view scene) {
    for (const BotRoute& r : BotRoutes())
        if (r.name == name && (scene.empty() || r.scene == scene)) return &r;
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
        case BotGoalKind::Read: return "read";
    }
    return "?";
}
