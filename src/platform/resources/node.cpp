/*
 * Turns YAML text into a tree of immutable nodes and reads typed values out of it. Parse feeds the
 * library's events to NodeBuilder, which keeps unfinished lists and maps on a stack and wraps each
 * in a Node when it ends, so children are complete before their parent. The typed readers check a
 * node's kind and go through Fail, which throws a ContentError that begins with file and line.
 * Substitute rebuilds the branches that hold a "$" and shares the rest, which works because a
 * node's data does not change once it is built.
 */
#include "platform/resources/node.h"

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <variant>

#include "platform/lists.h"
#include "platform/storage/json.h"
#include "platform/text.h"

namespace roam {

// A parsed file holds a node for each of its scalars, lists and maps, so their size is most of what content costs
// in memory: a node holds only what its kind needs, and names its file by a pointer that all nodes of the file share.
struct Node::Data {
    enum class Kind : uint8_t { Null, Scalar, List, Map };

    int line = 0;
    Kind kind = Kind::Null;
    bool quoted = false;
    bool hasPlaceholder = false;  ///< Here or anywhere below.
    const std::string* file = nullptr;
    /// The text of a scalar, the items of a list or the entries of a map.
    std::variant<std::string, std::vector<Node>, std::vector<Entry>> contents;

    // These accessors need `contents` to match `kind`: std::get throws std::bad_variant_access
    // when they disagree.
    const std::string& Text() const { return std::get<std::string>(contents); }
    const std::vector<Node>& Items() const { return std::get<std::vector<Node>>(contents); }
    const std::vector<Entry>& Entries() const { return std::get<std::vector<Entry>>(contents); }
    std::vector<Node>& Items() { return std::get<std::vector<Node>>(contents); }
    std::vector<Entry>& Entries() { return std::get<std::vector<Entry>>(contents); }

    /// Empty contents of the kind.
    static Data Of(Kind kind, int line, const std::string* file) {
        // Null and Scalar keep the variant's first alternative, an empty string; only lists and
        // maps need another one put in place.
        Data made{.line = line, .kind = kind, .file = file};
        if (kind == Kind::List) made.contents.emplace<std::vector<Node>>();
        if (kind == Kind::Map) made.contents.emplace<std::vector<Entry>>();
        return made;
    }
};

namespace {

/// The one lasting copy of a file's name, for its nodes to point at. The names are those of the content's files, so
/// there are few of them.
const std::string* FileName(const std::string& name) {
    static std::mutex guard;
    static std::set<std::string, std::less<>> names;
    // Files may be parsed on several threads at once, hence the lock. A std::set does not move its
    // elements when it grows, so pointers given out earlier stay valid.
    const std::lock_guard lock(guard);
    return &*names.insert(name).first;
}

}  // namespace

/// Builds nodes straight from the parser's events, which is several times faster than through the library's own tree.
class NodeBuilder : public YAML::EventHandler {
public:
    explicit NodeBuilder(const std::string& fileName) : file(FileName(fileName)) {}

    void OnDocumentStart(const YAML::Mark&) override {}
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override { Add(Node(At(mark, Kind::Null)), anchor); }
    // The alias shares the anchored node's data, so errors about it name the line of the anchor,
    // not that of the alias.
    void OnAlias(const YAML::Mark&, YAML::anchor_t anchor) override { Add(anchors[anchor], YAML::NullAnchor); }
    void OnScalar(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor,
                  const std::string& value) override {
        Node::Data scalar = At(mark, Kind::Scalar);
        scalar.contents = value;
        // The parser tags a scalar "!" when it was not written plain and has no tag of its own.
        // AsJson relies on this to keep "12" in quotes a text.
        scalar.quoted = tag == "!";
        Add(Node(std::move(scalar)), anchor);
    }
    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                         YAML::EmitterStyle::value) override {
        open.push_back({At(mark, Kind::List), anchor, {}});
    }
    void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                    YAML::EmitterStyle::value) override {
        open.push_back({At(mark, Kind::Map), anchor, {}});
    }
    void OnSequenceEnd() override { Close(); }
    void OnMapEnd() override { Close(); }

    Node root;

