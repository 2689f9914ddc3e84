/*
 * Implements the parts of value conversion that need no template in the header: plain types,
 * enumeration names, map keys and the paths that stand for references. ValueTraits in values.h
 * calls into it, with content going through Load and JSON through ToJson and FromJson. Content
 * errors end in Node::Fail, whereas JSON errors are reported by returning false. EnumNames takes
 * its list from a compiler-made signature and then answers lookups both by value and by name.
 */
#include "platform/scene/values.h"

#include <algorithm>

#include "platform/lists.h"
#include "platform/text.h"

namespace roam {
namespace {

/// So that "top-left" in content finds TopLeft and TOP_LEFT: the letters match, whatever their case, once dashes and
/// underscores are left out. Scenes name their enumerations this way on every build, so nothing is copied.
bool FoldedEqual(std::string_view a, std::string_view b) {
    const auto isGap = [](char c) { return c == '-' || c == '_'; };
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    size_t i = 0;
    size_t j = 0;
    // Gaps are skipped on both sides before the end is tested, so "left-" still equals "Left". In
    // "top-left" against "TopLeft" the dash is passed over and l meets L, while "top" alone fails
    // because the other text has letters left.
    while (true) {
        while (i < a.size() && isGap(a[i])) ++i;
        while (j < b.size() && isGap(b[j])) ++j;
        if (i == a.size() || j == b.size()) return i == a.size() && j == b.size();
        if (lower(a[i++]) != lower(b[j++])) return false;
    }
}

bool ReadFloat(const Json& json, float& value) {
    // Written as a negated <= so that NaN is refused too. 1e39 is a valid double but is turned
    // away here, as it does not fit a float.
    if (!json.IsNumber() || !(std::abs(json.AsDouble()) <= std::numeric_limits<float>::max())) return false;
    value = json.AsFloat();
    return true;
}

// The length must match exactly, so [1, 2, 3] is no Vec2. Reading stops at the first bad number,
// and the floats before it stay written.
bool ReadFloats(const Json& json, std::initializer_list<float*> values) {
    int next = 0;
    return json.IsArray() && json.Size() == Count(values) &&
           std::ranges::all_of(values, [&](float* value) { return ReadFloat(json[next++], *value); });
}

Rect LoadRect(const Node& node) {
    const std::vector<Node>& items = node.Items();
    if (Count(items) != 4) node.Fail("expected [minX, minY, maxX, maxY]");
    return {{items[0].AsFloat(), items[1].AsFloat()}, {items[2].AsFloat(), items[3].AsFloat()}};
}

double LoadDouble(const Node& node) {
    // Parsed from the text, as going through AsFloat would lose digits that a double can hold.
    const std::optional<double> value = ParseDouble(node.AsText());
    if (!value) node.Fail("expected a number");
    return *value;
}

}  // namespace

namespace detail {

// The signature ends in "V = {roam::Side::Left, (roam::Side)1, ...}]"; a value without a name is spelled as a number.
EnumNames::EnumNames(std::string_view signature) {
    // The 5 skips "V = " and the opening brace. Pieces come in order of value, starting at kFirst.
    for (const std::string& spelling : Split(signature.substr(signature.find("V = ") + 5), ',')) {
        const std::string trimmed = Trim(spelling.substr(0, spelling.find_last_not_of("}>]") + 1));
        // Cuts after the last colon or bracket: "roam::Side::Left" gives "Left" and
        // "(roam::Side)1" gives "1". The number becomes an empty name that keeps its slot, so that
        // positions still match values.
        const std::string last = trimmed.substr(trimmed.find_last_of(":)") + 1);
        names.push_back(ParseInt(last) ? "" : last);
    }
}

std::string_view EnumNames::Name(int64_t value) const {
    // With kFirst at -1, value 0 is found at index 1. The view points into names and lives as long
    // as this object.
    return value >= kFirst && value < kFirst + Count(names) ? names[value - kFirst] : std::string_view();
}

int EnumNames::Parse(const Node& node) const {
    if (const auto number = ParseInt(node.AsText()); number && !Name(*number).empty()) return *number;
    // An exact match goes first because folding can make two names alike, such as AB and A_B.
    // Empty text is excluded, or it would match the slot of an unnamed value.
    if (const int exact = IndexOf(names, node.AsText()); exact >= 0 && !node.AsText().empty()) return exact + kFirst;
    for (int i = 0; i < Count(names); ++i) {
        // Unnamed slots are skipped because a text of dashes alone folds to nothing and would
        // equal them.
        if (!names[i].empty() && FoldedEqual(names[i], node.AsText())) return i + kFirst;
    }
    std::vector<std::string> known;
    for (const std::string& name : names) {
        if (!name.empty()) known.push_back(name);
    }
    node.Fail("\"" + node.AsText() + "\" is not one of " + Join(known, ", "));
}

// A component is written as the path of its object, without saying which component it is. A null
// target fails both casts and gives an empty Json.
Json PathOf(const Referable* target) {
    if (const auto* component = dynamic_cast<const Component*>(target)) return component->object->Path();
    if (const auto* object = dynamic_cast<const Object*>(target)) return object->Path();
    return {};
}

std::string KeyText(const std::string& key) { return key; }
std::string KeyText(int key) { return std::to_string(key); }

bool ParseKey(const std::string& text, std::string& key) {
    key = text;
    return true;
}

bool ParseKey(const std::string& text, int& key) {
    // The key becomes 0 when the text is not a whole number, so callers must go by the result and
    // not by the key.
    key = ParseInt(text).value_or(0);
    return ParseInt(text).has_value();
}

}  // namespace detail

// One condition holds for each type instantiated below. A type added there without a line here
// would compile and leave its value unchanged.
template <class T>
void PlainValueTraits<T>::Load(T& value, const Node& node, const LoadContext&) {
    if constexpr (std::same_as<T, bool>) value = node.AsBool();
    if constexpr (std::same_as<T, float>) value = node.AsFloat();
    if constexpr (std::same_as<T, double>) value = LoadDouble(node);
    if constexpr (std::same_as<T, std::string>) value = node.AsText();
    if constexpr (std::same_as<T, Vec2>) value = node.AsVec2();
    if constexpr (std::same_as<T, Vec3>) value = node.AsVec3();
    if constexpr (std::same_as<T, Color>) value = node.AsColor();
    if constexpr (std::same_as<T, Rect>) value = LoadRect(node);
    if constexpr (std::same_as<T, Json>) value = node.AsJson();
}

// The order of the numbers must stay the same as in FromJson, which reads them back by position.
template <class T>
Json PlainValueTraits<T>::ToJson(const T& value) {
    if constexpr (std::same_as<T, Vec2>) {
        return Json::Array({value.x, value.y});
    } else if constexpr (std::same_as<T, Vec3>) {
        return Json::Array({value.x, value.y, value.z});
    } else if constexpr (std::same_as<T, Color>) {
        return Json::Array({value.r, value.g, value.b, value.a});
    } else if constexpr (std::same_as<T, Rect>) {
        return Json::Array({value.min.x, value.min.y, value.max.x, value.max.y});
    } else {
        return value;
    }
}

template <class T>
bool PlainValueTraits<T>::FromJson(const Json& json, T& value) {
    if constexpr (std::same_as<T, bool>) {
        if (json.IsBool()) value = json.AsBool();
        return json.IsBool();
    } else if constexpr (std::same_as<T, float>) {
        return ReadFloat(json, value);
    } else if constexpr (std::same_as<T, double>) {
        const bool usable = json.IsNumber() && std::isfinite(json.AsDouble());
        if (usable) value = json.AsDouble();
        return usable;
    } else if constexpr (std::same_as<T, std::string>) {
        if (json.IsText()) value = json.AsText();
        return json.IsText();
    } else if constexpr (std::same_as<T, Vec2>) {
        return ReadFloats(json, {&value.x, &value.y});
    } else if constexpr (std::same_as<T, Vec3>) {
        return ReadFloats(json, {&value.x, &value.y, &value.z});
    } else if constexpr (std::same_as<T, Color>) {
        return ReadFloats(json, {&value.r, &value.g, &value.b, &value.a});
    } else if constexpr (std::same_as<T, Rect>) {
        return ReadFloats(json, {&value.min.x, &value.min.y, &value.max.x, &value.max.y});
    } else {
        // A Json field takes whatever it is given, null included, so this branch cannot fail.
        value = json;
        return true;
    }
}

// The members are defined in this file, so other files can link only to the types listed here.
// Keep the list in step with PlainValue in values.h.
template struct PlainValueTraits<bool>;
template struct PlainValueTraits<float>;
template struct PlainValueTraits<double>;
template struct PlainValueTraits<std::string>;
template struct PlainValueTraits<Vec2>;
template struct PlainValueTraits<Vec3>;
template struct PlainValueTraits<Color>;
template struct PlainValueTraits<Rect>;
template struct PlainValueTraits<Json>;

}  // namespace roam
