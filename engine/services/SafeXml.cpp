/*
 * Turns XML text into a tree of elements that owns its strings, so callers need nothing of
 * pugixml. Parse first checks the byte size, then scans for declarations, lets pugixml read the
 * text, and walks the result to bound depth and element count; the tree is built after these
 * checks have passed. Lookups by tag share one iterative walk and return pointers into the tree,
 * so they hold only while the tree is neither changed nor destroyed.
 */
#include "engine/services/SafeXml.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>

namespace eng {
namespace {

// The scan is purely textual, so a match inside a comment or a CDATA section also counts.
bool HasDeclaration(std::string_view text) {
    // "<!DOCTYPE" or "<!ENTITY" anywhere, in any case: pugixml would skip a DTD, but a document
    // that carries one is not one of ours.
    for (size_t i = text.find("<!"); i != std::string_view::npos; i = text.find("<!", i + 2)) {
        // Seven characters are enough for DOCTYPE, the longer of the two words. rfind at position
        // 0 is a starts-with test, so ENTITY matches whatever follows it.
        std::string head;
        for (size_t k = i + 2; k < text.size() && head.size() < 7; ++k) head += char(std::toupper((unsigned char)text[k]));
        if (head.rfind("DOCTYPE", 0) == 0 || head.rfind("ENTITY", 0) == 0) return true;
    }
    return false;
}

void Collect(const XmlElement& e, std::string_view tag, std::vector<const XmlElement*>& out, bool self) {
    // Iterative and in document order; depth is bounded at parse time anyway.
    std::vector<const XmlElement*> stack{&e};
    bool first = true;
    while (!stack.empty()) {
        const XmlElement* x = stack.back();
        stack.pop_back();
        // `first` is true just for the start element, so `self` decides whether that one may be
        // reported.
        if ((self || !first) && x->name == tag) out.push_back(x);
        first = false;
        // Pushed last to first, so the first child is popped next: a root with children b and c
        // gives root, b, everything below b, then c.
        for (auto it = x->children.rbegin(); it != x->children.rend(); ++it) stack.push_back(&*it);
    }
}

// Recurses once per nesting level, so the depth must be bounded before the call. Text and CDATA
// pieces join into one string: for <a>x<b/>y</a> the text of a is "xy", and the place where b
// stood is lost.
void Convert(const pugi::xml_node& n, XmlElement& out) {
    out.name = n.name();
    for (const pugi::xml_attribute& a : n.attributes()) out.attributes.emplace_back(a.name(), a.value());
    for (const pugi::xml_node& c : n.children()) {
        if (c.type() == pugi::node_element) {
            out.children.emplace_back();
            Convert(c, out.children.back());
        } else if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
            out.text += c.value();
        }
    }
}

}  // namespace

const std::string* XmlElement::Attribute(std::string_view n) const {
    for (auto& [k, v] : attributes)
        if (k == n) return &v;
    return nullptr;
}

const XmlElement* XmlElement::Child(std::string_view tag) const {
    for (const XmlElement& c : children)
        if (c.name == tag) return &c;
    return nullptr;
}

std::vector<const XmlElement*> XmlElement::Descendants(std::string_view tag) const {
    std::vector<const XmlElement*> out;
    Collect(*this, tag, out, false);
    return out;
}

std::vector<const XmlElement*> XmlDocument::ElementsByTagName(std::string_view tag) const {
    std::vector<const XmlElement*> out;
    Collect(root, tag, out, true);
    return out;
}

bool XmlDocument::Parse(std::string_view text, XmlDocument& out, std::string& error, const XmlLimits& limits) {
    if (text.size() > limits.maxBytes) {
        error = fmt::format("document of {} bytes is larger than the limit of {}", text.size(), limits.maxBytes);
        return false;
    }
    if (HasDeclaration(text)) {
        error = "document type declarations and entities are refused";
        return false;
    }
    pugi::xml_document doc;
    // load_buffer works on its own copy, so `text` may be read-only and needs no terminating zero.
    pugi::xml_parse_result res = doc.load_buffer(text.data(), text.size(), pugi::parse_default);
    if (!res) {
        error = fmt::format("not well-formed XML at byte {}: {}", res.offset, res.description());
        return false;
    }
    pugi::xml_node root = doc.document_element();
    if (!root) {
        error = "no root element";
        return false;
    }
    // Depth and size first, without recursion, so the conversion below stays shallow.
    size_t elements = 0;
    // The root has depth 1, so a maxDepth of 32 admits 32 levels and refuses the 33rd.
    std::vector<std::pair<pugi::xml_node, int>> stack{{root, 1}};
    while (!stack.empty()) {
        auto [n, depth] = stack.back();
        stack.pop_back();
        if (depth > limits.maxDepth) {
            error = fmt::format("elements nested deeper than {}", limits.maxDepth);
            return false;
        }
        if (++elements > limits.maxElements) {
            error = fmt::format("more than {} elements", limits.maxElements);
            return false;
        }
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element) stack.emplace_back(c, depth + 1);
    }
    XmlDocument parsed;
    Convert(root, parsed.root);
    out = std::move(parsed);
    return true;
}

}  // namespace eng