private:
    using Kind = Node::Data::Kind;

    // A list or map that has begun but not ended. A null `key` means that a key comes next; this
    // is unambiguous because Add refuses null keys.
    struct Container {
        Node::Data data;
        YAML::anchor_t anchor;
        Node key;  ///< Of the member whose value comes next.
    };

    // The parser counts lines from 0, the messages from 1.
    Node::Data At(const YAML::Mark& mark, Kind kind) const { return Node::Data::Of(kind, mark.line + 1, file); }

    // The container is popped before it is added, so that Add sees its parent on top of the stack.
    void Close() {
        Container finished = std::move(open.back());
        open.pop_back();
        // The list grew by doubling; what it holds now is held for as long as the file is.
        std::visit([](auto& contents) { contents.shrink_to_fit(); }, finished.data.contents);
        Add(Node(std::move(finished.data)), finished.anchor);
    }

    // Puts a finished node where it belongs. For "a: [1, 2]" the map is open when "a" arrives and
    // becomes its key; 1 and 2 go to the list opened next; when that closes, it comes here as the
    // value and the map gains the entry "a".
    void Add(Node node, YAML::anchor_t anchor) {
        // This must come before the node is moved from below. The copy shares the node's data.
        if (anchor != YAML::NullAnchor) anchors[anchor] = node;
        if (open.empty()) {
            root = std::move(node);
        } else if (Container& parent = open.back(); parent.data.kind == Kind::List) {
            parent.data.Items().push_back(std::move(node));
        } else if (!parent.key) {
            if (!node.IsScalar()) node.Fail("a key must be a plain word or number");
            parent.key = std::move(node);
        } else {
            const std::string& key = parent.key.AsText();
            std::vector<Node::Entry>& entries = parent.data.Entries();
            // Lookups take the first match, so a second entry of the same name would be silently
            // ignored. The error names the line of the repeated key.
            if (std::ranges::count(entries, key, &Node::Entry::key)) {
                parent.key.Fail("\"" + key + "\" is given twice");
            }
            // The parser places an empty value at the next token, which may be lines further down.
            entries.push_back({key, node ? std::move(node) : Node(parent.key.Blank())});
            parent.key = {};
        }
    }

    const std::string* file;
    std::vector<Container> open;
    std::map<YAML::anchor_t, Node> anchors;
};

// Sets the placeholder mark anew, whatever the given data said. Children are already built and
// carry their own marks, so looking one level down is enough. Map keys are not looked at, as
// Substitute leaves them as written.
Node::Node(Data contents) {
    const auto marked = [](const Node& node) { return node.data && node.data->hasPlaceholder; };
    switch (contents.kind) {
        case Data::Kind::Scalar: contents.hasPlaceholder = Contains(contents.Text(), "$"); break;
        case Data::Kind::List: contents.hasPlaceholder = std::ranges::any_of(contents.Items(), marked); break;
        case Data::Kind::Map:
            contents.hasPlaceholder = std::ranges::any_of(contents.Entries(), marked, &Entry::value);
            break;
        case Data::Kind::Null: contents.hasPlaceholder = false; break;
    }
    data = std::make_shared<const Data>(std::move(contents));
}

// Reads the first document of the text only. Empty text raises no event that adds a node, so the
// result is a null without a file.
Node Node::Parse(const std::string& yaml, const std::string& fileName) {
    std::istringstream stream(yaml);
    NodeBuilder builder(fileName);
    try {
        YAML::Parser(stream).HandleNextDocument(builder);
    } catch (const YAML::Exception& error) {
        // Gives syntax errors the same form as Fail does. A ContentError thrown by the builder is
        // no YAML::Exception and passes through unchanged.
        throw ContentError(Concat(fileName, ":", error.mark.line + 1, ": ", error.msg));
    }
    return builder.root;
}

