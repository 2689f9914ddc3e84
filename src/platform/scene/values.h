#pragma once

#include <array>
#include <concepts>
#include <limits>
#include <map>
#include <optional>

#include "platform/math/rect.h"
#include "platform/resources/asset.h"
#include "platform/scene/type_info.h"

namespace roam {

/// How values of a type are loaded from content, written to and read from JSON, and redirected in a copy.
///
/// Fields, records and remote calls may use: bool, integers, float, double, std::string, Vec2, Vec3, Color, Rect, Json,
/// an `enum class` with values in -1..127 (by name in content, by number in JSON), Ref<T>, Asset<T>, a struct with a
/// `Describe`, and std::vector, std::array, std::optional and std::map (from std::string or int) of these.
///
/// Any other class joins in by having `void Load(const Node&, const LoadContext&)` and `Json ToJson() const`, and where
/// they apply `bool FromJson(const Json&)` and `void Remap(const CloneMap&)`; or by a specialisation of this template.
template <class T>
struct ValueTraits {
    static void Load(T& value, const Node& node, const LoadContext& context) { value.Load(node, context); }
    static Json ToJson(const T& value) { return value.ToJson(); }
    static bool FromJson(const Json& json, T& value) requires requires { value.FromJson(json); }
    { return value.FromJson(json); }
    static void Remap(T& value, const CloneMap& copies) requires requires { value.Remap(copies); }
    { value.Remap(copies); }
};

/// The description table of T. Defined in type.h.
template <class T>
const TypeInfo& TypeOf();

template <class T>
Json ToJson(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return Json(std::string_view(value));
    } else {
        return ValueTraits<T>::ToJson(value);
    }
}

/// Strict: false when the JSON has another type or a number is out of range. `value` may then be partly written.
template <class T>
bool FromJson(const Json& json, T& value) {
    if constexpr (requires { ValueTraits<T>::FromJson(json, value); }) {
        return ValueTraits<T>::FromJson(json, value);
    } else {
        return false;
    }
}

/// Any field type from content. Throws ContentError.
template <class T>
T FromNode(const Node& node, const LoadContext& context = {}) {
    T value{};
    ValueTraits<T>::Load(value, node, context);
    return value;
}

namespace detail {

template <class T>
Json Inspect(const T& value) {
    if constexpr (requires { ValueTraits<T>::Inspect(value); }) {
        return ValueTraits<T>::Inspect(value);
    } else {
        return ToJson(value);
    }
}

template <class T>
void Remap([[maybe_unused]] T& value, [[maybe_unused]] const CloneMap& copies) {
    if constexpr (requires { ValueTraits<T>::Remap(value, copies); }) ValueTraits<T>::Remap(value, copies);
}

/// The names of an enumeration's values, read from the compiler's own spelling of them so that no list is kept twice.
class EnumNames {
public:
    static constexpr int kFirst = -1;
    static constexpr int kCount = 129;

    explicit EnumNames(std::string_view signature);
    /// "" for a value without a name.
    std::string_view Name(int64_t value) const;
    /// By number, or by name whatever its case, "-" and "_".
    int Parse(const Node& node) const;

private:
    std::vector<std::string> names;
};

template <auto... V>
const char* SpellValues() {
    return __PRETTY_FUNCTION__;
}

template <class E, int... Index>
const char* SpellEnum(std::integer_sequence<int, Index...>) {
    return SpellValues<static_cast<E>(Index + EnumNames::kFirst)...>();
}

template <class E>
const EnumNames& NamesOf() {
    static const EnumNames names(SpellEnum<E>(std::make_integer_sequence<int, EnumNames::kCount>()));
    return names;
}

AssetHandle InlineAsset(const char* kind, const Node& node, std::shared_ptr<void> (*make)(const Node&));
Json PathOf(const Referable* target);

}  // namespace detail

/// The name of an enumeration's value as written in the code; "" when it has none.
template <class E>
std::string EnumName(E value) {
    return std::string(detail::NamesOf<E>().Name(static_cast<int64_t>(value)));
}

template <class T>
concept PlainValue = std::same_as<T, bool> || std::same_as<T, float> || std::same_as<T, double> ||
    std::same_as<T, std::string> || std::same_as<T, Vec2> || std::same_as<T, Vec3> || std::same_as<T, Color> ||
    std::same_as<T, Rect> || std::same_as<T, Json>;

