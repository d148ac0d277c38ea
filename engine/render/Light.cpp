/*
 * Enters a light in the live list as it is constructed, takes it out as it is destroyed, and
 * describes its fields and two enumerations to the class builder.
 */
#include "engine/render/Light.h"

#include "engine/render/LiveList.h"
#include "engine/scene/GameObject.h"

namespace eng {

Light::Light() { LiveList<Light>::Add(this); }
Light::~Light() { LiveList<Light>::Remove(this); }

ENG_REGISTER(Light)
void Light::Bind(ClassBuilder<Light>& c) {
    // Both tables repeat the header's enumerators by hand, so a new one needs a row here.
    c.enumeration<LightType>("LightType", {{"Directional", LightType::Directional}, {"Point", LightType::Point}, {"Spot", LightType::Spot}})
        .enumeration<LightShadows>("LightShadows", {{"None", LightShadows::None}, {"Hard", LightShadows::Hard}, {"Soft", LightShadows::Soft}})
        .field("type", &Light::type)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("spotAngle", &Light::spotAngle)
        .field("shadows", &Light::shadows)
        .field("shadowStrength", &Light::shadowStrength);
}

}  // namespace eng
