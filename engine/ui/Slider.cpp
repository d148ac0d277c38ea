/*
 * Keeps a slider's number and its fill graphic in step. The setters, Awake and pointer input all
 * end in Assign, which constrains the value, stores it and re-anchors the fill. SetValue adds the
 * event on a change, while Awake and SetValueWithoutNotify stay silent.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {

float Slider::Constrain(float v) const {
    // The two bounds may be set in either order, but std::clamp requires the lower one first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN or infinity falls back to the current value; std::clamp would let NaN through.
    if (!std::isfinite(v)) v = value_;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

bool Slider::Assign(float v) {
    v = Constrain(v);
    bool changed = v != value_;
    value_ = v;
    // Runs even when the value is unchanged, so that Awake can fit the fill to the value already
    // held.
    if (auto* f = fillRect.get()) {
        float t = normalizedValue();
        bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
        bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
        int axis = vertical ? 1 : 0;
        // Only the slider's own axis is touched. At t = 0.25 the fill spans 0 to 0.25, or 0.75 to
        // 1 when reversed.
        f->anchorMin[axis] = reversed ? 1 - t : 0;
        f->anchorMax[axis] = reversed ? 1 : t;
    }
    return changed;
}

void Slider::SetValue(float v) {
    // The comparison is made after constraining: at 1 in a 0 to 1 range, SetValue(5) sends
    // nothing.
    if (Assign(v)) onValueChanged.Invoke(Value(value_));
}

void Slider::SetValueWithoutNotify(float v) { Assign(v); }

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Also works with swapped bounds: from 10 to 0, a value of 2.5 gives -7.5 / -10 = 0.75.
    return math::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * math::Clamp01(t)); }

void Slider::Awake() { Assign(value_); }

void Slider::SetFromPointer(Vec2 p) {
    if (!IsInteractable()) return;
    Rect r = ScreenRect();
    float t;
    switch (direction) {
        // A rectangle without width gives 0 instead of a division by zero. Points beyond the ends
        // are clamped in SetNormalizedValue.
        case SliderDirection::LeftToRight: t = r.width > 0 ? (p.x - r.x) / r.width : 0; break;
        case SliderDirection::RightToLeft: t = r.width > 0 ? 1 - (p.x - r.x) / r.width : 0; break;
        case SliderDirection::BottomToTop: t = r.height > 0 ? (p.y - r.y) / r.height : 0; break;
        default: t = r.height > 0 ? 1 - (p.y - r.y) / r.height : 0; break;
    }
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEvent& e) { SetFromPointer(e.position); }
void Slider::OnDrag(const PointerEvent& e) { SetFromPointer(e.position); }

ENG_REGISTER(Slider)
void Slider::Bind(ClassBuilder<Slider>& c) {
    c.enumeration<SliderDirection>("SliderDirection", {{"LeftToRight", SliderDirection::LeftToRight},
                                                       {"RightToLeft", SliderDirection::RightToLeft},
                                                       {"BottomToTop", SliderDirection::BottomToTop},
                                                       {"TopToBottom", SliderDirection::TopToBottom}})
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("value", &Slider::value_)
        .field("direction", &Slider::direction)
        .field("onValueChanged", &Slider::onValueChanged)
        .field("fillRect", &Slider::fillRect)
        .op("SetValue", &Slider::SetValue)
        .op("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
}

}  // namespace eng
