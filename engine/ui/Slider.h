#pragma once
// A slider from minValue to maxValue; whole numbers only if asked. Setting a value that
// differs from the current one calls onValueChanged once with the new value. Pressing or
// dragging along it sets the value under the pointer. `fillRect`, if set, is stretched to the
// value's fraction.
#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"

namespace eng {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
    ENG_CLASS(Slider, Selectable)
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Event onValueChanged;   // with the new value (float)
    Ref<RectTransform> fillRect;

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void Awake() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

private:
    float Constrain(float v) const;
    bool Assign(float v);
    void SetFromPointer(Vec2 p);
    float value_ = 0;
};

}  // namespace eng
