#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/registered.h"

namespace roam {

template <class T>
class Type;

/// Hears of the pass tokens that the player earns: the friendship pass (`FriendshipPassManager`,
/// progression/friendship_pass.h) is the one, and registers as it wakes.
class PassTokenListener : public Registered<PassTokenListener> {
public:
    virtual void OnPassTokensEarned() = 0;

protected:
    ~PassTokenListener() = default;
};

/// The player's record: level, currencies, tutorial progress and the counters that ration each day's rewards. Every
/// reward arrives through its Add operations. The hub owns the live one, and saves it.
class BackendUser {
public:
    static constexpr int kMaxPassTokens = 3000;

    std::string username = "Guest";
    bool boy = false;
    int age = 0;
    std::string parent_email;
    std::string activation_token;
    int64_t online = 0;  ///< Of another player: 0 unknown, 1 now, else when last seen, in Unix milliseconds.
    bool activated = false;
    bool registered = false;
    bool banned = false;
    bool developer = false;
    bool tester = false;

    int level = 1;
    int xp = 0;  ///< Since the first level.
    int coin = 0;
    int coins_obsolete = 0;  ///< An older balance that the file still carries.
    int hearts = 50;
    int keys = 0;
    int scratches = 0;
    int pass_season = 1;
    int pass_token = 0;
    int pass_premium_save = 1;  ///< The next level of each track whose reward can be claimed.
    int pass_free_save = 1;
    int seed = 0;

    // A date is the "yyyyMMdd" of a local day, or "" for never. These three rations are not saved.
    std::string last_xp_date;
    int daily_xp = 0;
    std::string last_item_date;
    int daily_items = 0;
    std::string last_mission_date;
    int daily_missions = 0;

    std::string last_heart_date;
    int daily_hearts = 0;  ///< Collected towards the next heart gift.
    int daily_hearts_gifted = 0;
    /// Heart gifts paid for and not yet given: a kill while the gift screen shows leaves them to be paid back.
    int heart_gifts_owed = 0;
    std::string last_gift_date;
    int daily_gift_received = 0;
    std::string last_registration_remainder;
    int tutorial_state = static_cast<int>(TutorialState::INIT);
    int treehouse_tutorial_state = static_cast<int>(TreehouseTutorialState::WELCOME);

    static void Describe(Type<BackendUser>& type);
    /// Everything but `boy` and `online`.
    void ResetToDefault();
    bool IsDeveloper() const { return developer; }
    static std::string FormatDateTimeTo_yyyyMMdd(DateTime input) { return input.Format("yyyyMMdd"); }

    // Experience. An award neither levels up nor saves.

    void AddXP(const std::string& sEarningSource, int xp_earned);
    /// Experience and coins of one award, saved together.
    void AddEarnings(const std::string& sEarningSource, int xp_earned, int coins_earned);
    /// The first award of a day counts whole; later ones stop at the daily limit.
    void OnValidateDailyXPResponse(const std::string& sEarningSource, int xp_earned);
    bool IsLevelUp() const;
    /// One level a call.
    void ProcessLevelUp();
    /// Raises `xp` to what the present level takes.
    void CheckXP();

    // Currencies. A negative amount spends.

    /// `save` false leaves the write to the next save of the profile, made by the caller in the same step.
    void AddCoin(const std::string& sEarningSource, int coin_earned, const std::string& buildingID = "",
                 bool save = true);
    void AddKey(const std::string& sEarningSource, const std::string& buildingID, bool unlock, int keyPrice);
    void AddPassToken(const std::string& sEarningSource, int token_earned);
    /// With `bDailyGift` the hearts also count towards the next heart gift.
    void AddHeart(const std::string& sEarningSource, int hearts_earned, bool bDailyGift, bool bSaveDelay);
    void Scratch();

    // Gifts.

    int GetHeartCountForGift() const { return 5; }
    void ValidateDailyHearts(int hearts_earned) { daily_hearts += hearts_earned; }
    bool IsNeverReceivedHeart() const { return last_heart_date.empty(); }
    float GetNextGiftFillAmount();
    /// Trades collected hearts for a gift, if there are enough. The gift is owed until `HeartGiftGiven`.
    bool ProcessHeartGift();
    /// Before the save that charges for the gift's collection.
    void HeartGiftGiven();
    /// Pays back the hearts of gifts that a run ended before giving; true if there were any.
    bool ReturnUngivenHeartGifts();
    /// Grants the gift of a new day, and answers whether it did.
    bool IsDailyGiftReceived();
    /// True once a day.
    bool IsNeedRegistrationRemainder();

    // What is left of today's rations.

    int GetDailyXPRemain() const;
    int GetDailyItemDropRemain() const;
    int GetDailyMissionRemain() const;
    void ProcessDailyItemDrop();
    void ProcessDailyMission();

    void cheatGetGift() { daily_hearts += GetHeartCountForGift(); }
    void cheatGetDailyGift() { last_gift_date.clear(); }
    void cheatRegistrationRemainder() { last_registration_remainder.clear(); }
};

/// A user's name, and the skin of each part of their look.
class BackendCharacter {
public:
    std::string name;
    std::string body;
    std::string face;
    std::string hair;
    std::string clothing;
    std::string hat;
    std::string shoes;
    std::string accessory;
    std::string necklace;

    static void Describe(Type<BackendCharacter>& type);
    void ResetToDefault() { *this = {}; }
};

struct friend_item {
    std::string userID;
    std::string status;  ///< "requesting", "pending", "accepted", "declined", "active" or "popup".
    std::string username;
};

struct BackendFriends {
    std::vector<friend_item> friend_list;

    void ResetToDefault() { friend_list.clear(); }
};

}  // namespace roam