bool Node::IsNull() const { return !data || data->kind == Data::Kind::Null; }
bool Node::IsScalar() const { return data && data->kind == Data::Kind::Scalar; }
bool Node::IsList() const { return data && data->kind == Data::Kind::List; }
bool Node::IsMap() const { return data && data->kind == Data::Kind::Map; }

// The reference points into the shared data and lasts as long as some copy of the node does.
const std::string& Node::AsText() const {
    if (!IsScalar()) Fail("expected a word or a text");
    return data->Text();
}

// Only these two exact spellings count, so "yes" or "True" fails; quotes make no difference here.
bool Node::AsBool() const {
    if (!IsScalar() || (data->Text() != "true" && data->Text() != "false")) Fail("expected true or false");
    return data->Text() == "true";
}

int Node::AsInt() const {
    const auto value = IsScalar() ? ParseInt(data->Text()) : std::nullopt;
    if (!value) Fail("expected a whole number");
    return *value;
}

float Node::AsFloat() const {
    const auto value = IsScalar() ? ParseFloat(data->Text()) : std::nullopt;
    if (!value) Fail("expected a number");
    return *value;
}

Vec2 Node::AsVec2() const {
    if (IsScalar()) return {AsFloat(), AsFloat()};
    // The kind is tested before the count, as Items would fail with its own, less exact message on
    // a map.
    if (!IsList() || Count(Items()) != 2) Fail("expected [x, y]");
    return {Items()[0].AsFloat(), Items()[1].AsFloat()};
}

Vec3 Node::AsVec3() const {
    if (!IsList() || Count(Items()) < 2 || Count(Items()) > 3) Fail("expected [x, y] or [x, y, z]");
    return {Items()[0].AsFloat(), Items()[1].AsFloat(), Count(Items()) == 3 ? Items()[2].AsFloat() : 0};
}

Color Node::AsColor() const {
    if (IsScalar()) {
        // "FF8800" is tried as "#FF8800". An unparsable text falls through to the error below, as
        // does a null, which is what an unquoted "#FF8800" leaves behind, since YAML takes it for
        // a comment.
        if (const auto color = Color::Parse(data->Text().starts_with('#') ? data->Text() : "#" + data->Text()))
            return *color;
    } else if (IsList() && (Count(Items()) == 3 || Count(Items()) == 4)) {
        const std::vector<Node>& parts = Items();
        return {parts[0].AsFloat(), parts[1].AsFloat(), parts[2].AsFloat(), Count(parts) == 4 ? parts[3].AsFloat() : 1};
    }
    Fail("expected a colour: \"#RRGGBB\" (in quotes), \"#RRGGBBAA\" or [r, g, b, a]");
}

Json Node::AsJson() const {
    if (IsNull()) return {};
    if (IsScalar()) {
        if (data->quoted) return data->Text();
        if (data->Text() == "true" || data->Text() == "false") return AsBool();
        // Whole numbers are tried first, so 12 stays whole and 1.5 becomes a real number.
        if (const auto whole = ParseInt64(data->Text())) return *whole;
        if (const auto real = ParseDouble(data->Text())) return *real;
        return data->Text();
    }
    Json json = IsList() ? Json::Array() : Json::Object();
    if (IsList()) {
        for (const Node& item : data->Items()) json.Push(item.AsJson());
    } else {
        for (const Entry& entry : data->Entries()) json.Set(entry.key, entry.value.AsJson());
    }
    return json;
}

const std::vector<Node>& Node::Items() const {
    // A lasting empty list, so that a reference can be returned for null and optional lists need
    // no test before a loop.
    static const std::vector<Node> kNone;
    if (IsNull()) return kNone;
    if (!IsList()) Fail("expected a list");
    return data->Items();
}

std::vector<Node> Node::OneOrMany() const { return IsNull() || IsList() ? Items() : std::vector{*this}; }

const std::vector<Node::Entry>& Node::Entries() const {
    static const std::vector<Entry> kNone;
    if (IsNull()) return kNone;
    if (!IsMap()) Fail("expected a map");
    return data->Entries();
}

