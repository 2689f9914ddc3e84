/*
 * Loads and frees texture pages by counting who needs them. CreateMaterialInstances gives every
 * page its own material and maps sprite names to page indices; lookups trigger it too, so it may
 * run before Start. RequestTextureLoad starts a load, directly or through a queue, when a count
 * leaves 0, and FinishLoad puts the result on the material. Releasing only lowers the count;
 * Update later runs UnloadPass, which frees pages with count 0. A material showing textureDefault
 * means "not loaded" throughout, here and in TexLoadClient.
 */
#include "avatar/tex_load_manager.h"

#include <unordered_set>

#include "platform/lists.h"
#include "platform/log.h"
#include "platform/resources/content_check.h"
#include "platform/scene/type.h"
#include "platform/skeleton/skeleton.h"
#include "platform/text.h"

namespace roam {
namespace {

constexpr std::string_view kInstanceSuffix = "_I";
constexpr std::string_view kSideMark = "_Side_";
constexpr int kNoPage = -1;
// Kept apart from kNoPage because TexLoadClient tries a second lookup, by texture name, for -1
// only.
constexpr int kUnmanagedPage = -2;

/// How the skeletons find the manager's materials.
std::shared_ptr<const Material> BindPage(std::string_view page) {
    const Ref<TexLoadManager> manager = TexLoadManager::Instance();
    return manager ? manager->GetMaterialByTextureName(page) : nullptr;
}

}  // namespace

ROAM_COMPONENT(TexLoadManager);

void TexLoadManager::sManagedMaterial::Describe(Type<sManagedMaterial>& type) {
    type.Field("mat", &sManagedMaterial::mat);
    type.Field("name", &sManagedMaterial::name);
    type.Field("texture_path", &sManagedMaterial::texture_path);
    type.Field("texture_name", &sManagedMaterial::texture_name);
    type.Field("referenceCount", &sManagedMaterial::referenceCount).InspectOnly();
}

void TexLoadManager::Describe(Type<TexLoadManager>& type) {
    constexpr int kBeforeTheCharacters = -500;
    type.Order(kBeforeTheCharacters);
    type.Field("textureDefault", &TexLoadManager::textureDefault).Required();
    type.Field("texturePlaceholder", &TexLoadManager::texturePlaceholder).Required();
    type.Field("AlwaysLoad", &TexLoadManager::AlwaysLoad);
    type.Field("DebugDontUse", &TexLoadManager::DebugDontUse);
    type.Field("DebugDontLoad", &TexLoadManager::DebugDontLoad);
    type.Field("DebugLoadSync", &TexLoadManager::DebugLoadSync);
    type.Field("DebugLimitThreads", &TexLoadManager::DebugLimitThreads);
    type.Field("DebugReportMaterials", &TexLoadManager::DebugReportMaterials);
    type.Field("DebugMaxConcurrentThread", &TexLoadManager::DebugMaxConcurrentThread);
    type.Field("managedMaterials", &TexLoadManager::managedMaterials);
    type.Field("managedAtlasAsset", &TexLoadManager::managedAtlasAsset);
    type.Field("CurrentlyLoaded", &TexLoadManager::CurrentlyLoaded).InspectOnly();
    type.Field("ConcurrentThreads", &TexLoadManager::ConcurrentThreads).InspectOnly();
    type.Field("iUnloadTimer", &TexLoadManager::iUnloadTimer).InspectOnly();
}

template <class... Pieces>
void TexLoadManager::Report(const Pieces&... pieces) const {
    // The arguments are evaluated even when reporting is off, so callers pass plain values instead
    // of building a text first.
    if (DebugReportMaterials) Log::Debug(pieces...);
}

void TexLoadManager::Wake() {
    Singleton::Wake();
    // A duplicate keeps bRunning false, so it never builds tables or takes over the skeletons'
    // page lookup.
    if (IsDuplicate()) return;
    object->KeepAcrossScenes();
    bRunning = true;
    Skeleton::BindPages(&BindPage);
}

void TexLoadManager::Start() { CreateMaterialInstances(); }

void TexLoadManager::Validate(ContentReport& report) {
    for (const sManagedMaterial& page : managedMaterials) {
        if (!Load<SpritePage>(page.texture_path)) report.Problem("no art has the page \"" + page.texture_path + "\"");
    }
}

// Building the tables

void TexLoadManager::CreateMaterialInstances() {
    // With an empty page list the flag below stays false, so a later call can still build the
    // tables once pages have been added.
    if (managedMaterials.empty() || !bRunning || bMatInstancesCreated) return;
    Log::Debug("TexLoadManager: CreateMaterialInstances()");
    // Set ahead of the work, so a lookup that comes in during the build returns from here at once
    // instead of building again.
    bMatInstancesCreated = true;
    CollectAtlasData();
    for (sManagedMaterial& page : managedMaterials) {
        if (page.name.empty()) page.name = page.mat.name;
        // Must precede the copy below: the instance of a source without a texture then starts on
        // textureDefault, the mark for "not loaded".
        if (!page.mat.MainTexture()) page.mat.SetMainTexture(textureDefault);
        page.matInstance = std::make_shared<Material>(page.mat);
        page.matInstance->name = Concat(page.mat.name, kInstanceSuffix);
        // The request finds its page by instance, so matInstance has to be set by now. The
        // reference it takes is never dropped here.
        if (AlwaysLoad) RequestTextureLoad(page.matInstance.get());
    }
}

void TexLoadManager::CollectAtlasData() {
    // Two entries, indexed by kFront (0) and kSide (1).
    managedAtlasses.assign(2, {});
    for (const Asset<SkeletonData>& atlas : managedAtlasAsset) {
        if (!atlas) continue;
        sManagedAtlas& view = managedAtlasses[Contains(atlas.Path(), kSideMark) ? kSide : kFront];
        for (const Skin& skin : atlas->skins) {
            for (const Skin::Entry& entry : skin.Entries()) {
                for (const Attachment::Picture& picture : entry.attachment->pictures) {
                    // The value is the index the sprite gets in the two lists below: 0 for the
                    // first, 1 for the next new one. A sprite seen before keeps its first index
                    // and adds nothing, so the lists and the map stay in step.
                    if (!view.firstPart.emplace(picture.sprite, Count(view.managedParts)).second) continue;
                    const std::string_view page = PageOf(picture.sprite);
                    view.managedParts.push_back(picture.sprite);
                    // Holds positions in managedMaterials, so that list must not be reordered or
                    // cleared once the tables exist. A sprite whose page sits at position 3 gets
                    // 3.
                    view.partMatLookup.push_back(page.empty() ? kNoPage : GetMaterialIdxByTextureName(page));
                }
            }
        }
    }
}

// Pages have to be added before CreateMaterialInstances does its work. It runs once, so a later
// page would get no matInstance and no request could find it.
void TexLoadManager::AddMaterial(Material mat, std::string sTexName, std::string path) {
    sManagedMaterial& page = managedMaterials.emplace_back();
    // Copied before mat is moved from on the next line.
    page.name = mat.name;
    page.mat = std::move(mat);
    page.texture_name = std::move(sTexName);
    page.texture_path = std::move(path);
}

// A file added twice is kept once. Like pages, files count only if they are added before the
// tables are built.
void TexLoadManager::AddAtlas(Asset<SkeletonData> atlas) {
    if (!Includes(managedAtlasAsset, atlas)) managedAtlasAsset.push_back(std::move(atlas));
}

// Looking up

int TexLoadManager::GetMaterialIdxByPartName(int iFrontSide, std::string_view sPartName) {
    CreateMaterialInstances();
    // Also covers tables that are not built yet: the list is then empty and every view answers -1.
    if (!HasIndex(managedAtlasses, iFrontSide)) return kNoPage;
    const sManagedAtlas& view = managedAtlasses[iFrontSide];
    const auto found = view.firstPart.find(std::string(sPartName));
    return found != view.firstPart.end() ? view.partMatLookup[found->second] : kNoPage;
}

std::shared_ptr<Material> TexLoadManager::GetMaterialByTextureName(std::string_view sTextureName) {
    CreateMaterialInstances();
    const int idx = GetMaterialIdxByTextureName(sTextureName);
    return idx >= 0 ? managedMaterials[idx].matInstance : nullptr;
}

int TexLoadManager::GetMaterialIdxByTextureName(std::string_view sTextureName) const {
    for (int i = 0; i < Count(managedMaterials); ++i) {
        if (managedMaterials[i].texture_name == sTextureName) return i;
    }
    return kUnmanagedPage;
}

int TexLoadManager::GetMaterialInstanceIdx(const Material* mat) const {
    // Without the null test, a null argument would match the first page whose instance has not
    // been made.
    for (int i = 0; mat && i < Count(managedMaterials); ++i) {
        if (managedMaterials[i].matInstance.get() == mat) return i;
    }
    return -1;
}

int TexLoadManager::GetMaterialIdx(const Material* mat) const {
    for (int i = 0; mat && i < Count(managedMaterials); ++i) {
        // Compares addresses, so only a pointer to the material inside the table matches, not an
        // equal copy. Such a pointer goes stale when the list grows.
        if (&managedMaterials[i].mat == mat) return i;
    }
    return -1;
}

// Counting

void TexLoadManager::AddRefCount(int idx, int iValueToAdd) {
    if (!HasIndex(managedMaterials, idx)) return;
    int& count = managedMaterials[idx].referenceCount;
    // A count that would drop below 0 is held at 0: 0 with -1 added gives 0 and a report.
    // Otherwise the next request would find -1 instead of 0 and start no load.
    count += iValueToAdd;
    if (count >= 0) return;
    count = 0;
    Report("TexLoad: WARNING: Texture Manager reference counter is less than 0");
}

void TexLoadManager::RequestTextureLoad(const Material* mat) {
    const int idx = GetMaterialInstanceIdx(mat);
    if (idx < 0) return;
    // Tested before the count is raised. With two characters on one page, the first request goes
    // from 0 to 1 and loads, the second from 1 to 2 and only counts.
    if (managedMaterials[idx].referenceCount == 0) {
        // Also when the page still shows its texture because no unload pass has run since its count fell to 0.
        Report("TexLoad: Texture load request for: ", mat->name);
        if (DebugLimitThreads) {
            if (!loadingQueue) loadingQueue.emplace();
            // A page can be requested, released and requested again while it still waits in the
            // queue; it must be listed only once.
            if (!std::ranges::any_of(*loadingQueue, [&](const auto& queued) { return queued.get() == mat; })) {
                loadingQueue->push_back(managedMaterials[idx].matInstance);
            }
        } else {
            StartLoad(idx);
        }
    }
    AddRefCount(idx, 1);
}

void TexLoadManager::RequestTextureUnload(const Material* mat) {
    const int idx = GetMaterialInstanceIdx(mat);
    // The guard makes a surplus release do nothing, so the clamp in AddRefCount is not reached
    // from here.
    if (idx >= 0 && managedMaterials[idx].referenceCount >= 1) AddRefCount(idx, -1);
}

// Loading

void TexLoadManager::StartLoad(int idx) {
    const sManagedMaterial& page = managedMaterials[idx];
    if (DebugLoadSync) {
        LoadTextureSync(page.texture_path, page.matInstance, page);
    } else {
        StartRoutine(LoadTexture(page.texture_path, page.matInstance, page));
    }
}

// Parameters are taken by value because the routine lives on across frames; a reference into
// managedMaterials could dangle after a co_await. The shared pointer also keeps the material alive
// until the load ends.
Routine TexLoadManager::LoadTexture(std::string sTexName, std::shared_ptr<Material> destMaterial,
                                    sManagedMaterial /*matMan*/) {
    BeginLoad("async", *destMaterial);
    Asset<SpritePage> page;
    if (!DebugDontLoad) {
        const AssetRequest<SpritePage> request = LoadAsync<SpritePage>(sTexName);
        while (!request.IsDone()) co_await NextFrame();
        page = request.Result();
    }
    // Every path through a load must end here: BeginLoad raised ConcurrentThreads, and a load that
    // skipped this would occupy a slot of the queue for good.
    FinishLoad("ASYNC", sTexName, *destMaterial, std::move(page));
}

void TexLoadManager::LoadTextureSync(std::string sTexName, std::shared_ptr<Material> destMaterial,
                                     sManagedMaterial /*matMan*/) {
    BeginLoad("sync", *destMaterial);
    Asset<SpritePage> page;
    if (!DebugDontLoad) {
        page = Load<SpritePage>(sTexName);
        if (page) page->Prepare();
    }
    FinishLoad("SYNC", sTexName, *destMaterial, std::move(page));
}

void TexLoadManager::BeginLoad(const char* how, const Material& destination) {
    ++ConcurrentThreads;
    Report("TexLoad: Load material ", how, ": ", destination.name, " currently loaded: ", CurrentlyLoaded,
           " concurrent threads: ", ConcurrentThreads);
}

void TexLoadManager::FinishLoad(const char* how, const std::string& path, Material& destination,
                                Asset<SpritePage> page) {
    if (DebugDontLoad) {
        // The placeholder differs from textureDefault, so waiting clients treat the page as loaded
        // and go on.
        destination.SetMainTexture(texturePlaceholder);
    } else {
        ShowLoaded(destination, std::move(page));
    }
    // Counts finished loads, so a page loaded again while it still shows its texture counts twice
    // until UnloadPass recounts.
    ++CurrentlyLoaded;
    Report(how, ": Load finished: ", path, " into ", destination.name, " currently loaded: ", CurrentlyLoaded);
    --ConcurrentThreads;
}

void TexLoadManager::ShowLoaded(Material& destination, Asset<SpritePage> page) {
    if (!DebugDontUse) return destination.SetMainTexture(std::move(page));
    destination.SetMainTexture(texturePlaceholder);
    if (const int idx = GetMaterialInstanceIdx(&destination); idx >= 0) {
        // The material does not refer to the real page in this mode, so the page is kept here for
        // UnloadPass to release.
        managedMaterials[idx].textureToUnload = std::move(page);
    }
}

// Letting go

void TexLoadManager::Update() {
    if (!bMatInstancesCreated) return;
    // With a limit of 2 and two loads in flight, the rest wait until FinishLoad lowers the number.
    // Synchronous loads finish inside StartLoad, so a positive limit lets them all go in one
    // frame.
    while (loadingQueue && !loadingQueue->empty() && ConcurrentThreads < DebugMaxConcurrentThread) {
        // A copy of the pointer, since the next line removes the entry that it came from.
        const std::shared_ptr<Material> next = loadingQueue->front();
        loadingQueue->erase(loadingQueue->begin());
        const int idx = GetMaterialInstanceIdx(next.get());
        if (idx < 0) continue;
        Report("TexLoad: Texture load from queue: ", next->name);
        StartLoad(idx);
    }
    if (AlwaysLoad) return;
    // Counts 5, 4, 3, 2, 1, 0 and runs the pass once, on reaching 0. At rest it stays 0, and a new
    // release sets it back to 5, so a burst of releases ends in a single pass.
    if (iUnloadTimer > 0 && --iUnloadTimer == 0) UnloadPass();
}

bool TexLoadManager::IsLoaded(const sManagedMaterial& page) const {
    return page.matInstance && page.matInstance->MainTexture() != textureDefault;
}

void TexLoadManager::UnloadPass() {
    CurrentlyLoaded = 0;
    for (sManagedMaterial& page : managedMaterials) {
        if (page.referenceCount != 0 || !IsLoaded(page)) continue;
        Material& shown = *page.matInstance;
        Report("TexLoad: UnLoad material start: ", shown.name);
        if (DebugDontUse) {
            // What the material shows is the placeholder, which other pages share and which must
            // stay loaded; only the hidden page is released.
            shown.SetMainTexture(textureDefault);
            page.textureToUnload.Release();
        } else if (DebugDontLoad) {
            shown.SetMainTexture(textureDefault);
        } else {
            // The handle is taken before the material lets go of it, and the material is switched
            // to the default before the release, so it never points to a freed page.
            Asset<SpritePage> texture = shown.MainTexture();
            shown.SetMainTexture(textureDefault);
            texture.Release();
        }
        Report("TexLoad: UnLoad material done: ", shown.name);
    }
    CurrentlyLoaded =
        static_cast<int>(std::ranges::count_if(managedMaterials, [&](const auto& page) { return IsLoaded(page); }));
}

}  // namespace roam
