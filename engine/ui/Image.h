#pragma once
// A UI image: a sprite (or plain colour without one), tinted by `color`. Filled images show
// only `fillAmount` (0..1) of themselves: progress bars, the loading scale, radial timers.
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace eng {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
    ENG_CLASS(Image, Graphic)
public:
    SpriteRef sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;          // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top
    float fillAmount = 1;        // read clamped to 0..1
    bool preserveAspect = false;

    float fill() const;          // the fill in effect: fillAmount clamped for Filled images, else 1
    void Collect(std::vector<Draw2D>& out, const Rect& guiRect, float alpha) const override;
};

}  // namespace eng
