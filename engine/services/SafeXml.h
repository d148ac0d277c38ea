#pragma once
// XML from outside (downloaded or cached documents) read into a plain tree under limits: the
// size, the nesting depth and the number of elements are bounded, and a document type
// declaration is refused outright, so no entity can expand and no external file is named. The
// rule for every XML document that does not ship with the build: read it through here.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

struct XmlLimits {
    size_t maxBytes = 1u << 20;
    int maxDepth = 32;
    size_t maxElements = 20000;
};

struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;                  // the element's own character data, concatenated
    std::vector<XmlElement> children;

    // The attribute's value, or null when it has none.
    const std::string* Attribute(std::string_view name) const;
    // The first direct child of that tag, or null.
    const XmlElement* Child(std::string_view tag) const;
    // Every element of that tag below this one (not this one), in document order.
    std::vector<const XmlElement*> Descendants(std::string_view tag) const;
};

struct XmlDocument {
    XmlElement root;
    // On failure returns false with the reason in `error`; `out` is left untouched.
    static bool Parse(std::string_view text, XmlDocument& out, std::string& error, const XmlLimits& limits = {});
    // Every element of that tag in the document, the root included, in document order.
    std::vector<const XmlElement*> ElementsByTagName(std::string_view tag) const;
};

}  // namespace eng
