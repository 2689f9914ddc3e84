#pragma once

#include <string>
#include <string_view>

namespace roam {

class Json;
class Node;
struct LoadContext;

/// The interface texts, by key, from every file of content/text/en/.
class Terms {
public:
    /// The text of a term. An unknown key is a logged error and reads as the key itself; an empty key reads as "".
    static std::string Get(std::string_view key);
    static bool Has(std::string_view key);

    /// Forgets the texts, so that the next look-up reads the content again. Called by the engine.
    static void Reset();
};

/// A field that names a term: `title: GUI_LOADING`. The content check reports a key that has no text.
struct Term {
    std::string key;

    std::string Text() const { return Terms::Get(key); }
    bool Empty() const { return key.empty(); }
    bool operator==(const Term&) const = default;

    /// What makes it a field type.
    void Load(const Node& node, const LoadContext& context);
    Json ToJson() const;
};

}  // namespace roam
