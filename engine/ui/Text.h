/*
 * A graphic that draws a string with a font size and an alignment.
 */
#pragma once
// A UI text.
#include <string>

#include "engine/ui/Graphic.h"

namespace eng {

class Text : public Graphic {
    ENG_CLASS(Text, Graphic)
public:
    // The colour is inherited, so its default, an opaque dark grey, is assigned here.
    Text() { color = Color(0.196f, 0.196f, 0.196f, 1); }
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;

    void SetText(const std::string& t) { text = t; }
    void Collect(std::vector<Draw2D>& out, const Rect& guiRect, float alpha) const override;
};

}  // namespace eng
