#pragma once
// A one-line text entry. Its text never grows beyond `characterLimit` characters (0: no
// limit); a change calls onValueChanged. A press gives it the keyboard; typed text goes in,
// backspace takes the last character out, return (or a press elsewhere) ends the edit and
// calls onEndEdit with the text. `textComponent`, if set, shows the text.
#include <string>

#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Text;

class InputField : public Selectable {
    ENG_CLASS(InputField, Selectable)
public:
    int characterLimit = 0;
    Ref<Text> textComponent;
    Event onValueChanged;   // with the text (string)
    Event onEndEdit;        // with the text (string)

    const std::string& text() const { return text_; }
    void SetText(const std::string& t);
    void SetTextWithoutNotify(const std::string& t);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();   // ends the edit if it was focused
    void Type(const std::string& utf8);
    void Backspace();

    void Awake() override;
    void OnDisable() override;
    void OnPointerClick(const PointerEvent& e) override;

private:
    bool Assign(const std::string& t);
    std::string text_;
    bool focused_ = false;
};

// UTF-8 helpers for text entry.
size_t Utf8Length(const std::string& s);
std::string Utf8Prefix(const std::string& s, size_t codePoints);
void Utf8PopBack(std::string& s);

}  // namespace eng
