#include "game/inventory/NVX_KeypadManager.h"

#include "engine/ui/Text.h"

using namespace eng;

void NVX_KeypadManager::Awake() {
    if (!mainAudio) mainAudio = GetComponent<AudioSource>();
}

void NVX_KeypadManager::SingleBeep() {
    if (AudioSource* a = mainAudio.get()) a->PlayOneShot(beep, 0.2f);
}

void NVX_KeypadManager::SetColor(Color c) {
    if (InputField* f = codeText.get())
        if (Text* t = f->textComponent.get()) t->color = c;
}

void NVX_KeypadManager::ClearCode() {
    SingleBeep();
    stuck = false;
    if (InputField* f = codeText.get()) {
        f->characterLimit = 0;
        f->SetText("");
    }
    SetColor(Color::White());
}

void NVX_KeypadManager::EnterDigit(int numberValue) {
    if (stuck) return;
    SingleBeep();
    InputField* f = codeText.get();
    if (!f || f->characterLimit >= characterLim) return;
    // The limit grows first, so the field lets the new digit in.
    f->characterLimit += 1;
    f->SetText(f->text() + std::to_string(numberValue));
}

void NVX_KeypadManager::SubmitCode() {
    SingleBeep();
    if (InputField* f = codeText.get(); f && !f->text().empty()) CheckCode();
}

void NVX_KeypadManager::CheckCode() {
    InputField* f = codeText.get();
    if (!f) return;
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
        .op("SingleBeep", &NVX_KeypadManager::SingleBeep)
        .op("CheckCode", &NVX_KeypadManager::CheckCode)
        .op("ClearCode", &NVX_KeypadManager::ClearCode)
        .op("EnterDigit", &NVX_KeypadManager::EnterDigit)
        .op("SubmitCode", &NVX_KeypadManager::SubmitCode);
}
