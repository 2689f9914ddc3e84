/*
 * Parses one expectation from a script's words and tests it against a live object's field. The
 * constructor only stores text; each Mismatch call looks the object up afresh, so the same
 * expectation can be asked again as the scene changes. The field's value is read as Json, narrowed
 * by the remaining path steps, then compared with the wanted text.
 */
#include "expectation.h"

#include <algorithm>
#include <span>

#include "platform/scene/type_info.h"
#include "platform/text.h"
#include "script.h"
#include "targets.h"

namespace roam::play {
namespace {

constexpr double kTolerance = 1e-3;

bool IsClose(const Json& a, const Json& b) {
    if (a.IsNumber() && b.IsNumber()) return std::abs(a.AsDouble() - b.AsDouble()) <= kTolerance;
    if (a.IsArray() && b.IsArray()) return std::ranges::equal(a.Items(), b.Items(), IsClose);
    return a == b;
}

// Text is compared letter by letter, so the text "12" differs from 12.0 while the number 12 equals
// it. For other values, a wanted text that is no Json equals nothing, which makes != hold.
bool Equals(const Json& actual, const std::string& wanted) {
    if (actual.IsText()) return actual.AsText() == wanted;
    const auto parsed = Json::Parse(wanted);
    return parsed && IsClose(actual, *parsed);
}

bool Holds(const Json& actual, const std::string& comparison, const std::string& wanted) {
    if (comparison == "==") return Equals(actual, wanted);
    if (comparison == "!=") return !Equals(actual, wanted);
    if (comparison == "contains") {
        return Contains(actual.AsText(), wanted) ||
               std::ranges::any_of(actual.Items(), [&](const Json& item) { return Equals(item, wanted); });
    }
    const auto limit = ParseDouble(wanted);
    if (!limit) throw Failure(Concat("expected a number after ", comparison));
    const auto number = ParseDouble(actual.AsText());
    if (!number) return false;
    // Only <= and >= get the tolerance: 5.0005 <= 5 holds, 5.0005 < 5 does not.
    if (comparison.ends_with('=') && Equals(*number, wanted)) return true;
    return comparison.starts_with('<') ? *number < *limit : *number > *limit;
}

/// Follows member names, list positions and a list's "count".
Json Descend(Json value, std::span<const std::string> steps) {
    for (const std::string& step : steps) {
        if (!value.IsArray()) {
            value = value[step];
        } else {
            value = step == "count" ? Json(value.Size()) : value[ParseInt(step).value_or(-1)];
        }
    }
    return value;
}

}  // namespace

// The words are taken in the order the members are declared, so objectName must stay declared
// before fieldPath.
Expectation::Expectation(Words& words) : objectName(words.Take("an object")), fieldPath(words.Take("Component.field")) {
    for (const char* sign : {"==", "!=", "<", "<=", ">", ">=", "contains"}) {
        if (!words.TakeIf(sign)) continue;
        comparison = sign;
        break;
    }
    wanted = words.TakeRest("a value");
}

std::string Expectation::Mismatch() const {
    const std::vector<std::string> steps = Split(fieldPath, '.');
    const TypeInfo* type = TypeInfo::Named(steps[0]);
    // A field that is found implies at least two steps, which subspan(2) below relies on.
    const FieldInfo* field = type && steps.size() > 1 ? type->FindField(steps[1]) : nullptr;
    if (!field) throw Failure("there is no field " + fieldPath);

    const Ref<Object> object = FindObject(objectName);
    // A missing object or component is reported, not thrown, since it may yet appear.
    if (!object) return Concat("there is no object \"", objectName, "\"");
    const Referable* owner = object.Get();
    if (steps[0] != "Object") owner = object->FindComponent(steps[0]).Get();
    if (!owner) return Concat(object->Path(), " has no ", steps[0]);

    const Json actual = Descend(field->Inspect(owner), std::span(steps).subspan(2));
    return Holds(actual, comparison, wanted) ? "" : Concat(fieldPath, " of ", object->Path(), " is ", actual.Dump());
}

}  // namespace roam::play
