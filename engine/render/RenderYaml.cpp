#include "engine/render/RenderYaml.h"

#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

namespace eng::renderyaml {

int Reader::Line(const YAML::Node& n) const { return n.Mark().line >= 0 ? n.Mark().line + 1 : 0; }

void Reader::Fail(const YAML::Node& n, const std::string& msg) const { throw Error{fmt::format("{}:{}: {}", file, Line(n), msg)}; }

std::string Reader::Text(const YAML::Node& n, const char* what) const {
    if (!n.IsScalar()) Fail(n, fmt::format("expected {}", what));
    return n.Scalar();
}

float Reader::Number(const YAML::Node& n) const {
    std::string s = Text(n, "a number");
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(d) || std::abs(d) > 1e6)
        Fail(n, fmt::format("expected a number, got \"{}\"", s));
    return float(d);
}

bool Reader::Bool(const YAML::Node& n) const {
    std::string s = Text(n, "true or false");
    if (s == "true") return true;
    if (s == "false") return false;
    Fail(n, fmt::format("expected true or false, got \"{}\"", s));
}

Vec3 Reader::Vector3(const YAML::Node& n) const {
    if (!n.IsSequence() || n.size() != 3) Fail(n, "expected a list of 3 numbers");
    return Vec3(Number(n[0]), Number(n[1]), Number(n[2]));
}

Vec3 Reader::Scale(const YAML::Node& n) const {
    if (n.IsScalar()) {
        float s = Number(n);
        return Vec3(s);
    }
    return Vector3(n);
}

Color Reader::Colour(const YAML::Node& n) const {
    if (!n.IsSequence() || (n.size() != 3 && n.size() != 4)) Fail(n, "expected a colour [r, g, b] or [r, g, b, a]");
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < n.size(); ++i) {
        c[i] = Number(n[i]);
        if (c[i] < 0 || c[i] > 16) Fail(n[i], "colour channels are 0 to 1 (up to 16 for emission)");
    }
    return Color(c[0], c[1], c[2], c[3]);
}

YAML::Node Load(const std::string& text, const std::string& file) {
    try {
        return YAML::Load(text);
    } catch (const YAML::Exception& e) {
        throw Error{fmt::format("{}:{}: {}", file, e.mark.line >= 0 ? e.mark.line + 1 : 0, e.msg)};
    } catch (const std::exception& e) {
        throw Error{fmt::format("{}: {}", file, e.what())};
    }
}

}  // namespace eng::renderyaml
