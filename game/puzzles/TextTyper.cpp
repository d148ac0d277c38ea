#include "game/puzzles/TextTyper.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

using namespace eng;

namespace {
// Bytes of the UTF-8 sequence that starts with `c`, and how many 16-bit units it makes.
size_t SeqLen(unsigned char c) { return c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4; }
}  // namespace

size_t TextTyper::Units() const {
    size_t units = 0;
    for (size_t i = 0; i < fullText.size(); i += SeqLen((unsigned char)fullText[i])) units += SeqLen((unsigned char)fullText[i]) == 4 ? 2 : 1;
    return units;
}

std::string TextTyper::Prefix(size_t units) const {
    size_t i = 0, u = 0;
    while (i < fullText.size() && u < units) {
        const size_t n = SeqLen((unsigned char)fullText[i]);
        // Half of a pair shows nothing rather than a broken character.
        if (n == 4 && u + 2 > units) break;
        u += n == 4 ? 2 : 1;
        i += n;
    }
    return fullText.substr(0, std::min(i, fullText.size()));
}

void TextTyper::OnEnable() {
    Display = gameObject().GetComponent<Text>();
    Log::Info("Will Take {}", float(Units()) * DelayPerCharacter + DestroyAfterWhenDone);
    if (fullText.empty()) {
        // Nothing to reveal: finish as after the last character.
        Done();
        return;
    }
    // A zero delay would reveal every frame; the engine's repeating calls need a step above 0.
    InvokeRepeating("UpdateText", 0, DelayPerCharacter > 0 ? DelayPerCharacter : 1e-4f);
}

void TextTyper::UpdateText() {
    if (size_t(counter) >= Units()) return;
    ++counter;
    textShownOnScreen = Prefix(size_t(counter));
    if (Text* t = Display.get()) t->text = textShownOnScreen;
    if (size_t(counter) == Units()) Done();
}

void TextTyper::Done() {
    CancelInvoke("UpdateText");
    if (DestroyAfterWhenDone >= 0) Invoke("DoneAll", DestroyAfterWhenDone);
    else DoneAll();
}

void TextTyper::DoneAll() {
    if (GameObject* next = ToEnableAfter.get()) next->SetActive(true);
    if (DestroyAfterWhenDone >= 0) Destroy(&gameObject());
}

ENG_REGISTER(TextTyper)
void TextTyper::Bind(ClassBuilder<TextTyper>& c) {
    c.field("fullText", &TextTyper::fullText)
        .field("textShownOnScreen", &TextTyper::textShownOnScreen)
        .field("DelayPerCharacter", &TextTyper::DelayPerCharacter)
        .field("Display", &TextTyper::Display)
        .field("counter", &TextTyper::counter)
        .field("DestroyAfterWhenDone", &TextTyper::DestroyAfterWhenDone)
        .field("ToEnableAfter", &TextTyper::ToEnableAfter)
        .op("UpdateText", &TextTyper::UpdateText)
        .op("Done", &TextTyper::Done)
        .op("DoneAll", &TextTyper::DoneAll);
}
