/*
 * Holds one JSON value as a kind plus the fields that kind uses. The As... readers convert where
 * they can and otherwise answer the caller's fallback, so reading does not change the value.
 * Lookups by key or index answer a shared default value when nothing is found, which lets them be
 * chained. Edit and Push change the value's kind when they must.
 */
#include "platform/storage/json.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/lists.h"
#include "platform/text.h"

namespace roam {
namespace {

const Json kNull;

}  // namespace

Json::Json() = default;
Json::Json(std::string value) : kind(Kind::Text), text(std::move(value)) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json::~Json() = default;

// By value, so that a value can be replaced by one of its own members.
Json& Json::operator=(Json other) noexcept {
    // `other` is already a full copy here, so `value = value["child"]` works although the swaps
    // discard the members that held the child.
    kind = other.kind;
    integer = other.integer;
    real = other.real;
    text.swap(other.text);
    items.swap(other.items);
    members.swap(other.members);
    return *this;
}

void Json::SetReal(double value) {
    kind = Kind::Real;
    real = value;
}

Json Json::Array(std::vector<Json> items) {
    Json array;
    array.kind = Kind::Array;
    array.items = std::move(items);
    return array;
}

Json Json::Object() { return Object({}); }

Json Json::Object(std::initializer_list<Member> members) {
    Json object;
    object.kind = Kind::Object;
    object.members = members;
    return object;
}

// Text other than true or false, in any letter case, is read as a number: "0" is false, "2" is
// true, and "maybe" gives the fallback.
bool Json::AsBool(bool fallback) const {
    if (IsText() && ToLower(text) == "true") return true;
    if (IsText() && ToLower(text) == "false") return false;
    return AsDouble(fallback) != 0;
}

int Json::AsInt(int fallback) const {
    const int64_t value = AsInt64(fallback);
    // 4294967296 does not survive the round trip through a 32-bit int, so it gives the fallback
    // rather than a wrapped number.
    return value == static_cast<int>(value) ? static_cast<int>(value) : fallback;
}

int64_t Json::AsInt64(int64_t fallback) const {
    if (IsInt() || IsBool()) return integer;
    // Tried before the double, which cannot hold every integer above 2^53 exactly.
    if (const auto whole = ParseInt64(text)) return *whole;
    const double value = AsDouble(NAN);
    // NAN fails this comparison and so ends in the fallback. The bound stays below 2^63, past
    // which the cast is undefined. 2.9 becomes 2.
    return std::abs(value) < 9e18 ? static_cast<int64_t>(value) : fallback;
}

float Json::AsFloat(float fallback) const {
    const double value = AsDouble(fallback);
    return std::abs(value) <= std::numeric_limits<float>::max() ? static_cast<float>(value) : fallback;
}

double Json::AsDouble(double fallback) const {
    if (IsInt() || IsBool()) return static_cast<double>(integer);
    return kind == Kind::Real ? real : ParseDouble(text).value_or(fallback);
}

std::string Json::AsText(std::string_view fallback) const {
    switch (kind) {
        case Kind::Bool: return Concat(integer != 0);
        case Kind::Int: return Concat(integer);
        // A number that began as a float reads as it was written: "0.1", not "0.10000000149011612".
        case Kind::Real: return AsFloat() == real ? NumberText(AsFloat()) : NumberText(real);
        case Kind::Text: return text;
        default: return std::string(fallback);
    }
}

int Json::Size() const { return Count(items) + Count(members); }

const Json* Json::Find(std::string_view key) const {
    const auto found = std::ranges::find(members, key, &Member::key);
    return found == members.end() ? nullptr : &found->value;
}

bool Json::Has(std::string_view key) const { return Find(key) != nullptr; }

const Json& Json::operator[](std::string_view key) const {
    const Json* found = Find(key);
    return found ? *found : kNull;
}

const Json& Json::operator[](int index) const { return HasIndex(items, index) ? items[index] : kNull; }

// Anything but an object is dropped and replaced by an empty one. A missing key is appended, so
// keys stay in the order they were added.
Json& Json::Edit(std::string_view key) {
    if (!IsObject()) *this = Object();
    const auto found = std::ranges::find(members, key, &Member::key);
    return found != members.end() ? found->value : members.emplace_back(Member{std::string(key), {}}).value;
}

void Json::Remove(std::string_view key) {
    const auto found = std::ranges::find(members, key, &Member::key);
    if (found != members.end()) members.erase(found);
}

// Taking the value by copy lets an item of this same array be pushed.
void Json::Push(Json value) {
    if (!IsArray()) *this = Array();
    items.push_back(std::move(value));
}

bool Json::operator==(const Json& other) const {
    // Int 1 equals Real 1.0; other differing kinds are unequal.
    if (kind != other.kind) return IsNumber() && other.IsNumber() && AsDouble() == other.AsDouble();
    const auto otherHas = [&](const Member& member) {
        const Json* theirs = other.Find(member.key);
        return theirs && *theirs == member.value;
    };
    // Items must match in order, members in any order.
    return integer == other.integer && real == other.real && text == other.text && items == other.items &&
           members.size() == other.members.size() && std::ranges::all_of(members, otherHas);
}

}  // namespace roam
