#pragma once
// The game's levels, read from content/levels.xml on first use. Level numbers are the
// zero-based "SelectedLevel" of the level selection. A file that does not read keeps the last
// good list (the first time: none) and logs why, so a bad edit never loses a level.
//
//   int n = LevelList::Count();
//   if (const Level* l = LevelList::At(PrefKeys::SelectedLevel.Get())) spawn = l->StartPosition;
#include <string>
#include <vector>

#include "game/menus/LevelContainer.h"

class LevelList {
public:
    static const std::vector<Level>& Levels();
    static int Count();
    static const Level* At(int level);           // null outside 0 .. Count() - 1
    static std::string ShippedPath();            // content/levels.xml

    // Replaces the list from a file or a text; on failure logs the error, keeps the list and
    // returns false.
    static bool Reload(const std::string& path);
    static bool ReloadFromText(const std::string& text, const std::string& origin = "levels text");
    static void Reset();                         // forget the list; the next use reads the shipped file
};