// Also true for a key written without a value, for which operator[] gives a null.
bool Node::Has(std::string_view key) const { return std::ranges::count(Entries(), key, &Entry::key) > 0; }

Node Node::operator[](std::string_view key) const {
    const auto found = std::ranges::find(Entries(), key, &Entry::key);
    // The blank carries the map's file and line, so a later failure on the missing member still
    // points somewhere useful.
    return found != Entries().end() ? found->value : Node(Blank());
}

Node Node::Require(std::string_view key) const {
    Node member = (*this)[key];
    // A key that is there but has no value counts as missing too.
    if (!member) Fail(Concat("\"", key, "\" is missing"));
    return member;
}

void Node::AllowOnly(std::initializer_list<std::string_view> keys) const {
    for (const Entry& entry : Entries()) {
        // The line given is that of the value, since an entry keeps its key as bare text.
        if (!Includes(keys, entry.key)) entry.value.Fail("unknown key \"" + entry.key + "\"");
    }
}

std::string Node::Where() const { return data && data->file ? Concat(*data->file, ":", data->line) : "(no file)"; }

void Node::Fail(const std::string& message) const { throw ContentError(Where() + ": " + message); }

Node::Data Node::Blank() const { return data ? Data::Of(Data::Kind::Null, data->line, data->file) : Data{}; }

Node Node::MakeScalar(std::string text) const {
    // Starting from a blank leaves `quoted` false, so AsJson may read the new text as a number or
    // flag.
    Data made = Blank();
    made.kind = Data::Kind::Scalar;
    made.contents = std::move(text);
    return Node(std::move(made));
}

Node Node::MakeMap(std::vector<Entry> entries) const {
    Data made = Blank();
    made.kind = Data::Kind::Map;
    made.contents = std::move(entries);
    return Node(std::move(made));
}

Node Node::Substitute(const Node& values) const {
    if (!data || !data->hasPlaceholder) return *this;
    if (IsScalar()) return SubstituteText(values);
    // Copies this level only: the children are pointers to shared data, and those without a
    // placeholder come back from Substitute as they are.
    Data copy = *data;
    if (IsList()) {
        for (Node& item : copy.Items()) item = item.Substitute(values);
    } else {
        for (Entry& entry : copy.Entries()) entry.value = entry.value.Substitute(values);
    }
    return Node(std::move(copy));
}

// Copies the text piece by piece, with `done` marking how far it has been read. For "a$(n)b" with
// n = 7, the dollar is at 1, the name at 3 and `end` is 5, so the result grows to "a7" and then
// "a7b". Inserted values are not searched for further placeholders.
Node Node::SubstituteText(const Node& values) const {
    const auto isNameLetter = [](char letter) {
        return std::isalnum(static_cast<unsigned char>(letter)) || letter == '_';
    };
    const std::string& text = data->Text();
    std::string result;
    size_t done = 0;
    for (size_t dollar; (dollar = text.find('$', done)) != text.npos;) {
        // A "$" at the very end is no overrun: indexing a std::string at its size gives a null
        // character.
        const bool bracketed = text[dollar + 1] == '(';
        const auto nameBegin = text.begin() + dollar + 1 + bracketed;
        const auto nameEnd = std::find_if_not(nameBegin, text.end(), isNameLetter);
        const std::string name(nameBegin, nameEnd);
        // Steps over the closing bracket, but not beyond the text when it ends right after the
        // name.
        const size_t end = std::min<size_t>(nameEnd - text.begin() + bracketed, text.size());
        if (!values.Has(name)) Fail("unknown parameter \"$" + name + "\"");
        const Node value = values[name];
        // A text built on a parameter that was not given is itself not given.
        if (!value || (dollar == 0 && end == text.size())) return value;
        result += text.substr(done, dollar - done) + value.AsText();
        done = end;
    }
    return MakeScalar(result + text.substr(done));
}

}  // namespace roam
