#include "engine/scene/Component.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace eng {

ClassInfo& Component::StaticClass() {
    static ClassInfo& info = Registry::Declare("Component");
    return info;
}

Object* Component::AdaptObject(Object* o) { return AdaptTo<Component>(o); }

std::string Component::DisplayName() const {
    return gameObject_ ? gameObject_->name() + ":" + GetClass().name : GetClass().name;
}

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (destroyed_ || !gameObject_ || !gameObject_->activeInHierarchy() || !awoken_) return;
    if (on && !enableNotified_) {
        enableNotified_ = true;
        OnEnable();
    } else if (!on && enableNotified_) {
        enableNotified_ = false;
        OnDisable();
    }
}

}  // namespace eng
