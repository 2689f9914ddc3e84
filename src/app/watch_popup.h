#pragma once

#include "platform/scene/component.h"

namespace roam {

class Image;

/// The base of a popup with a watch button, which is greyed while the device is online and no video is ready.
class WatchOffer : public Component {
public:
    static void Describe(Type<WatchOffer>& type);

    void Update() override;

protected:
    Ref<Object> grayed;
    bool bCanShowAd = false;
};

/// Offers an unlock in return for a video. Its watch calls also work while it is not shown.
class popup_watch : public WatchOffer {
public:
    static void Describe(Type<popup_watch>& type);

    /// The two bodies, of which the HUD shows one.
    Ref<Object> videoPopup;
    Ref<Object> noVideoPopup;
    std::string itemID;
    std::string sSource;  ///< Where it was offered.

    void SetItem(const std::string& item, const std::string& source);
    void Refresh();
    void Watch();
    void WatchMissionAd(const std::string& source) { WatchFor(source); }
    void WatchBuildingAd(const std::string& source) { WatchFor(source); }
    void WatchHeartsAd(const std::string& source) { WatchFor(source); }
    void Close();

    void OnEnable() override;

private:
    void WatchFor(const std::string& source);
    void MoveOverWardrobe();

    std::vector<Ref<Object>> titles;  ///< One for each `AdSystem::UnlockType`.
    Ref<Image> character;             ///< Shows what the scene's preview camera sees.
    Ref<Image> icon;
};

/// Offers the rest of the day's hearts in return for a video.
class popup_watch_hearts : public WatchOffer {
public:
    static void Describe(Type<popup_watch_hearts>& type);

    void HeartsAdButton();
    void Close();

    void Update() override;

private:
    void GiveHearts();
};

}  // namespace roam
