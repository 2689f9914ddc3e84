#pragma once

#include <map>

#include "items/streamed_content.h"
#include "items/tint.h"
#include "platform/resources/asset.h"

namespace roam {

class ActionIcon;

/// The anchor of a building of the town. In single play it loads the building while the camera is near and throws it
/// away when the camera is far; in a shared room everything stays loaded. It also knows whether the building is sold.
class DynamicContent : public StreamedContent {
public:
    static void Describe(Type<DynamicContent>& type);

    std::string resourceName;        ///< The building's template.
    Ref<ActionIcon> lockedbuilding;  ///< That door; it registers itself.

    bool IsLoading() const override { return loadRequest && !loadRequest.IsDone(); }
    void Reload() override { isLoaded = false; }
    void ForceLoad() override;
    std::optional<Vec2> BuildingMiddle() const override;
    /// Plays the building's "unlock" a second from now, with the camera on it; or only shows its outcome.
    void ComingSoonAnim(bool bInstant);
    void GetStartingColors();
    void UpdateTinting();

    void Start() override;
    void Update() override;
    void Validate(ContentReport& report) override;

private:
    float SquaredCameraDistance() const;
    void FollowUnlock();
    void Unload();
    void DropBuilding();
    void Build(const Asset<Template>& building);
    void RemoveDoubledItems();
    void ShowPrice();

    float activateDistance = 10;
    float deadZone = 5;  ///< How much further the camera goes before the building is unloaded.
    bool notLockable = false;

    bool isLoaded = false;
    AssetRequest<Template> loadRequest;
    Ref<Object> loadedObject;
    std::vector<UntintedColor> childCols;
    /// The parameters of each animator of the unloaded building.
    std::map<std::string, std::map<std::string, int>> savedSwitches;

    bool comingSoonAnim = false;
    bool comingSoonInstant = false;
    float animTimer = 0;
};

}  // namespace roam
