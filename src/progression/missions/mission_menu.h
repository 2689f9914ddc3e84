#pragma once

#include <string>
#include <vector>

#include "core/singleton.h"
#include "platform/math/vector.h"
#include "platform/resources/asset.h"

namespace roam {

class Image;
class Label;
class MissionBar;
class MissionItemUI;
class Sound;
class Sprite;
struct ItemDescriptor;

/// The interface of the garbage truck's round: the mission buttons and bar, the popup that asks before the round is
/// left, and the reward screen at its end.
class MissionMenu : public Singleton<MissionMenu> {
public:
    static void Describe(Type<MissionMenu>& type);

    /// Pictures smaller than this, in pixels, are shown larger than their size, though not at full size.
    static constexpr float kPictureSide = 512;
    static constexpr float kGlowSpeed = 15;  ///< Degrees a second.

    void Update() override;

    void RefreshMissionIcons();
    void ShowExitPopup();
    void HideExitPopup();
    void ExitMissionMode();

    void ShowRewardScreen();
    void LoadItem(const std::string& itemid);
    void OpenGift();
    void TapOnBox();
    void SkipGift();
    void ExitRewardScreen();
    void ReturnFromParentalGate();

    /// The rectangle that a picture of so many pixels is shown in; `current` when it is large enough.
    static Vec2 PictureSize(Vec2 pixels, Vec2 current);

    std::vector<Ref<MissionItemUI>> missions;
    Ref<Object> exitPopup;
    Ref<MissionBar> missionBar;
    Ref<Image> exitPopupIcon;
    std::vector<Asset<Sound>> resultsAudio;  ///< Opened, shown, skipped, truck arrives, round complete.

    Ref<Object> rewardScreen;
    Ref<Object> glowRotate;
    AssetRequest<Sprite> loadOperation;
    AssetRequest<Sprite> loadOperationTopLayer;
    const ItemDescriptor* rewardItem = nullptr;
    Ref<Image> giftBase;
    Ref<Image> giftTop;
    Ref<Object> buttonAdText;
    Ref<Object> buttonOpenText;
    Ref<Object> adIcon;
    bool bBoxOpened = false;

private:
    /// Gives the reward once for each showing of the screen, however the child opens it.
    void Grant(const ItemDescriptor* item);
    void TriggerScreen(std::string_view name);
    void TakeLoads();

    bool granted = false;
};

}  // namespace roam