/// Vectors and colours are arrays of numbers in JSON; a Rect is [minX, minY, maxX, maxY] there and in content. A base
/// of its own, defined in values.cpp, because clang cannot match members of a constrained specialisation that are
/// defined out of line.
template <class T>
struct PlainValueTraits {
    static void Load(T& value, const Node& node, const LoadContext&);
    static Json ToJson(const T& value);
    static bool FromJson(const Json& json, T& value);
};

template <PlainValue T>
struct ValueTraits<T> : PlainValueTraits<T> {};

template <class T>
requires(std::integral<T> && !PlainValue<T>) struct ValueTraits<T> {
    static void Load(T& value, const Node& node, const LoadContext&) {
        if (!FromJson(node.AsJson(), value)) node.Fail("expected a whole number in range");
    }
    static Json ToJson(T value) { return value; }
    static bool FromJson(const Json& json, T& value) {
        if (!json.IsInt() || static_cast<int64_t>(static_cast<T>(json.AsInt64())) != json.AsInt64()) return false;
        value = static_cast<T>(json.AsInt64());
        return true;
    }
};

template <class E>
requires std::is_enum_v<E>
struct ValueTraits<E> {
    static void Load(E& value, const Node& node, const LoadContext&) {
        value = static_cast<E>(detail::NamesOf<E>().Parse(node));
    }
    static Json ToJson(E value) { return static_cast<int>(value); }
    static Json Inspect(E value) { return EnumName(value); }
    static bool FromJson(const Json& json, E& value) {
        if (!json.IsInt() || detail::NamesOf<E>().Name(json.AsInt64()).empty()) return false;
        value = static_cast<E>(json.AsInt());
        return true;
    }
};

template <class T>
struct ValueTraits<Ref<T>> {
    static void Load(Ref<T>& value, const Node& node, const LoadContext& context) {
        if (node.IsNull()) {
            value = nullptr;
        } else if constexpr (std::is_same_v<T, Object>) {
            value = &context.Resolve(node);
        } else {
            value = context.Resolve(node).Find<T>();
            if (!value) node.Fail("\"" + node.AsText() + "\" lacks the component that this field refers to");
        }
    }
    static Json ToJson(const Ref<T>& value) { return detail::PathOf(dynamic_cast<const Referable*>(value.Get())); }
    static void Remap(Ref<T>& value, const CloneMap& copies) { copies.Redirect(value); }
};

template <class T>
struct ValueTraits<Asset<T>> {
    static void Load(Asset<T>& value, const Node& node, const LoadContext&) {
        if constexpr (requires { T::FromNode(node); }) {
            if (node.IsMap()) {
                const auto make = [](const Node& map) -> std::shared_ptr<void> { return T::FromNode(map); };
                value = Asset<T>(detail::InlineAsset(T::kKind, node, make));
                return;
            }
        }
        value = node ? roam::Load<T>(node.AsText()) : nullptr;
        if (node && !value) node.Fail(std::string("unknown ") + T::kKind + " \"" + node.AsText() + "\"");
    }
    static Json ToJson(const Asset<T>& value) { return value ? Json(value.Path()) : Json(); }
};

template <class T>
requires requires(Type<T>& type) { T::Describe(type); }
struct ValueTraits<T> {
    static void Load(T& value, const Node& node, const LoadContext& context) {
        TypeOf<T>().Load(&value, node, context);
    }
    static Json ToJson(const T& value) { return TypeOf<T>().ToJson(&value); }
    static Json Inspect(const T& value) { return TypeOf<T>().Inspect(&value); }
    static bool FromJson(const Json& json, T& value) { return TypeOf<T>().FromJson(json, &value); }
    static void Remap(T& value, const CloneMap& copies) {
        for (const FieldInfo& field : TypeOf<T>().fields) field.Copy(&value, &value, copies);
    }
};

template <class T>
struct ValueTraits<std::optional<T>> {
    static void Load(std::optional<T>& value, const Node& node, const LoadContext& context) {
        value = node ? std::optional(FromNode<T>(node, context)) : std::nullopt;
    }
    static Json ToJson(const std::optional<T>& value) { return value ? roam::ToJson(*value) : Json(); }
    static bool FromJson(const Json& json, std::optional<T>& value) {
        value.reset();
        return json.IsNull() || roam::FromJson(json, value.emplace());
    }
    static void Remap(std::optional<T>& value, const CloneMap& copies) {
        if (value) detail::Remap(*value, copies);
    }
};

