#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace roam {

/// One SVG file cut into its top-level groups, so that drawing a group costs nothing for the rest of the sheet.
class SvgSheet {
public:
    /// A top-level group with an id.
    struct Group {
        std::string id;
        int line = 0;
        std::string slice;   ///< Its data-slice attribute, or empty.
        std::string bounds;  ///< Its data-bounds attribute, or empty.
    };

    /// Logs what is wrong with `text` as errors that name `file` and the line.
    SvgSheet(const std::string& file, std::string_view text);

    const std::vector<Group>& Groups() const { return groups; }

    /// SVG elements that draw one group: the group itself and whatever it refers to, without an <svg> around them.
    std::string Markup(const std::string& id) const;

private:
    friend class SvgSheetReader;

    /// An element with an id, as a stretch of `markup`.
    struct Element {
        size_t begin = 0;
        size_t end = 0;
    };
    struct Reference {
        std::string id;
        int line = 0;
    };

    std::string markup;
    std::string styles;
    std::string inherited;  ///< The root's presentation attributes.
    std::vector<Group> groups;
    std::unordered_map<std::string, Element> elements;
    std::multimap<size_t, Reference> references;  ///< By their place in `markup`.
};

}  // namespace roam
