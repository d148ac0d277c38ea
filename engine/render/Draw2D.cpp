/*
 * Gives each Draw2D kind a fixed name as a string literal, which the caller must not free.
 */
#include "engine/render/Draw2D.h"

namespace eng {

const char* Draw2DKindName(Draw2D::Kind k) {
    switch (k) {
        case Draw2D::Kind::Label: return "Label";
        case Draw2D::Kind::Button: return "Button";
        case Draw2D::Kind::Box: return "Box";
        case Draw2D::Kind::Texture: return "Texture";
        case Draw2D::Kind::TextArea: return "TextArea";
        case Draw2D::Kind::TextField: return "TextField";
        case Draw2D::Kind::Toggle: return "Toggle";
        case Draw2D::Kind::Text: return "Text";
        case Draw2D::Kind::Image: return "Image";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "?";
}

}  // namespace eng
