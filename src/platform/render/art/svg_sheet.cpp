/*
 * Parses an SVG document, writes its elements back out as one long string, and later cuts single
 * groups out of that string. The reader runs once, in the constructor, and notes the stretch of
 * text that each id covers and the offset of each reference. `Markup` needs only these tables,
 * since the XML tree is freed when the constructor ends. The offsets stay true because the string
 * is only ever appended to.
 */
#include "platform/render/art/svg_sheet.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <initializer_list>
#include <memory>

#include "platform/log.h"

namespace roam {
namespace {

// A null pointer must become an empty text here, as a string_view cannot be built from one.
std::string_view View(const xmlChar* text) { return text ? reinterpret_cast<const char*>(text) : ""; }

// libxml2 keeps a value as child nodes of its attribute, and an empty value may have none.
std::string_view ValueOf(const xmlAttr* attribute) {
    return attribute->children ? View(attribute->children->content) : "";
}

// A missing attribute and an empty one look the same to the caller. The view points into the tree,
// so it has to be copied to outlast the document.
std::string_view Attribute(const xmlNode* node, std::string_view name) {
    for (const xmlAttr* attribute = node->properties; attribute; attribute = attribute->next) {
        if (View(attribute->name) == name) return ValueOf(attribute);
    }
    return {};
}

bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The parser has already resolved the entities, so these characters must be escaped again or the
// text would no longer parse. Quotes matter only within attribute values, but do no harm
// elsewhere.
void AppendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '"') {
            out += "&quot;";
        } else {
            out += c;
        }
    }
}

void AppendAttribute(std::string& out, std::string_view name, std::string_view value) {
    out.append(" ").append(name).append("=\"");
    AppendEscaped(out, value);
    out += '"';
}

/// The attribute that can stand in for a shape's `opacity`. Plain opacity costs a scratch picture as large as the
/// target, which a shape that is only filled or only stroked does not need.
std::string_view CheapestOpacity(const xmlNode* shape) {
    if (!IsOneOf(View(shape->name), {"path", "rect", "circle", "ellipse", "polygon", "polyline"})) return "opacity";
    bool stroked = false;
    // Paint is inherited, so a stroke on an ancestor counts as well. The walk ends above the root,
    // where the parent is the document and not an element.
    for (const xmlNode* node = shape; node && node->type == XML_ELEMENT_NODE; node = node->parent) {
        // Styles and classes can set paint that the attributes do not show, and a fill or stroke
        // opacity given explicitly would clash with the one put in place of `opacity`.
        for (std::string_view name : {"style", "class", "fill-opacity", "stroke-opacity"}) {
            if (!Attribute(node, name).empty()) return "opacity";
        }
        stroked = stroked || !Attribute(node, "stroke").empty();
    }
    if (!stroked) return "fill-opacity";
    // Where fill and stroke both show, they overlap along the outline, and fading each by itself
    // would let the fill shine through the stroke. Only a fill of none on the shape itself rules
    // that out here.
    return Attribute(shape, "fill") == "none" ? "stroke-opacity" : "opacity";
}

}  // namespace

/// Writes a parsed document back out as text, noting where each id and each reference lies.
class SvgSheetReader {
public:
    SvgSheetReader(SvgSheet& target, const std::string& fileName) : sheet(target), file(fileName) {}

    void Read(const xmlNode* root) {
        for (const xmlAttr* attribute = root->properties; attribute; attribute = attribute->next) {
            const std::string_view name = View(attribute->name);
            // The root element is not written to the markup, so what its children would inherit
            // from it is kept for `Markup` to put on a group of its own.
            if (name.starts_with("fill") || name.starts_with("stroke") || name.starts_with("font")) {
                AppendAttribute(sheet.inherited, name, ValueOf(attribute));
            }
        }
        for (const xmlNode* node = root->children; node; node = node->next) {
            if (node->type != XML_ELEMENT_NODE) continue;
            // Elements that are no groups, or have no id, are written too, since a group may refer
            // to something inside them.
            Write(node);
            if (View(node->name) != "g" || Attribute(node, "id").empty()) continue;
            sheet.groups.push_back({std::string(Attribute(node, "id")), LineOf(node),
                                    std::string(Attribute(node, "data-slice")),
                                    std::string(Attribute(node, "data-bounds"))});
        }
        // Checked only after everything is written, because a reference may point to an element
        // further down.
        for (const auto& [place, reference] : sheet.references) {
            if (!sheet.elements.contains(reference.id)) Report(reference.line, "nothing has the id " + reference.id);
        }
    }

private:
    static int LineOf(const xmlNode* node) { return static_cast<int>(xmlGetLineNo(node)); }

