#pragma once
// Level definitions kept as XML: each level's player start and the difficulty factor of its
// clown. The file is outside input, so reading is strict: every level carries all its fields,
// numbers must be finite and in range, and a document type declaration (the road to entity
// expansion) is refused. A refusal says why in `error` and hands back nothing.
//
//   <LevelContainer><Levels><Level><StartPosition><x>1.5</x><y>0</y><z>-3</z></StartPosition>
//     <DifficultyFactor>2</DifficultyFactor></Level></Levels></LevelContainer>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct Level {
    eng::Vec3 StartPosition{0};
    int DifficultyFactor = 0;
    bool operator==(const Level&) const = default;
};

class LevelContainer {
public:
    // Absent when the document has no <Levels> element; present and empty for an empty one.
    std::optional<std::vector<Level>> Levels;

    static constexpr size_t kMaxBytes = 1u << 20;
    static constexpr size_t kMaxLevels = 1000;

    // Creates or replaces the file at `path` as a whole (temporary file, then rename), so a
    // failed write leaves the old file as it was.
    bool Save(const std::string& path, std::string& error) const;
    std::string ToText(std::string& error) const;   // empty with `error` set on a bad value

    static std::optional<LevelContainer> Load(const std::string& path, std::string& error);
    static std::optional<LevelContainer> LoadFromText(const std::string& text, std::string& error);
};

// The shortest decimal text that reads back to the same float ("1.5", "-3", "1e+20").
std::string LevelFloatText(float v);
