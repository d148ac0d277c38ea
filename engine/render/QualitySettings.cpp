/*
 * Holds a fixed table of named quality levels and one working copy of a level, shared by the whole
 * process, which is what callers read as the settings in force. Choosing a level overwrites the
 * copy, so single changes made before are lost. The single setters check their value and then
 * write only to the copy, never to the table or the index. The index therefore tells which level
 * was chosen last, not that the copy still equals it.
 */
#include "engine/render/QualitySettings.h"

#include <cmath>

#include "engine/core/Log.h"

namespace eng {
namespace {

using AF = AnisotropicFiltering;
using SQ = ShadowQuality;

const std::vector<QualityLevel>& Levels() {
    // Entries are filled by position, so their order must follow the fields of QualityLevel; a
    // field added in the middle would shift every value after it. Fields left off the end keep
    // their defaults: High names no scales, so it draws at 1 with dynamic resolution off, while
    // Medium ends in 1, 0.5 and 60.
    static const std::vector<QualityLevel> levels = {
        // The levels a phone or software GL plays at hold 60 frames a second down to half the
        // screen's width; High and up always draw at its full size.
        // The lights a mesh is shaded by (the brightest at it): eight is all a mesh can have.
        {"Very Low", 0, 1, AF::Disable, 1, 0, 0, 15, SQ::Disable, 2, 0.5f},
        {"Low", 0, 0, AF::Disable, 2, 0, 0, 20, SQ::HardOnly, 3, 0.75f, 0.5f, 60},
        {"Medium", 0, 0, AF::Enable, 2, 1, 1, 40, SQ::HardOnly, 4, 1, 0.5f, 60},
        {"High", 2, 0, AF::Enable, 2, 1, 2, 70, SQ::All, 8},
        {"Very High", 4, 0, AF::ForceEnable, 4, 1, 2, 100, SQ::All, 8},
        {"Ultra", 4, 0, AF::ForceEnable, 4, 1, 4, 150, SQ::All, 8},
    };
    return levels;
}

struct State {
    int index = QualitySettings::kDefaultLevel;
    // A copy rather than a reference, so the setters can change it and the level can still be
    // restored from the table.
    QualityLevel current = Levels()[QualitySettings::kDefaultLevel];
};
State& S() {
    static State s;
    return s;
}

bool Refuse(const char* what, int v) {
    Log::Error("QualitySettings: {} cannot be {}", what, v);
    return false;
}

}  // namespace

const std::vector<std::string>& QualitySettings::names() {
    static const std::vector<std::string> n = [] {
        std::vector<std::string> out;
        for (auto& l : Levels()) out.push_back(l.name);
        return out;
    }();
    return n;
}

int QualitySettings::levelCount() { return int(Levels().size()); }

// An index outside the table is clamped instead of refused: -3 gives Very Low and 9 gives Ultra.
const QualityLevel& QualitySettings::level(int index) {
    const auto& l = Levels();
    return l[size_t(index < 0 ? 0 : index >= int(l.size()) ? int(l.size()) - 1 : index)];
}

int QualitySettings::GetQualityLevel() { return S().index; }

bool QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
    if (index < 0 || index >= levelCount()) {
        Log::Error("QualitySettings: there is no quality level {} (0 to {})", index, levelCount() - 1);
        return false;
    }
    // Saved before the whole level is copied over it. Going from Medium to High without the
    // expensive changes gives index 3 with every High setting except anti-aliasing, which stays at
    // 0.
    int keptAA = S().current.antiAliasing;
    S().index = index;
    S().current = Levels()[size_t(index)];
    if (!applyExpensiveChanges) S().current.antiAliasing = keptAA;
    return true;
}

const QualityLevel& QualitySettings::current() { return S().current; }

bool QualitySettings::SetAntiAliasing(int samples) {
    if (samples != 0 && samples != 2 && samples != 4 && samples != 8) return Refuse("antiAliasing", samples);
    S().current.antiAliasing = samples;
    return true;
}

bool QualitySettings::SetMasterTextureLimit(int limit) {
    if (limit < 0 || limit > 3) return Refuse("masterTextureLimit", limit);
    S().current.masterTextureLimit = limit;
    return true;
}

bool QualitySettings::SetAnisotropicFiltering(AnisotropicFiltering a) {
    // An enum can hold a number cast from elsewhere, such as a saved option, so its range is
    // checked too.
    if (int(a) < 0 || int(a) > 2) return Refuse("anisotropicFiltering", int(a));
    S().current.anisotropicFiltering = a;
    return true;
}

bool QualitySettings::SetSkinWeights(int w) {
    if (w != 1 && w != 2 && w != 4) return Refuse("skinWeights", w);
    S().current.skinWeights = w;
    return true;
}

bool QualitySettings::SetVSyncCount(int c) {
    if (c < 0 || c > 4) return Refuse("vSyncCount", c);
    S().current.vSyncCount = c;
    return true;
}

bool QualitySettings::SetShadowCascades(int c) {
    if (c != 0 && c != 1 && c != 2 && c != 4) return Refuse("shadowCascades", c);
    S().current.shadowCascades = c;
    return true;
}

bool QualitySettings::SetRenderScale(float scale) {
    // NaN compares false with both bounds and would pass the range test, hence the separate finite
    // check.
    if (!std::isfinite(scale) || scale < 0.25f || scale > 1) {
        Log::Error("QualitySettings: renderScale cannot be {} (0.25 to 1)", scale);
        return false;
    }
    S().current.renderScale = scale;
    return true;
}

bool QualitySettings::SetShadowDistance(float d) {
    if (!std::isfinite(d) || d < 0) {
        Log::Error("QualitySettings: shadowDistance cannot be {}", d);
        return false;
    }
    S().current.shadowDistance = d;
    return true;
}

bool QualitySettings::SetShadows(ShadowQuality s) {
    if (int(s) < 0 || int(s) > 2) return Refuse("shadows", int(s));
    S().current.shadows = s;
    return true;
}

bool QualitySettings::SetPixelLightCount(int c) {
    if (c < 1 || c > 8) return Refuse("pixelLightCount", c);   // a mesh has at most eight
    S().current.pixelLightCount = c;
    return true;
}

void QualitySettings::Reset() {
    S().index = kDefaultLevel;
    S().current = Levels()[kDefaultLevel];
}

}  // namespace eng
