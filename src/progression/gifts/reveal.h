#pragma once

#include "core/singleton.h"
#include "platform/resources/asset.h"

namespace roam {

class Image;
class Label;

/// The full-screen overlay that presents new dolls and buildings, one page after another.
class reveal : public Singleton<reveal> {
public:
    enum class revealPageType { DOLL, CLOTHES, BUILDING };

    struct pageInfo {
        revealPageType pageType = revealPageType::DOLL;
        std::string itemID;  ///< A doll or a location.
    };

    static void Describe(Type<reveal>& type);
    static bool IsRevealActive();

    Ref<Image> refRay;
    Ref<Object> rotateCenter;
    Ref<Object> glow;
    Ref<Object> raycastBlocker;
    Ref<Object> dollObject;
    Ref<Image> locationObject;
    std::vector<Asset<Sprite>> buildings;
    std::vector<Ref<Object>> doors;  ///< By the same index as `buildings`.
    Ref<Label> rewardText;
    Asset<Sound> sound;

    /// Showing, or about to.
    bool IsActive() const;
    /// Queues nothing for a doll that does not belong to this scene's list.
    void AddSpecialDollPage(const std::string& dollId);
    void AddLocationPage(const std::string& location_id);

    /// The player's tap.
    void NextPage();
    /// The ends of a page's and of the overlay's closing animations.
    void CheckNext();
    void FinalizeEnd();

    void Start() override;
    void Update() override;

private:
    void QueueFirstVisit();
    bool IsWayClear() const;
    void Show();
    void SpreadRays();
    bool ShowDoll(const std::string& dollId);
    void ShowLocation(const std::string& locationId);
    void EndPages();
    void ShowBackdrop(bool shown);

    std::vector<Ref<Image>> rays;
    std::vector<pageInfo> pages;
    int currentPage = 0;
    float currentPageTimer = 0;
    bool noControl = false;  ///< Leaves the controls locked when the overlay closes.
};

}  // namespace roam
