/*
 * Applies rewards, spending and daily limits to the player's record, then passes the result to the
 * hub for analytics and database writes. No timer resets the day: each ration keeps a date stamp
 * beside its counter, and a stamp that differs from today makes the old count void. Experience
 * only accumulates here; levelling is a separate step that compares the total with the hub's
 * thresholds. Heart gifts pass through three states: hearts are collected, traded for an owed
 * gift, then either marked as given or paid back.
 */
#include "backend/backend_user.h"

#include <algorithm>
#include <cmath>

#include "backend/backend_hub.h"
#include "core/backend_log.h"
#include "core/catalogue/catalogue.h"
#include "platform/math/scalar.h"
#include "platform/scene/type.h"

namespace roam {
namespace {

/// A heart gift offers this many items to choose from.
constexpr int kItemsInAGift = 3;

// Precondition: the hub exists, since the instance is dereferenced at once.
BackendHub& Hub() { return *BackendHub::Instance(); }

// Date stamps are compared as text, so they all have to come from this one clock and format.
std::string Today() { return BackendUser::FormatDateTimeTo_yyyyMMdd(gin::GetServerBasedLocalTime()); }

/// Stamps `date` with today, and answers whether that changed it.
bool BeginDay(std::string& date) {
    // Today is read once, so the stored stamp and the comparison agree even if midnight passes
    // between them.
    const std::string today = Today();
    return std::exchange(date, today) != today;
}

// A stale count is ignored, not cleared: with limit 10 and 7 used, today's stamp gives 3 and an
// older one gives 10. The result drops below zero when more than the limit was used.
int Remaining(int limit, int used, const std::string& date) {
    return gin::cheat_bypass_daily_limits || date != Today() ? limit : limit - used;
}

// The first use of a day restarts the count at 1, discarding what an earlier day left. No limit is
// checked here.
void CountOne(int& used, std::string& date) { used = BeginDay(date) ? 1 : used + 1; }

}  // namespace

// The strings are the keys under which the fields are described. The date stamps,
// `daily_hearts_gifted` and `heart_gifts_owed` are not among them, so they are not reached this
// way.
void BackendUser::Describe(Type<BackendUser>& type) {
    type.Field("username", &BackendUser::username);
    type.Field("boy", &BackendUser::boy);
    type.Field("age", &BackendUser::age);
    type.Field("online", &BackendUser::online);
    type.Field("activated", &BackendUser::activated);
    type.Field("registered", &BackendUser::registered);
    type.Field("banned", &BackendUser::banned);
    type.Field("developer", &BackendUser::developer);
    type.Field("tester", &BackendUser::tester);
    type.Field("level", &BackendUser::level);
    type.Field("xp", &BackendUser::xp);
    type.Field("coin", &BackendUser::coin);
    type.Field("hearts", &BackendUser::hearts);
    type.Field("keys", &BackendUser::keys);
    type.Field("scratches", &BackendUser::scratches);
    type.Field("pass_token", &BackendUser::pass_token);
    type.Field("pass_season", &BackendUser::pass_season);
    type.Field("pass_free_save", &BackendUser::pass_free_save);
    type.Field("pass_premium_save", &BackendUser::pass_premium_save);
    type.Field("daily_hearts", &BackendUser::daily_hearts);
    type.Field("daily_gift_received", &BackendUser::daily_gift_received);
    type.Field("tutorial_state", &BackendUser::tutorial_state);
    type.Field("treehouse_tutorial_state", &BackendUser::treehouse_tutorial_state);
}

// Starts from a fresh object, so a field added to the class is reset without a change here; one
// that must survive has to be copied explicitly.
void BackendUser::ResetToDefault() {
    BackendUser fresh;
    fresh.boy = boy;
    fresh.online = online;
    *this = fresh;
}

void BackendUser::AddXP(const std::string& sEarningSource, int xp_earned) {
    BackendLog::Debug("Add ", xp_earned, " XP from ", sEarningSource);
    OnValidateDailyXPResponse(sEarningSource, xp_earned);
}

// The order matters: AddCoin ends with the profile write, so experience added after it would miss
// that write.
void BackendUser::AddEarnings(const std::string& sEarningSource, int xp_earned, int coins_earned) {
    AddXP(sEarningSource, xp_earned);
    AddCoin(sEarningSource, coins_earned);  // One write holds both.
}

// With a limit of 100 and 80 already earned today, an award of 50 is cut to 20. A first award of
// 150 counts whole, and the inner max then turns the remaining -50 into 0 for later ones.
void BackendUser::OnValidateDailyXPResponse(const std::string& sEarningSource, int xp_earned) {
    const bool newDay = BeginDay(last_xp_date);
    // The bypass leaves the award uncut and keeps the counter at zero.
    if (gin::cheat_bypass_daily_limits) {
        daily_xp = 0;
    } else if (newDay) {
        daily_xp = xp_earned;
    } else {
        xp_earned = std::min(xp_earned, std::max(0, Hub().cfg.daily_xp_limit - daily_xp));
        daily_xp += xp_earned;
    }

    // A negative threshold means there is no further level, so `xp` stays as it is although the
    // ration was used.
    if (const int next = Hub().GetXPForNextLevel(level + 1); next >= 0) {
        xp = std::max(0, AddSaturated(xp, xp_earned));
        // When the next level is the last, experience stops exactly at its threshold: 480 plus 50
        // with a threshold of 500 gives 500.
        if (Hub().GetXPForNextLevel(level + 2) < 0) xp = std::min(xp, next);
    }
    // Reports the amount left after the daily cut, and nothing when the cut took it all.
    if (xp_earned > 0) Hub().Analytics_LogXPEarnings(sEarningSource, xp_earned);
}

// False at the last level, where the threshold is negative and any `xp` would otherwise pass.
bool BackendUser::IsLevelUp() const {
    const int next = Hub().GetXPForNextLevel(level + 1);
    return next >= 0 && xp >= next;
}

// `xp` is a running total, so nothing is subtracted. After a large award the condition can still
// hold, and another call takes the next level.
void BackendUser::ProcessLevelUp() {
    if (!IsLevelUp()) return;
    ++level;
    Hub().DatabaseWriteProfile();
}

// With level 4 starting at 300, a record holding 120 is lifted to 300. The correction is not
// written to the database here.
void BackendUser::CheckXP() {
    const int threshold = Hub().GetXPForNextLevel(level);
    if (xp >= threshold) return;
    BackendLog::Debug("Level ", level, ": XP corrected from ", xp, " to ", threshold);
    xp = threshold;
}

void BackendUser::AddCoin(const std::string& sEarningSource, int coin_earned, const std::string& buildingID,
                          bool save) {
    // The balance stops at zero but analytics gets the full amount: spending 50 from 30 leaves 0
    // and reports -50.
    coin = std::max(0, AddSaturated(coin, coin_earned));
    Hub().Analytics_LogCoinEarnings(sEarningSource, coin_earned, buildingID);
    if (save) Hub().DatabaseWriteProfile();
}

void BackendUser::AddKey(const std::string& sEarningSource, const std::string& buildingID, bool unlock, int keyPrice) {
    // An unlock spends, so a price of 3 becomes -3 for both the balance and the report.
    const int amount = unlock ? -keyPrice : keyPrice;
    BackendLog::Debug(unlock ? "Building Unlocked: " + buildingID : "Keys from " + sEarningSource);
    keys = AddSaturated(keys, amount);
    Hub().Analytics_LogKeyEarnings(sEarningSource, buildingID, amount);
    Hub().DatabaseWriteProfile();
}

// At the cap nothing is reported or saved. Just below it the sum is cut, so 2990 plus 50 gives
// 3000, while analytics still receives 50.
void BackendUser::AddPassToken(const std::string& sEarningSource, int token_earned) {
    if (gin::IsPassFinished() || pass_token >= kMaxPassTokens) return;
    pass_token = std::clamp(AddSaturated(pass_token, token_earned), 0, kMaxPassTokens);
    // The listener is told after the balance changes, so it can read the new total. There may be
    // none.
    if (PassTokenListener* const pass = PassTokenListener::Current()) pass->OnPassTokensEarned();
    Hub().Analytics_LogPassTokenEarnings(sEarningSource, token_earned);
    Hub().DatabaseWriteProfile();
}

void BackendUser::AddHeart(const std::string& sEarningSource, int hearts_earned, bool bDailyGift, bool bSaveDelay) {
    BackendLog::Debug("Add ", hearts_earned, " hearts from ", sEarningSource);
    if (!bSaveDelay) Hub().Analytics_LogHeartEarnings(sEarningSource, hearts_earned);
    hearts = std::max(0, AddSaturated(hearts, hearts_earned));
    // Spending, a missing catalogue or too few items left to fill a gift stops only the gift
    // progress; the balance above has already changed.
    if (const auto catalogue = LocalItemData::Instance(); catalogue && hearts_earned > 0 && bDailyGift) {
        if (catalogue->GetRemainingGiftCount() < kItemsInAGift) {
            BackendLog::Debug("Not enough gift item - no more daily gift");
        } else {
            ValidateDailyHearts(hearts_earned);
        }
    }
    Hub().DatabaseWriteHearts(bSaveDelay);
}

void BackendUser::Scratch() {
    BackendLog::Debug("Scratch cards used: ", scratches);
    ++scratches;
}

// Returns the fraction of the gift in progress: a quotient of 1.4 gives 0.4, and a whole number
// gives 0. An empty date stays empty, because stamping it would change what IsNeverReceivedHeart
// answers.
float BackendUser::GetNextGiftFillAmount() {
    if (!IsNeverReceivedHeart()) BeginDay(last_heart_date);
    const float gifts = static_cast<float>(daily_hearts - daily_hearts_gifted) / GetHeartCountForGift();
    return gifts <= 0 ? 0 : gifts - std::floor(gifts);
}

// Trades for one gift a call: 12 collected hearts become 7, with 5 more counted as gifted and one
// more gift owed. All three change before the write.
bool BackendUser::ProcessHeartGift() {
    if (daily_hearts < GetHeartCountForGift()) return false;
    daily_hearts -= GetHeartCountForGift();
    daily_hearts_gifted += GetHeartCountForGift();
    ++heart_gifts_owed;
    Hub().DatabaseWriteHearts(false);
    return true;
}

void BackendUser::HeartGiftGiven() { heart_gifts_owed = std::max(0, heart_gifts_owed - 1); }

// Reverses the trade for every owed gift: two owed return 10 hearts. Clearing the debt keeps a
// second call from paying again. No write is made here.
bool BackendUser::ReturnUngivenHeartGifts() {
    if (heart_gifts_owed <= 0) return false;
    BackendLog::Info(heart_gifts_owed, " heart gift(s) were not given; their hearts are back.");
    daily_hearts += heart_gifts_owed * GetHeartCountForGift();
    daily_hearts_gifted = std::max(0, daily_hearts_gifted - heart_gifts_owed * GetHeartCountForGift());
    heart_gifts_owed = 0;
    return true;
}

// This is an action, not a plain query: the first call of a day stamps the date, counts the gift
// and saves, and later calls that day return false.
bool BackendUser::IsDailyGiftReceived() {
    if (!BeginDay(last_gift_date)) return false;
    ++daily_gift_received;
    Hub().DatabaseWriteDailyGift();
    return true;
}

// Asking uses up the day's reminder, so call it only when ready to show one.
bool BackendUser::IsNeedRegistrationRemainder() {
    if (!BeginDay(last_registration_remainder)) return false;
    Hub().DatabaseWriteRegistrationRemainder();
    return true;
}

// Zero at the last level, where experience no longer counts. The max covers a first award that
// went over the limit.
int BackendUser::GetDailyXPRemain() const {
    if (Hub().GetXPForNextLevel(level + 1) < 0) return 0;
    return std::max(0, Remaining(Hub().cfg.daily_xp_limit, daily_xp, last_xp_date));
}

int BackendUser::GetDailyItemDropRemain() const {
    return Remaining(Hub().cfg.daily_item_limit, daily_items, last_item_date);
}

int BackendUser::GetDailyMissionRemain() const {
    return Remaining(Hub().cfg.daily_mission_limit, daily_missions, last_mission_date);
}

// Call once per item actually dropped; GetDailyItemDropRemain reads the same pair of fields.
void BackendUser::ProcessDailyItemDrop() { CountOne(daily_items, last_item_date); }

void BackendUser::ProcessDailyMission() { CountOne(daily_missions, last_mission_date); }

// A part added to the class needs its own line here to be described.
void BackendCharacter::Describe(Type<BackendCharacter>& type) {
    type.Field("name", &BackendCharacter::name);
    type.Field("body", &BackendCharacter::body);
    type.Field("face", &BackendCharacter::face);
    type.Field("hair", &BackendCharacter::hair);
    type.Field("clothing", &BackendCharacter::clothing);
    type.Field("hat", &BackendCharacter::hat);
    type.Field("shoes", &BackendCharacter::shoes);
    type.Field("accessory", &BackendCharacter::accessory);
    type.Field("necklace", &BackendCharacter::necklace);
}

}  // namespace roam
