/*
 * Keeps the scene's fog and ambient light in static fields, puts them back to defaults, overwrites
 * them from a settings record and works out how much fog hides at a distance. Apply changes only
 * the keys the record names, so a caller that wants a fresh start must call Reset first.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace eng {

void RenderSettings::Reset() {
    fog = false;
    fogColor = Color(0.5f, 0.5f, 0.5f, 1);
    fogMode = FogMode::Linear;
    fogDensity = 0.01f;
    fogStartDistance = 0;
    fogEndDistance = 300;
    fogScatter = 0;
    ambientLight = Color(0.2f, 0.2f, 0.2f, 1);
    ambientIntensity = 1;
}

namespace {
// Three components give an opaque colour, four bring their own alpha. Other kinds return false and
// leave the output untouched.
bool ToColor(const Value& v, Color& out) {
    if (v.kind == Value::Kind::Vec3) out = Color(v.v.x, v.v.y, v.v.z, 1);
    else if (v.kind == Value::Kind::Vec4 || v.kind == Value::Kind::Color) out = Color(v.v.x, v.v.y, v.v.z, v.v.w);
    else return false;
    return true;
}
bool ToFloat(const Value& v, float& out) {
    // Infinity and NaN are refused here, so they cannot get from a record into the fog arithmetic.
    if (!v.IsNumber() || !std::isfinite(v.AsFloat())) return false;
    out = v.AsFloat();
    return true;
}
}  // namespace

bool RenderSettings::Apply(const Value& record, std::string& error) {
    if (record.kind != Value::Kind::Record) {
        error = "render settings are a map";
        return false;
    }
    // Check everything first so that a bad entry leaves the settings as they were.
    bool f = fog;
    // The working values start from the present settings, so a key missing from the record keeps
    // what it had.
    Color fc = fogColor, amb = ambientLight;
    FogMode fm = fogMode;
    float fd = fogDensity, fs = fogStartDistance, fe = fogEndDistance, ai = ambientIntensity, sc = fogScatter;
    for (auto& [k, v] : record.fields) {
        bool ok = true;
        if (k == "fog") {
            ok = v.kind == Value::Kind::Bool;
            f = v.b;
        } else if (k == "fogColor") ok = ToColor(v, fc);
        else if (k == "ambientLight") ok = ToColor(v, amb);
        else if (k == "fogDensity") ok = ToFloat(v, fd);
        else if (k == "fogStartDistance") ok = ToFloat(v, fs);
        else if (k == "fogEndDistance") ok = ToFloat(v, fe);
        else if (k == "ambientIntensity") ok = ToFloat(v, ai);
        else if (k == "fogScatter") ok = ToFloat(v, sc) && sc >= 0 && sc <= 4;
        else if (k == "fogMode") {
            // Names must match exactly, capitals included; "linear" is refused.
            if (v.s == "Linear") fm = FogMode::Linear;
            else if (v.s == "Exponential") fm = FogMode::Exponential;
            else if (v.s == "ExponentialSquared") fm = FogMode::ExponentialSquared;
            else ok = false;
        } else {
            error = fmt::format("render settings have no \"{}\"", k);
            return false;
        }
        // A refused value may already sit in a local, such as a fogScatter of 5, but returning
        // here keeps it out of the settings.
        if (!ok) {
            error = fmt::format("render setting {}: unexpected value {}", k, v.ToString());
            return false;
        }
    }
    fog = f;
    fogColor = fc;
    ambientLight = amb;
    fogMode = fm;
    fogDensity = fd;
    fogStartDistance = fs;
    fogEndDistance = fe;
    ambientIntensity = ai;
    fogScatter = sc;
    return true;
}

float RenderSettings::FogAmount(float d) {
    if (!fog) return 0;
    switch (fogMode) {
        case FogMode::Linear: {
            float span = fogEndDistance - fogStartDistance;
            // With no distance between start and end the division below is impossible, so the fog
            // becomes a wall: nothing before the end distance, everything from it on.
            if (span <= 0) return d >= fogEndDistance ? 1.0f : 0.0f;
            // With fog from 7 to 12, a surface at 9.5 is (9.5 - 7) / 5 = 0.5 hidden; nearer than 7
            // clamps to 0, beyond 12 to 1.
            return std::clamp((d - fogStartDistance) / span, 0.0f, 1.0f);
        }
        case FogMode::Exponential: return 1 - std::exp(-fogDensity * d);
        // Squaring keeps near things clearer: at density 0.01 and distance 50 this gives about
        // 0.22, against 0.39 for Exponential.
        case FogMode::ExponentialSquared: return 1 - std::exp(-(fogDensity * d) * (fogDensity * d));
    }
    return 0;
}

}  // namespace eng
