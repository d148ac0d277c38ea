/*
 * Turns a text component into a single entry in a list of 2D draws, and registers its fields and
 * alignment names by the strings they are bound under.
 */
#include "engine/ui/Text.h"

#include "engine/scene/GameObject.h"

namespace eng {

// Appends to the list and leaves earlier entries in place. An empty text still adds its entry, and
// the component itself is not changed.
void Text::Collect(std::vector<Draw2D>& out, const Rect& r, float alpha) const {
    Draw2D d;
    d.kind = Draw2D::Kind::Text;
    d.rect = r;
    d.text = text;
    // The alpha passed in fades only this entry's colours; the component's own colour stays as
    // set.
    d.color = d.textColor = Faded(color, alpha);
    d.fontSize = fontSize;
    d.alignment = alignment;
    out.push_back(std::move(d));
}

ENG_REGISTER(Text)
void Text::Bind(ClassBuilder<Text>& c) {
    c.enumeration<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                             {"UpperCenter", TextAnchor::UpperCenter},
                                             {"UpperRight", TextAnchor::UpperRight},
                                             {"MiddleLeft", TextAnchor::MiddleLeft},
                                             {"MiddleCenter", TextAnchor::MiddleCenter},
                                             {"MiddleRight", TextAnchor::MiddleRight},
                                             {"LowerLeft", TextAnchor::LowerLeft},
                                             {"LowerCenter", TextAnchor::LowerCenter},
                                             {"LowerRight", TextAnchor::LowerRight}})
        .field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .op("SetText", &Text::SetText);
}

}  // namespace eng
