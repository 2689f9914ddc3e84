#pragma once

#include <optional>
#include <unordered_map>

#include "core/singleton.h"
#include "platform/render/material.h"

namespace roam {

class SkeletonData;

/// Keeps the pages of the characters' art in memory only while a shown character wears them. Each page is drawn from a
/// material of its own, which shows `textureDefault` until the page is loaded. The first character to ask loads it,
/// and a few frames after the last one let go the page leaves memory. Characters ask through their TexLoadClient.
/// It outlives scenes.
class TexLoadManager : public Singleton<TexLoadManager> {
public:
    /// One managed page.
    struct sManagedMaterial {
        static void Describe(Type<sManagedMaterial>& type);

        Material mat;                           ///< As the content writes it; it shows `textureDefault`.
        std::shared_ptr<Material> matInstance;  ///< The copy that pictures are drawn from; its name ends in "_I".
        std::string name;                       ///< The source material's.
        std::string texture_path;               ///< The page resource that is loaded, "dolls/clothes".
        std::string texture_name;  ///< The page that sprite paths name, "dolls/clothes" for "dolls/clothes/tee-body".
        int referenceCount = 0;    ///< Requests not yet released; never below 0.
        Asset<SpritePage> textureToUnload;  ///< With DebugDontUse, the page that was loaded but is not shown.
    };
    /// Which page each sprite of one view comes from.
    struct sManagedAtlas {
        std::vector<std::string> managedParts;  ///< Sprite paths, in the order of the skin files.
        /// For each part, its page's index in `managedMaterials`: -1 for a sprite of no page, -2 for an unmanaged page.
        std::vector<int> partMatLookup;
        std::unordered_map<std::string, int> firstPart;  ///< Where each part is first listed.
    };

    static constexpr int kFront = 0;
    static constexpr int kSide = 1;
    /// Frames between the last call of UnloadUnusedMaterials and the pass that lets go of idle pages.
    static constexpr int kUnloadDelayFrames = 5;

    static void Describe(Type<TexLoadManager>& type);

    Asset<SpritePage> textureDefault;      ///< What a page that is not loaded shows.
    Asset<SpritePage> texturePlaceholder;  ///< What the two test modes show instead of the page.
    bool AlwaysLoad = false;               ///< Loads every page at start, and never lets go of one.
    bool DebugDontUse = false;             ///< Test mode: loads the page, but shows the placeholder.
    bool DebugDontLoad = false;            ///< Test mode: loads nothing, and shows the placeholder.
    bool DebugLoadSync = false;            ///< Loads at once instead of over the next frames.
    bool DebugLimitThreads = false;  ///< Queues first requests, and loads at most DebugMaxConcurrentThread at a time.
    bool DebugReportMaterials = false;  ///< Logs every request, load and unload.
    int DebugMaxConcurrentThread = 99;

    bool bRunning = false;      ///< It is the registered instance.
    int CurrentlyLoaded = 0;    ///< Pages that show more than `textureDefault`; recounted by every unload pass.
    int ConcurrentThreads = 0;  ///< Loads in flight.
    std::vector<sManagedMaterial> managedMaterials;
    /// The skin files whose sprites are managed. A file whose name holds "_Side_" is of the side view.
    std::vector<Asset<SkeletonData>> managedAtlasAsset;
    std::vector<sManagedAtlas> managedAtlasses;  ///< kFront and kSide, once the instances are made.
    std::optional<std::vector<std::shared_ptr<Material>>> loadingQueue;
    bool bMatInstancesCreated = false;
    int iUnloadTimer = 0;  ///< Frames left before the unload pass; 0 is none pending.

    // What clients call. A material that is not a managed instance is ignored.

    /// Takes a reference on the page that `mat` is the instance of; the first one starts its load.
    void RequestTextureLoad(const Material* mat);
    /// Drops a reference, if there is one. It lets go of nothing by itself.
    void RequestTextureUnload(const Material* mat);
    /// The unload pass runs kUnloadDelayFrames from now; a later call puts it off again.
    void UnloadUnusedMaterials() { iUnloadTimer = kUnloadDelayFrames; }

    /// The page index of the first part of that name in a view's table, or one of the negative marks of partMatLookup;
    /// -1 when the view has no such part.
    int GetMaterialIdxByPartName(int iFrontSide, std::string_view sPartName);
    /// The instance of the page of that name, or null. Makes the instances first.
    std::shared_ptr<Material> GetMaterialByTextureName(std::string_view sTextureName);
    /// Of the first page of that name, or -2.
    int GetMaterialIdxByTextureName(std::string_view sTextureName) const;
    /// Of the first page whose instance is `mat`, or -1.
    int GetMaterialInstanceIdx(const Material* mat) const;
    /// Of the first page whose source material is `mat`, or -1.
    int GetMaterialIdx(const Material* mat) const;
    void AddRefCount(int idx, int iValueToAdd);

    /// Loads the page at `sTexName` into `destMaterial` at once. The page's record is found again by its instance,
    /// since a load that waits may outlive the copy `matMan`.
    void LoadTextureSync(std::string sTexName, std::shared_ptr<Material> destMaterial, sManagedMaterial matMan);

    // For putting the content together.

    void ClearMaterialList() { managedMaterials.clear(); }
    void AddMaterial(Material mat, std::string sTexName, std::string path);
    void AddAtlas(Asset<SkeletonData> atlas);

    void Wake() override;
    void Start() override;
    void Update() override;
    void Validate(ContentReport& report) override;

private:
    void CreateMaterialInstances();
    void CollectAtlasData();
    void StartLoad(int idx);
    Routine LoadTexture(std::string sTexName, std::shared_ptr<Material> destMaterial, sManagedMaterial matMan);
    // What both kinds of load do around the loading itself; `page` is null in the mode that loads nothing.
    void BeginLoad(const char* how, const Material& destination);
    void FinishLoad(const char* how, const std::string& path, Material& destination, Asset<SpritePage> page);
    void ShowLoaded(Material& destination, Asset<SpritePage> page);
    void UnloadPass();
    bool IsLoaded(const sManagedMaterial& page) const;
    template <class... Pieces>
    void Report(const Pieces&... pieces) const;
};

}  // namespace roam
