/*
 * Connects the typed keys to the Prefs store. A fixed key's Get passes its own fallback, so an
 * absent entry reads as the declared default, while Present tells an absent entry from one stored
 * with that same value. Counters whose keys are built from a name go through the free functions
 * and fall back to 0.
 */
#include "game/menus/PrefKeys.h"

#include "engine/core/Prefs.h"

using namespace eng;

int32_t IntPref::Get() const { return Prefs::GetInt(key, fallback); }
void IntPref::Set(int32_t v) const { Prefs::SetInt(key, v); }
bool IntPref::Present() const { return Prefs::HasKey(key); }

float FloatPref::Get() const { return Prefs::GetFloat(key, fallback); }
void FloatPref::Set(float v) const { Prefs::SetFloat(key, v); }
bool FloatPref::Present() const { return Prefs::HasKey(key); }

std::string StringPref::Get() const { return Prefs::GetString(key, fallback); }
void StringPref::Set(const std::string& v) const { Prefs::SetString(key, v); }
bool StringPref::Present() const { return Prefs::HasKey(key); }

namespace PrefKeys {

std::string SkipCountKey(std::string_view placement) { return std::string(placement) + "SkipCount"; }
int32_t GetSkipCount(std::string_view placement) { return Prefs::GetInt(SkipCountKey(placement), 0); }
void SetSkipCount(std::string_view placement, int32_t v) { Prefs::SetInt(SkipCountKey(placement), v); }
// The event name is the whole key, with no suffix, so an event must not share its name with
// another preference.
int32_t GetRatingEventCount(std::string_view event) { return Prefs::GetInt(std::string(event), 0); }
void SetRatingEventCount(std::string_view event, int32_t v) { Prefs::SetInt(std::string(event), v); }
std::string InformationVersionKey(std::string_view version) { return "InformationVersion" + std::string(version); }
bool InformationVersionPresent(std::string_view version) { return Prefs::HasKey(InformationVersionKey(version)); }

namespace {
// Only the default slot that matches the type carries a value; the other two hold 0 or an empty
// string, so readers must check the type first.
PrefRow Row(const IntPref& p) { return {p.key, PrefType::Int, p.fallback, 0, ""}; }
PrefRow Row(const FloatPref& p) { return {p.key, PrefType::Float, 0, p.fallback, ""}; }
PrefRow Row(const StringPref& p) { return {p.key, PrefType::String, 0, 0, p.fallback}; }
}  // namespace

// Built on the first call and shared afterwards. A new fixed key must be added here by hand; the
// keys made from a placement, event or version name have no row.
const std::vector<PrefRow>& Table() {
    static const std::vector<PrefRow> rows = {
        Row(DifficultyLevel), Row(QualityLevel), Row(MouseSensitivity), Row(FarSettings),
        Row(TOLVSceneToLoadName), Row(SelectedLevel), Row(UnlockedLevelsCount), Row(TotalLevels),
        Row(FirstTimeGameLoad), Row(TotalCoins), Row(TotalDiamonds), Row(UpdateDialogueSkip),
        Row(PrivacyPolicy), Row(LastLaunchTime), Row(DayBasedRatingTimeStart), Row(LaunchedCount),
        Row(DayBasedRatingRemindMeLatterStarted), Row(LaunchCountRemindMeLatterStarted),
        Row(RatingSystemDisabled), Row(ImageName), Row(AdsServer), Row(Captions), Row(InvertLook),
        Row(MouseLookSensitivity), Row(GamepadLookSensitivity), Row(Brightness), Row(BrightnessCalibrated), Row(HeadBob),
        Row(CameraShake), Row(FilmGrain), Row(FieldOfView),
    };
    return rows;
}

}  // namespace PrefKeys
