#pragma once
// The objects the bot keeps an eye on, by the names its routes give them. A name is looked for
// when it is first asked for after the scene changed or a day began (`Rebind`), when a goal
// that names it starts (`LookAgain`), and once more when the object it had is destroyed; in
// between the bot reads its handle and searches nothing. What is not there is not looked for
// again until one of those happens.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"

class BotObjects {
public:
    // The object of that name or path while it is active; null while it is switched off, gone
    // or was never there.
    eng::GameObject* Get(std::string_view nameOrPath) const;
    // A new scene or a new day: every name is looked for again as it is next asked for.
    void Rebind();
    // A goal starts: a name not found before may be looked for once more.
    void LookAgain(std::string_view nameOrPath);
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        eng::Ref<eng::GameObject> object;
        unsigned lookedIn = ~0u;   // the round of the last search
    };
    mutable std::map<std::string, Entry, std::less<>> entries_;
    unsigned round_ = 0;
};
