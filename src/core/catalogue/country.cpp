// Finds the player's country.

#include "core/catalogue/catalogue.h"
#include "core/game_state.h"
#include "core/player_data.h"
#include "platform/backend/http.h"
#include "platform/device/device.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/storage/preferences.h"

namespace roam {
namespace {

constexpr float kLookupTimeout = 1;  // Seconds.
// Fields count from 0, so the code is the third one in the comma-separated answer.
constexpr int kCodeField = 2;
constexpr std::string_view kCodeKey = "countrycode";

// The code stored by an earlier successful look-up goes before the device's region. The region is
// returned without being stored, so the next failure asks the device again.
std::string FallbackCode() {
    const std::string stored = Preferences::GetString(kCodeKey);
    if (!stored.empty()) {
        Log::Debug("IP failed, load stored Country Code: ", stored);
        return stored;
    }
    Log::Debug("IP failed, no stored data, get local Country Code: ", Device::Region());
    return Device::Region();
}

void ReportLogin(const std::string& code) {
    PlayerRecord* const record = PlayerRecord::Current();
    if (!record) return;
    if (code == "IQ") {
        record->LogEvent("iraq_user_login", {});
    } else {
        record->LogEvent("normal_user_login", {{"country_code", code}});
    }
}

}  // namespace

// For example "success,x, ca" gives "CA", while "fail,x,CA" and "success,x,CAN" give nothing.
std::optional<std::string> LocalItemData::ParseCountryAnswer(std::string_view answer) {
    const auto fields = Split(answer, ',');
    // The index test comes first: an answer with a third field also has a first, so fields[0] can
    // then be read.
    if (!HasIndex(fields, kCodeField) || ToLower(fields[0]) != "success") return std::nullopt;
    const std::string code = ToUpper(Trim(fields[kCodeField]));
    const auto isLetter = [](char letter) { return letter >= 'A' && letter <= 'Z'; };
    return code.size() == 2 && isLetter(code[0]) && isLetter(code[1]) ? std::optional(code) : std::nullopt;
}

// Runs across frames until the request is done. Both outcomes set countryCode before it is
// published and logged, so those two steps need not know which one happened.
Routine LocalItemData::GetLocation() {
    const Request request = Http::Get(Http::CountryLookupAddress() + "/csv/", kLookupTimeout);
    while (!request.IsDone()) co_await NextFrame();

    const Reply& reply = request.Result();
    if (!reply) Log::Debug("Country look-up: ", reply.error);
    // A failed reply is not parsed and takes the same way out as an answer without a usable code.
    if (const auto code = reply ? ParseCountryAnswer(reply.text) : std::nullopt) {
        Log::Info("IP Country Code: ", *code);
        Preferences::SetString(kCodeKey, *code);
        countryCode = *code;
    } else {
        countryCode = FallbackCode();
    }
    gin::countryCode = countryCode;
    ReportLogin(countryCode);
}

}  // namespace roam
