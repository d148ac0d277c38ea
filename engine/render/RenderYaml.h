#pragma once
// Strict reading of the render layer's content files (materials, mesh recipes): every error
// names the file and line.
#include <yaml-cpp/yaml.h>

#include <string>

#include "engine/core/Math.h"

namespace eng::renderyaml {

struct Error {
    std::string message;
};

struct Reader {
    std::string file;
    int Line(const YAML::Node& n) const;
    [[noreturn]] void Fail(const YAML::Node& n, const std::string& msg) const;
    std::string Text(const YAML::Node& n, const char* what) const;
    float Number(const YAML::Node& n) const;
    bool Bool(const YAML::Node& n) const;
    Vec3 Vector3(const YAML::Node& n) const;
    Vec3 Scale(const YAML::Node& n) const;   // three numbers, or one for all axes
    Color Colour(const YAML::Node& n) const; // three or four numbers in 0..1
};

// Parses `text`, turning YAML syntax errors into Error with the file and line.
YAML::Node Load(const std::string& text, const std::string& file);

}  // namespace eng::renderyaml
