#pragma once

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace roam {

class Json;

/// Bad content. The message begins with the file and the line.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A piece of parsed YAML that knows where it was written. Immutable and cheap to copy.
/// Asking for what the node is not throws ContentError, so a reader needs no checks of its own.
class Node {
public:
    struct Entry;

    /// Null, from nowhere.
    Node() = default;
    static Node Parse(const std::string& yaml, const std::string& fileName);

    /// Also true for a member that is missing.
    bool IsNull() const;
    bool IsScalar() const;
    bool IsList() const;
    bool IsMap() const;
    explicit operator bool() const { return !IsNull(); }

    const std::string& AsText() const;
    bool AsBool() const;
    int AsInt() const;
    float AsFloat() const;
    /// [x, y], or one number for both.
    Vec2 AsVec2() const;
    /// [x, y] or [x, y, z].
    Vec3 AsVec3() const;
    /// "#RRGGBB" or "#RRGGBBAA" (the "#" may be left out), or [r, g, b] or [r, g, b, a].
    Color AsColor() const;
    /// Unquoted scalars become flags and numbers where they look like them.
    Json AsJson() const;

    /// The items of a list; none for null.
    const std::vector<Node>& Items() const;
    /// The items of a list, or anything else but null as a list of one.
    std::vector<Node> OneOrMany() const;
    /// The members of a map in written order; none for null.
    const std::vector<Entry>& Entries() const;
    bool Has(std::string_view key) const;
    /// A member of a map, or a null that stands at the map's place.
    Node operator[](std::string_view key) const;
    /// A member that must be there.
    Node Require(std::string_view key) const;
    /// Fails on any member that is not named here, which is how misspellings are caught.
    void AllowOnly(std::initializer_list<std::string_view> keys) const;

    /// "content/scenes/main.yaml:12"
    std::string Where() const;
    [[noreturn]] void Fail(const std::string& message) const;

    /// New nodes that stand at this one's place, for formats that rewrite what was written.
    Node MakeScalar(std::string text) const;
    Node MakeMap(std::vector<Entry> entries) const;

    /// A copy in which "$name" and "$(name)" are replaced by members of `values`: the whole node where it stands
    /// alone, else as text. Branches with nothing to replace are shared, not copied.
    Node Substitute(const Node& values) const;

    /// The same for copies of one node, and for no other while one of them lives.
    const void* Identity() const { return data.get(); }

private:
    friend class NodeBuilder;
    struct Data;

    explicit Node(Data contents);
    Data Blank() const;
    Node SubstituteText(const Node& values) const;

    std::shared_ptr<const Data> data;
};

struct Node::Entry {
    std::string key;
    Node value;
};

}  // namespace roam
