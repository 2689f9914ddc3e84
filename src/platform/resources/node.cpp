#include "platform/resources/node.h"

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "platform/lists.h"
#include "platform/storage/json.h"
#include "platform/text.h"

namespace roam {

struct Node::Data {
    enum class Kind { Null, Scalar, List, Map };

    Kind kind = Kind::Null;
    bool quoted = false;
    bool hasPlaceholder = false;  ///< Here or anywhere below.
    int line = 0;
    std::shared_ptr<const std::string> file;
    std::string text;
    std::vector<Node> items;
    std::vector<Entry> entries;
};

/// Builds nodes straight from the parser's events, which is several times faster than through the library's own tree.
class NodeBuilder : public YAML::EventHandler {
public:
    explicit NodeBuilder(const std::string& fileName) : file(std::make_shared<const std::string>(fileName)) {}

    void OnDocumentStart(const YAML::Mark&) override {}
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override { Add(Node(At(mark, Kind::Null)), anchor); }
    void OnAlias(const YAML::Mark&, YAML::anchor_t anchor) override { Add(anchors[anchor], YAML::NullAnchor); }
    void OnScalar(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor,
                  const std::string& value) override {
        Node::Data scalar = At(mark, Kind::Scalar);
        scalar.text = value;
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

    struct Container {
        Node::Data data;
        YAML::anchor_t anchor;
        Node key;  ///< Of the member whose value comes next.
    };

    Node::Data At(const YAML::Mark& mark, Kind kind) const {
        return {.kind = kind, .line = mark.line + 1, .file = file};
    }

    void Close() {
        Container finished = std::move(open.back());
        open.pop_back();
        Add(Node(std::move(finished.data)), finished.anchor);
    }

    void Add(Node node, YAML::anchor_t anchor) {
        if (anchor != YAML::NullAnchor) anchors[anchor] = node;
        if (open.empty()) {
            root = std::move(node);
        } else if (Container& parent = open.back(); parent.data.kind == Kind::List) {
            parent.data.items.push_back(std::move(node));
        } else if (!parent.key) {
            if (!node.IsScalar()) node.Fail("a key must be a plain word or number");
            parent.key = std::move(node);
        } else {
            const std::string& key = parent.key.AsText();
            if (std::ranges::count(parent.data.entries, key, &Node::Entry::key)) {
                parent.key.Fail("\"" + key + "\" is given twice");
            }
            // The parser places an empty value at the next token, which may be lines further down.
            parent.data.entries.push_back({key, node ? std::move(node) : Node(parent.key.Blank())});
            parent.key = {};
        }
    }

    std::shared_ptr<const std::string> file;
    std::vector<Container> open;
    std::map<YAML::anchor_t, Node> anchors;
};

Node::Node(Data contents) {
    const auto marked = [](const Node& node) { return node.data && node.data->hasPlaceholder; };
    contents.hasPlaceholder = Contains(contents.text, "$") || std::ranges::any_of(contents.items, marked) ||
                              std::ranges::any_of(contents.entries, marked, &Entry::value);
    data = std::make_shared<const Data>(std::move(contents));
}

Node Node::Parse(const std::string& yaml, const std::string& fileName) {
    std::istringstream stream(yaml);
    NodeBuilder builder(fileName);
    try {
        YAML::Parser(stream).HandleNextDocument(builder);
    } catch (const YAML::Exception& error) {
        throw ContentError(Concat(fileName, ":", error.mark.line + 1, ": ", error.msg));
    }
    return builder.root;
}

bool Node::IsNull() const { return !data || data->kind == Data::Kind::Null; }
bool Node::IsScalar() const { return data && data->kind == Data::Kind::Scalar; }
bool Node::IsList() const { return data && data->kind == Data::Kind::List; }
bool Node::IsMap() const { return data && data->kind == Data::Kind::Map; }

const std::string& Node::AsText() const {
    if (!IsScalar()) Fail("expected a word or a text");
    return data->text;
}

bool Node::AsBool() const {
    if (!IsScalar() || (data->text != "true" && data->text != "false")) Fail("expected true or false");
    return data->text == "true";
}

int Node::AsInt() const {
    const auto value = IsScalar() ? ParseInt(data->text) : std::nullopt;
    if (!value) Fail("expected a whole number");
    return *value;
}

float Node::AsFloat() const {
    const auto value = IsScalar() ? ParseFloat(data->text) : std::nullopt;
    if (!value) Fail("expected a number");
    return *value;
}

Vec2 Node::AsVec2() const {
    if (IsScalar()) return {AsFloat(), AsFloat()};
    if (!IsList() || Count(Items()) != 2) Fail("expected [x, y]");
    return {Items()[0].AsFloat(), Items()[1].AsFloat()};
}

Vec3 Node::AsVec3() const {
    if (!IsList() || Count(Items()) < 2 || Count(Items()) > 3) Fail("expected [x, y] or [x, y, z]");
    return {Items()[0].AsFloat(), Items()[1].AsFloat(), Count(Items()) == 3 ? Items()[2].AsFloat() : 0};
}

Color Node::AsColor() const {
    if (IsScalar()) {
        if (const auto color = Color::Parse(data->text.starts_with('#') ? data->text : "#" + data->text)) return *color;
    } else if (IsList() && (Count(Items()) == 3 || Count(Items()) == 4)) {
        const std::vector<Node>& parts = Items();
        return {parts[0].AsFloat(), parts[1].AsFloat(), parts[2].AsFloat(), Count(parts) == 4 ? parts[3].AsFloat() : 1};
    }
    Fail("expected a colour: \"#RRGGBB\" (in quotes), \"#RRGGBBAA\" or [r, g, b, a]");
}

Json Node::AsJson() const {
    if (IsNull()) return {};
    if (IsScalar()) {
        if (data->quoted) return data->text;
        if (data->text == "true" || data->text == "false") return AsBool();
        if (const auto whole = ParseInt64(data->text)) return *whole;
        if (const auto real = ParseDouble(data->text)) return *real;
        return data->text;
    }
    Json json = IsList() ? Json::Array() : Json::Object();
    for (const Node& item : data->items) json.Push(item.AsJson());
    for (const Entry& entry : data->entries) json.Set(entry.key, entry.value.AsJson());
    return json;
}

const std::vector<Node>& Node::Items() const {
    static const std::vector<Node> kNone;
    if (IsNull()) return kNone;
    if (!IsList()) Fail("expected a list");
    return data->items;
}

std::vector<Node> Node::OneOrMany() const { return IsNull() || IsList() ? Items() : std::vector{*this}; }

const std::vector<Node::Entry>& Node::Entries() const {
    static const std::vector<Entry> kNone;
    if (IsNull()) return kNone;
    if (!IsMap()) Fail("expected a map");
    return data->entries;
}

bool Node::Has(std::string_view key) const { return std::ranges::count(Entries(), key, &Entry::key) > 0; }

Node Node::operator[](std::string_view key) const {
    const auto found = std::ranges::find(Entries(), key, &Entry::key);
    return found != Entries().end() ? found->value : Node(Blank());
}

Node Node::Require(std::string_view key) const {
    Node member = (*this)[key];
    if (!member) Fail(Concat("\"", key, "\" is missing"));
    return member;
}

void Node::AllowOnly(std::initializer_list<std::string_view> keys) const {
    for (const Entry& entry : Entries()) {
        if (!Includes(keys, entry.key)) entry.value.Fail("unknown key \"" + entry.key + "\"");
    }
}

std::string Node::Where() const { return data && data->file ? Concat(*data->file, ":", data->line) : "(no file)"; }

void Node::Fail(const std::string& message) const { throw ContentError(Where() + ": " + message); }

Node::Data Node::Blank() const { return data ? Data{.line = data->line, .file = data->file} : Data{}; }

Node Node::MakeScalar(std::string text) const {
    Data made = Blank();
    made.kind = Data::Kind::Scalar;
    made.text = std::move(text);
    return Node(std::move(made));
}

Node Node::MakeMap(std::vector<Entry> entries) const {
    Data made = Blank();
    made.kind = Data::Kind::Map;
    made.entries = std::move(entries);
    return Node(std::move(made));
}

Node Node::Substitute(const Node& values) const {
    if (!data || !data->hasPlaceholder) return *this;
    if (IsScalar()) return SubstituteText(values);
    Data copy = *data;
    for (Node& item : copy.items) item = item.Substitute(values);
    for (Entry& entry : copy.entries) entry.value = entry.value.Substitute(values);
    return Node(std::move(copy));
}

Node Node::SubstituteText(const Node& values) const {
    const auto isNameLetter = [](char letter) {
        return std::isalnum(static_cast<unsigned char>(letter)) || letter == '_';
    };
    const std::string& text = data->text;
    std::string result;
    size_t done = 0;
    for (size_t dollar; (dollar = text.find('$', done)) != text.npos;) {
        const bool bracketed = text[dollar + 1] == '(';
        const auto nameBegin = text.begin() + dollar + 1 + bracketed;
        const auto nameEnd = std::find_if_not(nameBegin, text.end(), isNameLetter);
        const std::string name(nameBegin, nameEnd);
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
