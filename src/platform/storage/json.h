#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace roam {

/// A JSON value. Members keep their order. Reading never fails: what is missing is null, and the `As...` calls convert
/// between numbers and text or give their fallback.
class Json {
public:
    enum class Kind { Null, Bool, Int, Real, Text, Array, Object };
    struct Member;

    Json();
    Json(std::nullptr_t) : Json() {}
    Json(const char* value) : Json(std::string(value)) {}
    Json(std::string_view value) : Json(std::string(value)) {}
    Json(std::string value);
    template <class Number>
    requires std::is_arithmetic_v<Number> Json(Number value) : Json() {
        if constexpr (std::is_floating_point_v<Number>) {
            SetReal(value);
        } else {
            kind = std::is_same_v<Number, bool> ? Kind::Bool : Kind::Int;
            integer = static_cast<int64_t>(value);
        }
    }
    Json(const Json&);
    Json(Json&&) noexcept;
    Json& operator=(Json other) noexcept;
    ~Json();

    static Json Array(std::vector<Json> items = {});
    /// `Json::Object({{"coin", 3}, {"name", "Mia"}})`
    static Json Object();
    static Json Object(std::initializer_list<Member> members);

    /// Nothing for malformed or absurdly deep text.
    static std::optional<Json> Parse(std::string_view text);
    /// On one line, unless an indent is given.
    std::string Dump(int indent = -1) const;

    static std::optional<Json> FromMessagePack(std::string_view bytes);
    std::string ToMessagePack() const;

    Kind GetKind() const { return kind; }
    bool IsNull() const { return kind == Kind::Null; }
    bool IsBool() const { return kind == Kind::Bool; }
    bool IsInt() const { return kind == Kind::Int; }
    bool IsNumber() const { return kind == Kind::Int || kind == Kind::Real; }
    bool IsText() const { return kind == Kind::Text; }
    bool IsArray() const { return kind == Kind::Array; }
    bool IsObject() const { return kind == Kind::Object; }

    bool AsBool(bool fallback = false) const;
    int AsInt(int fallback = 0) const;
    int64_t AsInt64(int64_t fallback = 0) const;
    float AsFloat(float fallback = 0) const;
    double AsDouble(double fallback = 0) const;
    /// Any scalar as text; the fallback for null, arrays and objects.
    std::string AsText(std::string_view fallback = "") const;

    /// The number of items or members.
    int Size() const;
    /// Empty unless this is an array.
    const std::vector<Json>& Items() const { return items; }
    /// Empty unless this is an object.
    const std::vector<Member>& Members() const { return members; }
    bool Has(std::string_view key) const;
    const Json& operator[](std::string_view key) const;
    const Json& operator[](int index) const;

    /// The member of that name, added as null if need be. Anything but an object becomes one first.
    Json& Edit(std::string_view key);
    void Set(std::string_view key, Json value) { Edit(key) = std::move(value); }
    void Remove(std::string_view key);
    /// Appends an item. Anything but an array becomes one first.
    void Push(Json value);

    /// Numbers compare by value, and objects whatever their members' order.
    bool operator==(const Json& other) const;

private:
    friend class JsonBuilder;

    void SetReal(double value);
    const Json* Find(std::string_view key) const;

    Kind kind = Kind::Null;
    int64_t integer = 0;
    double real = 0;
    std::string text;
    std::vector<Json> items;
    std::vector<Member> members;
};

struct Json::Member {
    std::string key;
    Json value;
};

}  // namespace roam
