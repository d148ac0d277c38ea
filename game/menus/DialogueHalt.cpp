/*
 * Time runs at 0.01 while a name is held: with two holders, releasing one keeps it slow, releasing
 * the other restores 1.
 */
#include "game/menus/DialogueHalt.h"

#include <set>

#include "engine/core/Time.h"

namespace {
std::set<std::string>& Holders() {
    static std::set<std::string> h;
    return h;
}
}  // namespace

void DialogueHalt::Hold(const std::string& screen) {
    Holders().insert(screen);
    eng::Time::timeScale = 0.01f;
}

void DialogueHalt::Release(const std::string& screen) {
    Holders().erase(screen);
    if (Holders().empty()) eng::Time::timeScale = 1;
}
