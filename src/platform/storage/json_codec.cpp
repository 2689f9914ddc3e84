#include <nlohmann/json.hpp>
#include <unordered_map>

#include "platform/storage/json.h"

namespace roam {

using LibraryJson = nlohmann::ordered_json;

/// Builds a Json straight from the parser's events, and stops the parser before nesting can exhaust the stack.
class JsonBuilder : public nlohmann::json_sax<LibraryJson> {
public:
    static std::optional<Json> Read(std::string_view bytes, LibraryJson::input_format_t format) {
        JsonBuilder builder;
        if (!LibraryJson::sax_parse(bytes.begin(), bytes.end(), &builder, format)) return std::nullopt;
        return std::move(builder.root);
    }

    bool null() override { return Add(Json()); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(int64_t value) override { return Add(value); }
    bool number_unsigned(uint64_t value) override {
        return value <= INT64_MAX ? Add(value) : Add(static_cast<double>(value));
    }
    bool number_float(double value, const std::string&) override { return Add(value); }
    bool string(std::string& value) override { return Add(std::move(value)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(size_t) override { return Open(Json::Object()); }
    bool start_array(size_t) override { return Open(Json::Array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(std::string& name) override {
        open.back().key = std::move(name);
        return true;
    }
    bool parse_error(size_t, const std::string&, const LibraryJson::exception&) override { return false; }

private:
    static constexpr size_t kMaxDepth = 64;

    /// Up to this many members, a key is looked for among them; a larger object keeps an index.
    static constexpr size_t kMembersSearched = 16;

    struct Container {
        Json value;
        std::string key;                                    ///< Of the member being read.
        std::unordered_map<std::string, size_t> positions;  ///< Keeps a huge object from costing its size squared.
    };

    bool Add(Json value) {
        if (open.empty()) {
            root = std::move(value);
        } else if (Container& parent = open.back(); parent.value.IsArray()) {
            parent.value.Push(std::move(value));
        } else {
            parent.value.members[MemberPosition(parent)].value = std::move(value);
        }
        return true;
    }

    /// A key given twice keeps its first place and takes the last value. Most objects of a save are small, and an
    /// index for each would cost more than it finds.
    static size_t MemberPosition(Container& parent) {
        std::vector<Json::Member>& members = parent.value.members;
        if (members.size() < kMembersSearched) {
            for (size_t i = 0; i < members.size(); ++i) {
                if (members[i].key == parent.key) return i;
            }
        } else {
            if (parent.positions.empty()) {
                for (size_t i = 0; i < members.size(); ++i) parent.positions.emplace(members[i].key, i);
            }
            const auto [position, isNew] = parent.positions.try_emplace(parent.key, members.size());
            if (!isNew) return position->second;
        }
        // The key is read afresh for the next member.
        members.push_back({std::move(parent.key), {}});
        return members.size() - 1;
    }

    bool Open(Json empty) {
        open.push_back({std::move(empty), {}, {}});
        return open.size() <= kMaxDepth;
    }

    bool Close() {
        Json finished = std::move(open.back().value);
        open.pop_back();
        return Add(std::move(finished));
    }

    Json root;
    std::vector<Container> open;
};

namespace {

LibraryJson ToLibrary(const Json& value) {
    switch (value.GetKind()) {
        case Json::Kind::Null: break;
        case Json::Kind::Bool: return value.AsBool();
        case Json::Kind::Int: return value.AsInt64();
        case Json::Kind::Real: return value.AsDouble();
        case Json::Kind::Text: return value.AsText();
        case Json::Kind::Array: {
            LibraryJson::array_t items;
            items.reserve(value.Size());
            for (const Json& item : value.Items()) items.push_back(ToLibrary(item));
            return items;
        }
        case Json::Kind::Object: {
            LibraryJson::object_t members;
            members.reserve(value.Size());
            // Keys are unique already, so the map's own search for each is skipped.
            for (const auto& [key, member] : value.Members()) members.emplace_back(key, ToLibrary(member));
            return members;
        }
    }
    return nullptr;
}

}  // namespace

std::optional<Json> Json::Parse(std::string_view text) {
    return JsonBuilder::Read(text, LibraryJson::input_format_t::json);
}

std::optional<Json> Json::FromMessagePack(std::string_view bytes) {
    return JsonBuilder::Read(bytes, LibraryJson::input_format_t::msgpack);
}

std::string Json::Dump(int indent) const {
    return ToLibrary(*this).dump(indent, ' ', false, LibraryJson::error_handler_t::replace);
}

std::string Json::ToMessagePack() const {
    std::string bytes;
    LibraryJson::to_msgpack(ToLibrary(*this), bytes);
    return bytes;
}

}  // namespace roam
