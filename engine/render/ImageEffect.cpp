/*
 * Describes the effect's fields and its list of kinds to the engine's class builder, each under a
 * string name. The values and their defaults live in the header; nothing here draws.
 */
#include "engine/render/ImageEffect.h"

#include "engine/scene/GameObject.h"

namespace eng {

ENG_REGISTER(ImageEffect)
void ImageEffect::Bind(ClassBuilder<ImageEffect>& c) {
    // Each kind is paired with its name by hand, so a new enumerator needs a row here too.
    c.enumeration<ImageEffectKind>("ImageEffectKind", {{"DepthBlur", ImageEffectKind::DepthBlur},
                                                       {"Bloom", ImageEffectKind::Bloom},
                                                       {"ColorGrade", ImageEffectKind::ColorGrade},
                                                       {"Vignette", ImageEffectKind::Vignette}})
        .field("kind", &ImageEffect::kind)
        .field("intensity", &ImageEffect::intensity)
        .field("focusDistance", &ImageEffect::focusDistance)
        .field("focusRange", &ImageEffect::focusRange)
        .field("blurRadius", &ImageEffect::blurRadius)
        .field("threshold", &ImageEffect::threshold)
        .field("tint", &ImageEffect::tint)
        .field("saturation", &ImageEffect::saturation)
        .field("contrast", &ImageEffect::contrast);
}

}  // namespace eng
