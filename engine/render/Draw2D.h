#pragma once
// One flat item drawn over the 3D view: a GUI pass command or a retained UI widget. Rectangles
// are pixels in GUI space (origin top left, y down), as the overlay drawer wants them.
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace eng {

class Texture;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct Draw2D {
    enum class Kind { Label, Button, Box, Texture, TextArea, TextField, Toggle, Text, Image };
    Kind kind = Kind::Label;
    Rect rect;
    std::string text;
    Color color = Color::White();       // texture tint or background colour
    Color textColor = Color::White();
    std::string texture;                // asset name, empty for none
    std::shared_ptr<eng::Texture> textureRef;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float fillAmount = 1;               // images: the filled part
    int fillMethod = 0;                 // 0 horizontal, 1 vertical, 2 radial
    int fillOrigin = 0;
    bool on = false;                    // toggles: checked; buttons: held
};

const char* Draw2DKindName(Draw2D::Kind k);

}  // namespace eng