namespace detail {

/// For vectors and arrays. In content a single item needs no brackets, and an array's last items may be left out.
template <class List, class T>
struct ListTraits {
    static constexpr bool kGrows = requires(List list) { list.resize(0); };

    static void Load(List& list, const Node& node, const LoadContext& context) {
        const std::vector<Node> items = node.OneOrMany();
        if constexpr (kGrows) list.resize(items.size());
        if (items.size() > list.size()) node.Fail("too many items");
        for (size_t i = 0; i < items.size(); ++i) list[i] = FromNode<T>(items[i], context);
    }
    static Json ToJson(const List& list) {
        Json json = Json::Array();
        for (const T& item : list) json.Push(roam::ToJson(item));
        return json;
    }
    static Json Inspect(const List& list) {
        Json json = Json::Array();
        for (const T& item : list) json.Push(detail::Inspect(item));
        return json;
    }
    static bool FromJson(const Json& json, List& list) {
        if (!json.IsArray()) return false;
        if constexpr (kGrows) list.resize(json.Size());
        if (json.Items().size() != list.size()) return false;
        for (int i = 0; i < json.Size(); ++i) {
            T item{};
            if (!roam::FromJson(json[i], item)) return false;
            list[i] = std::move(item);
        }
        return true;
    }
    static void Remap(List& list, const CloneMap& copies) requires(!std::is_arithmetic_v<T>) {
        for (T& item : list) detail::Remap(item, copies);
    }
};

std::string KeyText(const std::string& key);
std::string KeyText(int key);
bool ParseKey(const std::string& text, std::string& key);
bool ParseKey(const std::string& text, int& key);

}  // namespace detail

template <class T>
struct ValueTraits<std::vector<T>> : detail::ListTraits<std::vector<T>, T> {};
template <class T, size_t N>
struct ValueTraits<std::array<T, N>> : detail::ListTraits<std::array<T, N>, T> {};

template <class Key, class T, class Compare>
struct ValueTraits<std::map<Key, T, Compare>> {
    using Map = std::map<Key, T, Compare>;

    static void Load(Map& map, const Node& node, const LoadContext& context) {
        map.clear();
        for (const Node::Entry& entry : node.Entries()) {
            Key key{};
            if (!detail::ParseKey(entry.key, key)) entry.value.Fail("bad key \"" + entry.key + "\"");
            map[key] = FromNode<T>(entry.value, context);
        }
    }
    static Json ToJson(const Map& map) {
        Json json = Json::Object();
        for (const auto& [key, item] : map) json.Set(detail::KeyText(key), roam::ToJson(item));
        return json;
    }
    static bool FromJson(const Json& json, Map& map) {
        map.clear();
        for (const Json::Member& member : json.Members()) {
            Key key{};
            if (!detail::ParseKey(member.key, key) || !roam::FromJson(member.value, map[key])) return false;
        }
        return json.IsObject();
    }
    static void Remap(Map& map, const CloneMap& copies) {
        for (auto& entry : map) detail::Remap(entry.second, copies);
    }
};

namespace detail {

template <class T>
struct ErasedValue {
    static constexpr int kFloatCount = std::is_same_v<T, float>   ? 1
                                       : std::is_same_v<T, Vec2>  ? 2
                                       : std::is_same_v<T, Vec3>  ? 3
                                       : std::is_same_v<T, Color> ? 4
                                                                  : 0;

    static void Free(void* value) { delete static_cast<T*>(value); }
    static std::shared_ptr<void> Make() { return std::shared_ptr<void>(static_cast<void*>(new T()), &Free); }
    static void Copy(void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); }
    static void Load(void* value, const Node& node, const LoadContext& context) {
        ValueTraits<T>::Load(*static_cast<T*>(value), node, context);
    }
    static void Remap(void* value, const CloneMap& copies) { detail::Remap(*static_cast<T*>(value), copies); }
    static Json ToJson(const void* value) { return roam::ToJson(*static_cast<const T*>(value)); }
    static Json Inspect(const void* value) { return detail::Inspect(*static_cast<const T*>(value)); }
    static bool FromJson(const Json& json, void* value) { return roam::FromJson(json, *static_cast<T*>(value)); }

    static constexpr ValueType kType{kFloatCount, &Make, &Copy, &Load, &Remap, &ToJson, &Inspect, &FromJson};
};

}  // namespace detail

template <class T>
const ValueType* ValueTypeOf() {
    return &detail::ErasedValue<T>::kType;
}

}  // namespace roam
