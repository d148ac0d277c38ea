#pragma once
// What the save demonstration keeps: a position and a name, as
//   <UserData><_iUser><x>1</x><y>0</y><z>2.5</z><name>Player</name></_iUser></UserData>
// Reading is strict (the file is outside input): all four fields, finite numbers, no document
// type declaration, at most 64 KiB; a refusal says why.
#include <optional>
#include <string>

struct DemoData {
    float x = 0, y = 0, z = 0;
    std::string name;
    bool operator==(const DemoData&) const = default;
};

struct UserData {
    DemoData _iUser;
    static constexpr size_t kMaxBytes = 64u << 10;
    static constexpr size_t kMaxName = 256;

    std::string ToXml() const;
    static std::optional<UserData> FromXml(const std::string& text, std::string& error);
};
