#pragma once

#include "core/singleton.h"

namespace roam {

/// The one place that talks to the ad networks. It outlives scenes.
class AdSystem : public Singleton<AdSystem> {
public:
    enum class UnlockType { INVENTORY_ITEM, DOLL, CUSTOMIZATION, MISSION, REWARD_BOX, MAIL, ADDHEART, BUILDING };

    UnlockType unlockType = UnlockType::INVENTORY_ITEM;

    void ShowBanner();
    void HideBanner();
    void UserOptToWatchAd(const std::string& source);
};

}  // namespace roam
