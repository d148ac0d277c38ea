#pragma once
// A code keypad: digits entered through its buttons, checked against validCode; the right code
// switches the buttons off and unlocks the door, a wrong one turns the code red and refuses
// digits until it is cleared. Each keypad has its own field: a scene with more than one keypad
// lets each field show (through a canvas group on its object) only while its keypad is in use,
// from a key press until `fieldShowSeconds` after the last, so two codes never lie on each other.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/InputField.h"

class NVX_KeypadManager : public eng::Behaviour {
    ENG_CLASS(NVX_KeypadManager, eng::Behaviour)
public:
    eng::RefList<eng::GameObject> buttonsInteractions;
    std::string validCode;
    int characterLim = 4;                  // longest code that can be entered
    eng::Ref<eng::InputField> codeText;    // its character limit counts the digits entered
    eng::Ref<eng::GameObject> door;
    eng::AudioClipRef beep, denied;
    eng::Ref<eng::AudioSource> mainAudio;
    bool stuck = false;                    // a wrong code was entered
    float fieldShowSeconds = 0;            // > 0: the field shows only while the keypad is in use

    void SingleBeep();
    void CheckCode();

    // The three kinds of key.
    void ClearCode();
    void EnterDigit(int numberValue);
    void SubmitCode();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void SetColor(eng::Color c);
    void ShowField(bool on);
    void Used();
    float shownUntil_ = -1;
};
