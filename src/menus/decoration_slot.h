#pragma once

#include "items/decoration_slot.h"
#include "items/tint.h"
#include "platform/resources/asset.h"

namespace roam {

class DollhouseItem;
class ParticleEmitter;

/// A place that shows the decoration that the player has chosen for it (docs/content/decorations.md). In single play
/// the decoration is only loaded while the camera is near.
class RedDot : public DecorationSlot {
public:
    static void Describe(Type<RedDot>& type);

    /// For every slot of the scene of that kind.
    static void MarkAsNew(const std::string& kind, bool isNew);
    static void UnmarkIfAllSeen(const std::string& kind);

    void LoadItem(std::string itemID, bool bPlayAnim, bool bDeadZoneLoad) override;
    bool IsLoading() const override;
    void OnClick() override;
    void PlayNewParticle();
    void Reveal(const std::string& itemID) override;
    void ShowNewMark(bool isNew) override;

    std::optional<objectData> GetSaveData(int variant) override;
    void SetSaveData(const objectData& data, int variant, bool fromLimbo) override;
    void Reset() override;

    void OnBuilt() override { previousItemId = defaultItemId; }
    void Start() override;
    void Update() override;
    void Validate(ContentReport& report) override;

private:
    std::string TemplatePath(const std::string& category, const std::string& itemID, bool left) const;
    float SquaredCameraDistance() const;
    void FollowRequest();
    void ShowDecoration(const Asset<Template>& source);
    void DropPrevious();
    void Unload();
    void ShareLamps(const Object& decoration, bool added);
    void SettleItems();
    void YieldToPooledItem(DollhouseItem& copy, const std::string& name);
    void SeatPooledItems();
    void Pulse();
    void ApplyColors();
    void ShowBuildMode(bool building);

    std::string suffix;  ///< Of its decorations' template names.
    bool bLeftFacing = false;
    bool hideDefaultItem = false;  ///< Outside build mode.
    bool hideIcon = false;
    float activateDistance = 15;
    float deadZone = 10;     ///< How much further the camera goes before the decoration is unloaded.
    Ref<Object> itemHolder;  ///< The decoration's parent; a negative x scale mirrors it.
    Ref<Object> itempool;    ///< Holds items of the scene that stand on the decoration's surfaces.
    Ref<ParticleEmitter> newParticle;
    Asset<Sprite> RedMark;  ///< The marker with and without something new, where there is no `exclamationMark`.
    Asset<Sprite> BlueMark;

    AssetRequest<Template> loadRequest;
    std::string fallbackPath;  ///< Tried next, should the request find nothing.
    Ref<Object> loadedObject;
    Ref<Object> prevObject;
    bool isLoaded = false;
    bool bPlaySpawnAnim = true;
    bool itempoolItemsSet = false;
    std::vector<std::pair<std::string, bool>> savedFlags;  ///< Of the animator of an unloaded decoration.

    bool pulse = false;  ///< It is being edited.
    float pulseTimer = 0;
    float brightness = 1;
    std::vector<UntintedColor> childCols;
};

}  // namespace roam
