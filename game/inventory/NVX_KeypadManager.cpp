/*
 * Key presses arrive as ClearCode, EnterDigit or SubmitCode, and each first calls Used, which
 * shows the field and restarts the hide timer that Update checks. The digits live in the text
 * field itself, so its text and its limit must change together. SubmitCode hands a code that is
 * not empty to CheckCode; a wrong one sets stuck, which blocks EnterDigit until ClearCode resets
 * it.
 */
#include "game/inventory/NVX_KeypadManager.h"

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

using namespace eng;

void NVX_KeypadManager::Awake() {
    if (!mainAudio) mainAudio = GetComponent<AudioSource>();
}

void NVX_KeypadManager::Start() {
    if (fieldShowSeconds > 0) ShowField(false);
}

void NVX_KeypadManager::Update() {
    // With fieldShowSeconds 5 and a key pressed at time 12, shownUntil_ is 17 and the field hides
    // in the first frame at or after 17. Setting it to -1 then keeps later frames from hiding it
    // again.
    if (fieldShowSeconds > 0 && shownUntil_ >= 0 && Time::time >= shownUntil_) {
        shownUntil_ = -1;
        ShowField(false);
    }
}

void NVX_KeypadManager::ShowField(bool on) {
    if (InputField* f = codeText.get())
        if (auto* g = f->GetComponent<CanvasGroup>()) g->alpha = on ? 1.0f : 0.0f;
}

void NVX_KeypadManager::Used() {
    if (fieldShowSeconds <= 0) return;
    shownUntil_ = Time::time + fieldShowSeconds;
    ShowField(true);
}

void NVX_KeypadManager::SingleBeep() {
    if (AudioSource* a = mainAudio.get()) a->PlayOneShot(beep, 0.2f);
}

void NVX_KeypadManager::SetColor(Color c) {
    if (InputField* f = codeText.get())
        if (Text* t = f->textComponent.get()) t->color = c;
}

void NVX_KeypadManager::ClearCode() {
    Used();
    SingleBeep();
    stuck = false;
    if (InputField* f = codeText.get()) {
        // The limit doubles as the digit count, so it must go back to zero with the text; left at
        // 4 it would refuse every new digit.
        f->characterLimit = 0;
        f->SetText("");
    }
    SetColor(Color::White());
}

void NVX_KeypadManager::EnterDigit(int numberValue) {
    Used();
    if (stuck) return;
    SingleBeep();
    InputField* f = codeText.get();
    // With characterLim 4, a fifth digit finds the limit already at 4 and is dropped.
    if (!f || f->characterLimit >= characterLim) return;
    // The limit grows first, so the field lets the new digit in.
    f->characterLimit += 1;
    f->SetText(f->text() + std::to_string(numberValue));
}

void NVX_KeypadManager::SubmitCode() {
    Used();
    SingleBeep();
    // An empty code is not judged, so a stray submit cannot block the keypad.
    if (InputField* f = codeText.get(); f && !f->text().empty()) CheckCode();
}

void NVX_KeypadManager::CheckCode() {
    InputField* f = codeText.get();
    if (!f) return;
    // Compared as text, so leading zeros count: "0123" does not match "123".
    if (f->text() == validCode) {
        for (auto& b : buttonsInteractions)
            if (GameObject* g = b.get()) g->SetActive(false);
        if (GameObject* d = door.get()) d->SendMessage("UnlockDoor");
        SetColor(Color(0, 1, 0, 1));
    } else {
        if (AudioSource* a = mainAudio.get()) a->PlayOneShot(denied, 0.2f);
        SetColor(Color(1, 0, 0, 1));
        stuck = true;
    }
}

ENG_REGISTER(NVX_KeypadManager)
void NVX_KeypadManager::Bind(ClassBuilder<NVX_KeypadManager>& c) {
    c.field("buttonsInteractions", &NVX_KeypadManager::buttonsInteractions)
        .field("validCode", &NVX_KeypadManager::validCode)
        .field("characterLim", &NVX_KeypadManager::characterLim)
        .field("codeText", &NVX_KeypadManager::codeText)
        .field("door", &NVX_KeypadManager::door)
        .field("beep", &NVX_KeypadManager::beep)
        .field("denied", &NVX_KeypadManager::denied)
        .field("mainAudio", &NVX_KeypadManager::mainAudio)
        .field("stuck", &NVX_KeypadManager::stuck)
        .field("fieldShowSeconds", &NVX_KeypadManager::fieldShowSeconds)
        .op("SingleBeep", &NVX_KeypadManager::SingleBeep)
        .op("CheckCode", &NVX_KeypadManager::CheckCode)
        .op("ClearCode", &NVX_KeypadManager::ClearCode)
        .op("EnterDigit", &NVX_KeypadManager::EnterDigit)
        .op("SubmitCode", &NVX_KeypadManager::SubmitCode);
}
