#pragma once
// A dropdown: a list of options, the index of the chosen one and the caption text that shows
// it. Setting a value that differs calls onValueChanged once with the new index. A press opens
// the list below the control, one row per option at the control's height; a press on a row
// chooses it, a press anywhere else only closes the list.
#include <string>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Text;

class Dropdown : public Selectable {
    ENG_CLASS(Dropdown, Selectable)
public:
    Dropdown();
    ~Dropdown() override;

    std::vector<std::string> options;
    Ref<Text> captionText;
    Event onValueChanged;   // with the new index (int)

    int value() const { return value_; }
    void SetValue(int v);                // clamped to the options
    void SetValueWithoutNotify(int v);
    void RefreshShownValue();
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& more);

    bool IsExpanded() const { return expanded_; }
    void Show();
    void Hide();
    Rect ItemRect(int index) const;      // screen pixels, y up
    int ItemAt(Vec2 screenPos) const;    // the row under the point, or -1

    void Awake() override;
    void OnDisable() override;
    void OnPointerClick(const PointerEvent& e) override;

    // The open dropdowns of the scene, which lie over everything else.
    static std::vector<Dropdown*> Expanded();

private:
    int Constrain(int v) const;
    bool Assign(int v);
    int value_ = 0;
    bool expanded_ = false;
};

}  // namespace eng
