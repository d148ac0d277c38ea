/*
 * Finds a component by its class name, remembers it by id and each frame turns its reading into a
 * fill share and a tint. Since only the id is kept, every use goes through Live, which resolves it
 * afresh and rejects a destroyed object. A source_ of 0 means nothing is bound, and Update then
 * does not search; OnEnable, Start and GetPlayer begin a new binding.
 */
#include "game/kit/NVX_HudMeter.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Engine.h"

using namespace eng;

void NVX_HudMeter::OnEnable() {
    if (!Live()) BindSource();
}

void NVX_HudMeter::Start() {
    if (!fill) fill = GetComponent<Image>();
    if (!Live()) BindSource();
}

// Unlike OnEnable and Start, this searches even while the old source is still alive.
void NVX_HudMeter::GetPlayer() { BindSource(); }

// Clears the id first, so each early return leaves the meter unbound. Both failures share warned_,
// so one meter logs at most one warning in its life.
void NVX_HudMeter::BindSource() {
    source_ = 0;
    const ClassInfo* cls = Registry::Find(className);
    if (!cls) {
        if (!warned_) Log::Warning("NVX_HudMeter on {}: there is no class {}", gameObject().name(), className);
        warned_ = true;
        return;
    }
    Engine* e = Engine::CurrentOrNull();
    // Finding no object is no fault and logs nothing; source_ simply stays 0.
    Component* c = e ? e->scene().FindObjectOfType(*cls) : nullptr;
    if (c && !dynamic_cast<HudMeterSource*>(c)) {
        if (!warned_) Log::Warning("NVX_HudMeter on {}: {} shows no meter", gameObject().name(), className);
        warned_ = true;
        return;
    }
    if (c) source_ = c->id();
}

HudMeterSource* NVX_HudMeter::Live() const {
    auto* c = dynamic_cast<Component*>(Object::Resolve(source_));
    return c && !c->IsDestroyed() ? dynamic_cast<HudMeterSource*>(c) : nullptr;
}

HudMeterSource* NVX_HudMeter::Source() {
    if (HudMeterSource* s = Live()) return s;
    // The one shown went: another may stand in already; if not, the next day's "GetPlayer"
    // brings one.
    if (source_ != 0) {
        // BindSource zeroes source_ before it searches, so a search that finds nothing is not
        // repeated on the next frame.
        BindSource();
        return Live();
    }
    return nullptr;
}

void NVX_HudMeter::Update() {
    Image* img = fill.get();
    if (!img) return;
    // Without a player (between a death and the next day) the bar shows empty.
    value = 0;
    if (HudMeterSource* src = Source())
        if (const float v = src->HudMeterValue(); std::isfinite(v)) value = v;
    // A maxValue of zero or less shows empty instead of dividing. With 100, a reading of 25 gives
    // 0.25 and one of 130 is cut to 1, while value itself keeps the 130.
    const float share = maxValue > 0 ? std::clamp(value / maxValue, 0.0f, 1.0f) : 0.0f;
    img->fillAmount = share;
    if (tint) {
        auto mix = [share](float a, float b) { return a + (b - a) * share; };
        img->color = Color(mix(emptyColor.r, fullColor.r), mix(emptyColor.g, fullColor.g), mix(emptyColor.b, fullColor.b),
                           mix(emptyColor.a, fullColor.a));
    }
}

ENG_REGISTER(NVX_HudMeter)
void NVX_HudMeter::Bind(ClassBuilder<NVX_HudMeter>& c) {
    c.field("fill", &NVX_HudMeter::fill)
        .field("className", &NVX_HudMeter::className)
        .field("maxValue", &NVX_HudMeter::maxValue)
        .field("tint", &NVX_HudMeter::tint)
        .field("fullColor", &NVX_HudMeter::fullColor)
        .field("emptyColor", &NVX_HudMeter::emptyColor)
        .field("value", &NVX_HudMeter::value)
        .op("GetPlayer", &NVX_HudMeter::GetPlayer);
}
