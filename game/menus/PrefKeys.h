#pragma once
// Every preferences key the game uses, with its type and the value the game behaves on while the
// key is absent. Read and write keys only through these: a reader that goes to the store
// directly gets 0 for an absent key, which for the difficulty means the ghost clown and for the
// look sensitivity a player who cannot turn. The rule: a key's default lives here and nowhere
// else, and every read falls back to it. (The chosen language is the localization service's own
// key, and the touch look pad of the input layer reads "MouseSensitivity" with the same default;
// a test keeps the two equal.)
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct IntPref {
    const char* key;
    int32_t fallback;
    int32_t Get() const;
    void Set(int32_t v) const;
    bool Present() const;
};

struct FloatPref {
    const char* key;
    float fallback;
    float Get() const;
    void Set(float v) const;
    bool Present() const;
};

struct StringPref {
    const char* key;
    const char* fallback;
    std::string Get() const;
    void Set(const std::string& v) const;
    bool Present() const;
};

namespace PrefKeys {

// Player settings.
inline constexpr IntPref DifficultyLevel{"DifficultyLevel", 2};     // 0 ghost, 1 easy, 2 medium, 3 hard
inline constexpr IntPref QualityLevel{"QualityLevel", 1};           // index of the graphics quality level
inline constexpr FloatPref MouseSensitivity{"MouseSensitivity", 0.25f};
inline constexpr IntPref FarSettings{"FarSettings", 2};             // view distance 0..3

// Accessibility and comfort (docs/accessibility.md). The touch look pad's sensitivity is
// "MouseSensitivity" above; the mouse and the gamepad have their own scales of the look axes.
inline constexpr IntPref Captions{"Captions", 0};                  // 1: captions and subtitles shown
inline constexpr IntPref InvertLook{"InvertLook", 0};              // 1: looking up and down swapped
inline constexpr FloatPref MouseLookSensitivity{"MouseLookSensitivity", 1};
inline constexpr FloatPref GamepadLookSensitivity{"GamepadLookSensitivity", 1};
inline constexpr FloatPref Brightness{"Brightness", 1};            // the screen's grade, 0.5 to 1.8
inline constexpr IntPref BrightnessCalibrated{"BrightnessCalibrated", 0};   // only its presence counts
inline constexpr IntPref HeadBob{"HeadBob", 1};
inline constexpr IntPref CameraShake{"CameraShake", 1};
inline constexpr IntPref FilmGrain{"FilmGrain", 1};
inline constexpr FloatPref FieldOfView{"FieldOfView", 62};         // degrees, 55 to 90

// Scene flow and progress.
inline constexpr StringPref TOLVSceneToLoadName{"TOLVSceneToLoadName", ""};
inline constexpr IntPref SelectedLevel{"SelectedLevel", 0};
// 0 is read as 1: the first level is always playable.
inline constexpr IntPref UnlockedLevelsCount{"UnlockedLevelsCount", 0};
inline constexpr IntPref TotalLevels{"TotalLevels", 0};            // written by the ads start-up
inline constexpr IntPref FirstTimeGameLoad{"FirstTimeGameLoad", 0};  // only its presence counts

// Balances.
inline constexpr IntPref TotalCoins{"TotalCoins", 0};
inline constexpr IntPref TotalDiamonds{"TotalDiamonds", 0};

// Start-up dialogues and the rating prompt.
inline constexpr IntPref UpdateDialogueSkip{"UpdateDialogueSkip", 0};
inline constexpr IntPref PrivacyPolicy{"PrivacyPolicy", 0};
inline constexpr StringPref LastLaunchTime{"LastLaunchTime", ""};
inline constexpr StringPref DayBasedRatingTimeStart{"DayBasedRatingTimeStart", ""};
inline constexpr IntPref LaunchedCount{"LaunchedCount", 0};
inline constexpr IntPref DayBasedRatingRemindMeLatterStarted{"DayBasedRatingRemindMeLatterStarted", 0};
inline constexpr IntPref LaunchCountRemindMeLatterStarted{"LaunchCountRemindMeLatterStarted", 0};
inline constexpr IntPref RatingSystemDisabled{"RatingSystemDisabled", 0};

// Developer tools.
inline constexpr IntPref ImageName{"ImageName", 0};

// Services: the ads configuration server's base address (an http or https address; empty: the
// command line's or the shipped settings' address).
inline constexpr StringPref AdsServer{"AdsServer", ""};

// Keys made from a name: one skip counter per ad placement ("GamePause" -> "GamePauseSkipCount")
// and one counter per configured rating event ("GameStart"). Both default to 0.
std::string SkipCountKey(std::string_view placement);
int32_t GetSkipCount(std::string_view placement);
void SetSkipCount(std::string_view placement, int32_t v);
int32_t GetRatingEventCount(std::string_view event);
void SetRatingEventCount(std::string_view event, int32_t v);
// "InformationVersion" followed by a version: asked by the ads start-up, written by nothing.
std::string InformationVersionKey(std::string_view version);
bool InformationVersionPresent(std::string_view version);
inline constexpr const char* kRatingEvents[] = {"StartButtonPress", "GameStart", "GameComplete",
                                                "GameFail", "MainMenuExit", "GameplayExit"};

// The whole table, for the settings reset, the console and the tests.
enum class PrefType { Int, Float, String };
struct PrefRow {
    const char* key;
    PrefType type;
    int32_t intDefault;
    float floatDefault;
    const char* stringDefault;
};
const std::vector<PrefRow>& Table();

}  // namespace PrefKeys
