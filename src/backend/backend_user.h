#pragma once

#include <string>

namespace roam {

/// The player's record.
class BackendUser {
public:
    int level = 1;
    int seed = 0;
    int daily_hearts = 0;
    int daily_hearts_gifted = 0;
    std::string last_heart_date;
    int daily_gift_received = 0;
    int tutorial_state = 0;
    int treehouse_tutorial_state = 0;

    int GetDailyItemDropRemain();
    void ProcessDailyItemDrop();
    int GetHeartCountForGift() const;
    void AddHeart(const std::string& sEarningSource, int hearts_earned, bool bDailyGift, bool bSaveDelay);
    bool ProcessHeartGift();
    /// Grants the gift of a new day, and answers whether it did.
    bool IsDailyGiftReceived();
};

/// A user's name and look.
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
};

}  // namespace roam
