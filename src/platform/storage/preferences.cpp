/*
 * Answers settings from one JSON object in memory and saves that object as a whole. The setters
 * share one function that compares before it stores and raises a flag, and a flush writes only
 * while that flag is up. Loading replaces the object and lowers the flag, so changes not yet
 * flushed are dropped by it.
 */
#include "platform/storage/preferences.h"

#include "platform/log.h"
#include "platform/storage/records.h"

namespace roam {
namespace {

constexpr std::string_view kFileName = "preferences.json";

Json values;
bool changed = false;

// Settings changed by an action that could not be saved whole go back with its files.
const Files::Beside kept([] {
    // The flag goes back together with the values, since it tells whether they still have to be
    // written.
    return Files::Beside::Restore([was = values, wasChanged = changed] {
        values = was;
        changed = wasChanged;
    });
});

void Store(std::string_view key, Json value) {
    // The kind is compared too, because numbers are equal across kinds: over a stored Int 1, a
    // Real 1.0 would pass for no change, and `GetFloat` would go on giving its fallback.
    if (values[key].GetKind() == value.GetKind() && values[key] == value) return;
    values.Set(key, std::move(value));
    changed = true;
}

}  // namespace

int Preferences::GetInt(std::string_view key, int fallback) {
    const Json& value = values[key];
    return value.IsInt() ? value.AsInt(fallback) : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) {
    const Json& value = values[key];
    return value.GetKind() == Json::Kind::Real ? value.AsFloat(fallback) : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    const Json& value = values[key];
    return value.IsText() ? value.AsText() : std::string(fallback);
}

void Preferences::SetInt(std::string_view key, int value) { Store(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Store(key, value); }
void Preferences::SetString(std::string_view key, std::string_view value) { Store(key, value); }

bool Preferences::Has(std::string_view key) { return values.Has(key); }

void Preferences::Delete(std::string_view key) {
    // Asked before the removal, while the key can still be found. Deleting an absent key leaves an
    // earlier unsaved change pending.
    changed = changed || values.Has(key);
    values.Remove(key);
}

WriteResult Preferences::Flush() {
    if (!changed) return {};
    WriteResult result = Records::Write(kFileName, values);
    if (!result) Log::Warn("Could not save the preferences: ", result.error);
    changed = !result;
    return result;
}

void Preferences::Load() {
    values = Json::Object();
    changed = false;
    // Valid JSON that is no object, such as `[1]`, reads as `Ok` and is caught only here. After
    // any other status the empty object from above stays.
    if (Records::Read(kFileName, values) == ReadStatus::Ok && !values.IsObject()) {
        Files::SetAside(kFileName);
        values = Json::Object();
    }
}

}  // namespace roam
