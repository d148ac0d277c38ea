#pragma once
// Captions of what is heard, for players who cannot hear it: every sound that carries meaning
// (its clip or source names a caption term) and every spoken line of the side characters shows
// as a line at the bottom of the screen, at most three, oldest first. A positioned sound's line
// says where it comes from (left, right, behind; nothing for ahead) and how far it is (close,
// near, far), worked out afresh every frame from the listener. A line stays while its sound
// plays (a short one at least MinSeconds, so it can be read) and then fades. A sound too quiet
// to be heard where the listener stands is not captioned; a loop is captioned once it is heard.
// Off unless the player switches "Captions" on.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class Captions : public eng::Behaviour {
    ENG_CLASS(Captions, eng::Behaviour)
public:
    // The line objects, top to bottom; each has a Text in itself or its children and may have a
    // CanvasGroup (its fade) and an Image (the backing, sized to the text).
    eng::RefList<eng::GameObject> Lines;
    float MinSeconds = 1.5f;
    float SpokenSeconds = 3.5f;     // a spoken line without a length of its own
    float FadeSeconds = 0.75f;
    float AudibleGain = 0.03f;      // quieter at the listener than this is not heard
    float CloseDistance = 3;        // metres: "close" below, "near" below FarDistance, "far" beyond
    float FarDistance = 10;
    static constexpr int kMaxLines = 3;

    enum class Direction { None, Ahead, Left, Right, Behind };
    // Where a point lies for a listener at `ear` facing `rotation`.
    static Direction DirectionOf(eng::Vec3 ear, eng::Quat rotation, eng::Vec3 at);
    // The text of a line: the term's translation with its marker and distance cue.
    std::string Format(const std::string& term, Direction d, float distance, bool positioned) const;

    static bool Enabled();          // the "Captions" setting

    struct Line {
        std::string term;
        eng::Ref<eng::AudioSource> source;
        uint64_t voice = 0;
        bool positioned = false, spoken = false, loop = false;
        float age = 0;              // seconds shown
        float sounds = 0;           // seconds left to sound without a voice to follow
        float fade = -1;            // seconds into the fade; below 0 while it sounds
        bool shown = false;         // a loop waits unseen until it is heard
        std::string text;
        float alpha = 1;
    };
    const std::vector<Line>& lines() const { return lines_; }
    std::vector<std::string> ShownTexts() const;   // oldest first
    int shownCount = 0;             // for the console

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::vector<Line> lines_;
    int token_ = 0;
    eng::AudioSystem* system_ = nullptr;
    void Heard(const eng::CaptionEvent& e);
    bool Audible(const eng::AudioSource& s) const;
    size_t Show(size_t index);   // the line's index afterwards
    void Draw();
    void NameNewLines(eng::Vec3 ear, eng::Quat facing);
};
