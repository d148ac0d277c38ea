/*
 * Turns an image component into a single draw record, with its colour faded by the canvas groups
 * and its fill already resolved, so the record needs no reference back to the component.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/scene/GameObject.h"

namespace eng {

float Image::fill() const {
    if (type != ImageType::Filled) return 1;
    // NaN and infinities show nothing rather than reach the clamp; 1.5 becomes 1 and -0.2 becomes
    // 0.
    return std::isfinite(fillAmount) ? math::Clamp01(fillAmount) : 0.0f;
}

void Image::Collect(std::vector<Draw2D>& out, const Rect& r, float alpha) const {
    Draw2D d;
    d.kind = Draw2D::Kind::Image;
    d.rect = r;
    d.color = Faded(color, alpha);
    // Without a sprite the texture fields keep their defaults and only the colour is recorded.
    if (sprite) {
        d.texture = sprite.name;
        d.textureRef = sprite->texture;
    }
    d.fillAmount = fill();
    d.fillMethod = int(fillMethod);
    d.fillOrigin = fillOrigin;
    out.push_back(std::move(d));
}

ENG_REGISTER(Image)
void Image::Bind(ClassBuilder<Image>& c) {
    c.enumeration<ImageType>("ImageType", {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced},
                                           {"Tiled", ImageType::Tiled}, {"Filled", ImageType::Filled}})
        .enumeration<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical},
                                                {"Radial360", FillMethod::Radial360}})
        .field("sprite", &Image::sprite)
        .field("type", &Image::type)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillAmount", &Image::fillAmount)
        .field("preserveAspect", &Image::preserveAspect);
}

}  // namespace eng