    void Report(int line, const std::string& what) const { Log::Error(Concat(file, ":", line, ": ", what)); }

    void Write(const xmlNode* node) {
        std::string& out = sheet.markup;
        const size_t begin = out.size();
        const std::string_view name = View(node->name);
        out.append("<").append(name);
        for (const xmlAttr* attribute = node->properties; attribute; attribute = attribute->next) {
            const std::string_view key = View(attribute->name);
            // Noted before the attribute is appended, so the offset lies inside this element's
            // stretch and those of its ancestors. A search over any of these stretches then finds
            // it.
            NoteReference(node, key, ValueOf(attribute));
            AppendAttribute(out, key == "opacity" ? CheapestOpacity(node) : key, ValueOf(attribute));
        }
        out += '>';
        for (const xmlNode* child = node->children; child; child = child->next) {
            if (child->type == XML_ELEMENT_NODE) Write(child);
            if (child->type == XML_TEXT_NODE) AppendEscaped(out, View(child->content));
        }
        out.append("</").append(name).append(">");

        // Selectors leave no reference to follow, so style elements are gathered here and given to
        // each group.
        if (name == "style") sheet.styles.append(out, begin);
        const std::string id(Attribute(node, "id"));
        // Entered after the children, when the end of the element is known. Of two elements with
        // the same id, the one that was entered first keeps it.
        if (!id.empty() && !sheet.elements.emplace(id, SvgSheet::Element{begin, out.size()}).second) {
            Report(LineOf(node), "the id " + id + " is used twice");
        }
    }

    // One value may hold several references, all noted at the same offset, hence the multimap. In
    // "url(#sky)" the search finds 0, `at` moves to 5, the bracket is at 8, and the three
    // characters between are the id. libxml2 keeps prefixes apart from names, so xlink:href counts
    // as href too.
    void NoteReference(const xmlNode* node, std::string_view key, std::string_view value) {
        const auto note = [&](std::string_view id) {
            sheet.references.emplace(sheet.markup.size(), SvgSheet::Reference{std::string(id), LineOf(node)});
        };
        if (key == "href" && value.starts_with('#')) note(value.substr(1));
        constexpr std::string_view kUrl = "url(#";
        for (size_t at = value.find(kUrl); at != value.npos; at = value.find(kUrl, at)) {
            at += kUrl.size();
            note(value.substr(at, value.find(')', at) - at));
        }
    }

    SvgSheet& sheet;
    const std::string& file;
};

SvgSheet::SvgSheet(const std::string& file, std::string_view text) {
    // With NOCDATA, character data sections arrive as plain text nodes, the only kind of text that
    // `Write` copies. The parser itself prints nothing; its last error is fetched below and logged
    // with file and line.
    constexpr int kOptions =
        XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA | XML_PARSE_COMPACT;
    const std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> document(
        xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr, kOptions), xmlFreeDoc);
    if (document) {
        SvgSheetReader(*this, file).Read(xmlDocGetRootElement(document.get()));
        return;
    }
    const xmlError* error = xmlGetLastError();
    const std::string message = error && error->message ? error->message : "not an SVG file";
    Log::Error(Concat(file, ":", error ? error->line : 1, ": ", message.substr(0, message.find('\n'))));
}

// Follows references from the group until nothing new turns up; an unknown id throws. For a group
// at 100 to 200 with a reference at 150 to a gradient at 20 to 60, the gradient joins the list and
// its own stretch is searched next.
std::string SvgSheet::Markup(const std::string& id) const {
    std::vector<Element> needed{elements.at(id)};
    // Goes by index because the list grows, and may move in memory, during the loop.
    for (size_t i = 0; i < needed.size(); ++i) {
        const auto last = references.lower_bound(needed[i].end);
        for (auto it = references.lower_bound(needed[i].begin); it != last; ++it) {
            const auto found = elements.find(it->second.id);
            if (found == elements.end()) continue;
            const Element wanted = found->second;
            // An element inside a stretch already taken is not added again, which also ends
            // circles of references.
            const auto holdsIt = [&](Element have) { return have.begin <= wanted.begin && wanted.end <= have.end; };
            if (std::none_of(needed.begin(), needed.end(), holdsIt)) needed.push_back(wanted);
        }
    }
    // What the group refers to goes into defs, where it can be used without being drawn by itself.
    std::string out = styles + "<g" + inherited + "><defs>";
    for (size_t i = 1; i < needed.size(); ++i) out.append(markup, needed[i].begin, needed[i].end - needed[i].begin);
    return out.append("</defs>").append(markup, needed[0].begin, needed[0].end - needed[0].begin).append("</g>");
}

}  // namespace roam
