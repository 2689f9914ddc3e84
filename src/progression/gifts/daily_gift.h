#pragma once

#include "core/singleton.h"
#include "platform/resources/asset.h"

namespace roam {

class Image;
struct DollTierDescriptor;

/// One day of the calendar. Its animator has the bools "opened", "current" and "locked".
class dailygiftslot : public Component {
public:
    static void Describe(Type<dailygiftslot>& type);

    Ref<Image> reward;
    Asset<Sound> sfxOpenGift;
    bool isLoaded = false;

    void SetItem(const DollTierDescriptor& doll);
    void OnOpenGift();

    void Update() override;

private:
    AssetRequest<Sprite> loadOperation;
};

/// The calendar that shows the day's new doll. The record has granted the doll already.
class dailygift : public Singleton<dailygift> {
public:
    static void Describe(Type<dailygift>& type);

    std::vector<Ref<dailygiftslot>> slots;
    int day = 0;  ///< The index of today's slot.
    bool bActive = false;

    void Activate();
    void Exit();
    /// The end of the closing animation.
    void DailyDone();

private:
    void GetDay();
    void SetOpenedGifts();
    void OpenGift();

    const DollTierDescriptor* doll = nullptr;
};

}  // namespace roam
