/*
 * Keeps the text of a one-line entry, with the UTF-8 helpers that cut it at whole characters.
 * Typing and backspace build a new string and go through SetText to Assign, the one place that
 * filters, limits and stores it. Focus gates both edits, and losing it raises onEndEdit.
 */
#include "engine/ui/InputField.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace eng {

size_t Utf8Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string Utf8Prefix(const std::string& s, size_t codePoints) {
    size_t n = 0;
    // Cuts at the first byte of the character past the limit: "aéb" with limit 2 stops at b, index
    // 3, keeping three bytes.
    for (size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && n++ == codePoints) return s.substr(0, i);
    return s;
}

void Utf8PopBack(std::string& s) {
    while (!s.empty()) {
        unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        // Continuation bytes go first; the loop ends once the lead byte is off.
        if ((c & 0xC0) != 0x80) break;
    }
}

bool InputField::Assign(const std::string& in) {
    std::string t;
    t.reserve(in.size());
    for (char c : in)
        if (c != '\n' && c != '\r' && c != '\t' && c != '\0') t += c;   // one line
    if (characterLimit > 0) t = Utf8Prefix(t, size_t(characterLimit));
    bool changed = t != text_;
    text_ = std::move(t);
    // Refreshed even if the text is unchanged, so the shown text cannot lag behind.
    if (Text* tc = textComponent.get()) tc->text = text_;
    return changed;
}

void InputField::SetText(const std::string& t) {
    if (Assign(t)) onValueChanged.Invoke(Value(text_));
}

void InputField::SetTextWithoutNotify(const std::string& t) { Assign(t); }

void InputField::ActivateInputField() {
    if (IsInteractable()) focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a handler that calls this again returns at once and the edit
    // ends once.
    focused_ = false;
    onEndEdit.Invoke(Value(text_));
}

void InputField::Type(const std::string& utf8) {
    if (focused_ && !utf8.empty()) SetText(text_ + utf8);
}

void InputField::Backspace() {
    if (!focused_ || text_.empty()) return;
    std::string t = text_;
    Utf8PopBack(t);
    SetText(t);
}

// Puts the loaded text through the same filter and limit, without raising onValueChanged.
void InputField::Awake() { Assign(text_); }
void InputField::OnDisable() { DeactivateInputField(); }

void InputField::OnPointerClick(const PointerEvent&) { ActivateInputField(); }

ENG_REGISTER(InputField)
void InputField::Bind(ClassBuilder<InputField>& c) {
    c.field("text", &InputField::text_)
        .field("characterLimit", &InputField::characterLimit)
        .field("textComponent", &InputField::textComponent)
        .field("onValueChanged", &InputField::onValueChanged)
        .field("onEndEdit", &InputField::onEndEdit)
        .op("SetText", &InputField::SetText)
        .op("ActivateInputField", &InputField::ActivateInputField)
        .op("DeactivateInputField", &InputField::DeactivateInputField);
}

}  // namespace eng
