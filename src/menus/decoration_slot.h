#pragma once

#include "items/save_record.h"
#include "items/tint.h"
#include "platform/resources/asset.h"

namespace roam {

class DollhouseItem;
class ParticleEmitter;

/// A place that shows the decoration that the player has chosen for it (docs/content/decorations.md). In single play
/// the decoration is only loaded while the camera is near.
class RedDot : public Component, public ISaveable {
public:
    static void Describe(Type<RedDot>& type);

    /// For every slot of the scene of that kind.
    static void MarkAsNew(const std::string& kind, bool isNew);
    static void UnmarkIfAllSeen(const std::string& kind);

    std::string strType;  ///< Its kind: decorations with this skin name fit.
    std::string defaultItemId;
    std::string currentItemId;   ///< Shown or about to be; empty until the scene's save has been read.
    std::string previousItemId;  ///< The last choice that was kept.
    float centerOffsetY = 0;     ///< Added by a close camera that centres on it.
    Ref<Object> icon;            ///< The marker of build mode.
    Ref<Object> exclamationMark;

    /// What it shows stays until the new one is ready. An id that is not on offer gives the default.
    void LoadItem(std::string itemID, bool bPlayAnim, bool bDeadZoneLoad);
    bool IsLoading() const;
    void SetPreviousId() { previousItemId = currentItemId; }
    void OnClick();
    void PlayNewParticle();
    /// Shows a decoration that the player has just been given, with a sparkle and the picker's unlock sound.
    void Reveal(const std::string& itemID);
    void ShowNewMark(bool isNew);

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
