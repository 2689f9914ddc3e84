// Gathering, writing, reading and resetting a scene's saved state.

#include <map>
#include <type_traits>
#include <utility>

#include "core/catalogue/catalogue.h"
#include "core/hud_state.h"
#include "items/decoration_slot.h"
#include "items/hooks.h"
#include "items/item/dollhouse_item.h"
#include "items/item_files.h"
#include "items/item_pool.h"
#include "items/pressable.h"
#include "items/room_manager.h"
#include "items/streamed_content.h"
#include "items/unique_id.h"
#include "platform/log.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/scenes.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"
#include "platform/storage/records.h"

namespace roam {
namespace {

constexpr const char* kDollFile = "progress_doll.dat";
constexpr const char* kTransferFile = "progress_transfer.dat";

std::string SceneFileName() { return "progress_" + Scenes::ActiveName() + ".dat"; }

/// What the last scene save could not write, on a full disk: the scene that follows starts from it, as from the files,
/// and its own save writes it with its own. A game that ends before that starts again from the files, which are whole.
struct Unsaved {
    std::map<std::string, saveData> scenes;  ///< By the names of their files.
    std::optional<saveData> dolls;
    std::optional<saveTransferData> transfers;
};
std::optional<Unsaved> unsaved;

template <class Record>
void WriteFile(const std::string& name, const Record& record) {
    Log::Debug("Saving ", Files::Path(name));
    if (const WriteResult result = Records::Write(name, record); !result) {
        Log::Warn("Could not write file to disk ", result.error);
    }
    Preferences::Flush();
}

/// Reads each record of a list alone, so that one bad value costs only its own record.
void ReadEach(const std::string& file, const Json& list, std::vector<objectData>& into) {
    const std::vector<Json>& entries = list.Items();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        objectData record;
        if (FromJson(entries[i], record)) {
            into.push_back(std::move(record));
        } else {
            Log::Warn(file, ": its record ", i + 1, " is left out, since it does not read: ", entries[i].Dump());
        }
    }
}

void ReadEach(const std::string& file, const Json& list, std::map<std::string, transferData>& into) {
    for (const Json::Member& member : list.Members()) {
        transferData entry;
        if (FromJson(member.value, entry)) {
            into[member.key] = std::move(entry);
        } else {
            Log::Warn(file, ": where ", member.key, " is, is left out, since it does not read: ", member.value.Dump());
        }
    }
}

/// What reads of a file whose whole does not, as in the yard. Nothing when it holds no list of records, or when not
/// one of them reads.
template <class Record>
std::optional<Record> ReadInPart(const std::string& name, const Json& file) {
    Record record;
    if constexpr (std::is_same_v<Record, saveData>) {
        if (!file["objectList"].IsArray()) return std::nullopt;
        record.sceneName = file["sceneName"].AsText();
        ReadEach(name, file["objectList"], record.objectList);
        if (record.objectList.empty()) return std::nullopt;
    } else {
        if (!file["transferList"].IsObject()) return std::nullopt;
        ReadEach(name, file["transferList"], record.transferList);
        if (record.transferList.empty()) return std::nullopt;
    }
    return record;
}

/// Nothing for a file that is missing, empty or damaged. One that reads in part is kept as it was beside what was
/// understood of it.
template <class Record>
std::optional<Record> ReadFile(const std::string& name, const std::string& whenMissing) {
    Json file;
    const ReadStatus status = Records::Read(name, file);
    if (status == ReadStatus::Ok) {
        Record record;
        if (FromJson(file, record)) {
            Log::Debug("Loading ", Files::Path(name));
            return record;
        }
        if (std::optional<Record> understood = ReadInPart<Record>(name, file)) {
            Records::KeepUnderstood(name, *understood);
            return understood;
        }
        Files::SetAside(name);
    } else if (status == ReadStatus::Empty) {
        Log::Debug("No transfer data found: ", name, " is empty!");
    } else if (status == ReadStatus::Missing) {
        Log::Debug(whenMissing);
    }
    return std::nullopt;
}

template <class Saveables>
void Gather(saveData& into, const Saveables& saveables, int variant) {
    for (const auto& saveable : saveables) {
        if (!saveable) continue;
        if (auto record = saveable->GetSaveData(variant)) into.objectList.push_back(std::move(*record));
    }
}

void ApplyTo(Object& target, const objectData& record, int variant) {
    if (record.objectType == UniqueID::kItemType) {
        const Ref<DollhouseItem> item = target.Find<DollhouseItem>();
        if (!item) return;
        const Ref<UniqueID> id = target.Find<UniqueID>();
        id->UniqueOriginInPrefab = id->UniqueOrigin;
        item->SetSaveData(record, variant, false);
        if (record.isInItemPool && ItemPool::Instance()) {
            target.SetParent(ItemPool::Instance()->object);
            item->originalScale = target.LocalScale();
        }
    } else if (record.objectType == UniqueID::kHotspotType) {
        if (const auto hotspot = target.Find<Pressable>()) hotspot->SetSaveData(record, variant, false);
    } else if (record.objectType == UniqueID::kSlotType) {
        if (const auto slot = target.Find<DecorationSlot>()) slot->SetSaveData(record, variant, false);
    } else {
        ApplySavedFields(target, record);
    }
}

// An item of this scene that is gone was eaten or thrown away for good, unless a machine made it while playing.
void MakeAgain(const objectData& record, int variant) {
    const bool isItem = record.objectType == UniqueID::kItemType;
    const bool isVisitor = isItem && !IsAtHome(record.objectOrigin);
    const bool isMadeHere = isItem && record.isSpawnedByUser;
    if (!record.isInItemPool && !isVisitor && !isMadeHere) return;
    Log::Debug("Object not found. UniqueID: ", record.objectName, ". Spawning...");
    Log::Debug(record.isInItemPool ? "...to itempool..." : "...from other scene... (" + record.objectOrigin + ")");

    const auto item = DollhouseItem::Recreate(record.objectResourceName, record.objectName, record.objectOrigin);
    if (!item) {
        Log::Debug("Resource not found. ResourceID: ", record.objectResourceName, ".");
        return;
    }
    if (record.isInItemPool && ItemPool::Instance()) item->object->SetParent(ItemPool::Instance()->object);
    // It was not there when the scene began, so a reset takes it away again.
    if (record.isSpawnedByUser) item->isSpawnedByUser = item->isClone = true;
    item->SetSaveData(record, variant, false);
}

}  // namespace

void NetworkRoomManager::SaveScene() {
    if (!isDollhouse || (!bSinglePlayer && !Rooms::IsMaster())) return;
    // A doll carried from one scene to another is saved in several files, kept whole together.
    const Files::Together save;
    if (LocalItemData::Instance()) LocalItemData::Instance()->SaveUsageStatistics();
    saveCurrentState = GetSave();
    if (!bSinglePlayer) return;
    EnumerateAllItemsFromOtherScenes(dollhouseItems);
    dollCurrentState = GetDollSave();
    if (unsaved) {
        for (const auto& [file, scene] : unsaved->scenes) {
            if (file != SceneFileName()) WriteFile(file, scene);
        }
    }
    SaveToFile();
    if (save.Kept()) return unsaved.reset();
    if (!unsaved) unsaved.emplace();
    if (saveCurrentState) unsaved->scenes[SceneFileName()] = *saveCurrentState;
    unsaved->dolls = dollCurrentState;
    unsaved->transfers = transferCurrentState;
}

std::vector<Ref<Pressable>> NetworkRoomManager::Hotspots() const {
    return actionIcons.empty() ? Scenes::FindAll<Pressable>() : actionIcons;
}

saveData NetworkRoomManager::GetSave() {
    saveData save{Scenes::ActiveName(), {}};
    if (bSinglePlayer) {
        dollhouseItems = Scenes::FindAll<DollhouseItem>();
        Gather(save, dollhouseItems, kSceneRecord);
    }
    Gather(save, Hotspots(), kSceneRecord);
    Gather(save, reddots, kSceneRecord);
    GatherSavedFields(save);
    return save;
}

saveData NetworkRoomManager::GetDollSave() {
    std::vector<Ref<DollhouseItem>> dolls = dollhouseItems;
    std::erase_if(dolls, [](Ref<DollhouseItem> item) { return !item || !item->isDoll; });
    saveData save{Scenes::ActiveName(), {}};
    Gather(save, dolls, kDollRecord);
    return save;
}

void NetworkRoomManager::SaveToFile() {
    if (saveCurrentState) WriteFile(SceneFileName(), *saveCurrentState);
    if (dollCurrentState) WriteFile(kDollFile, *dollCurrentState);
    SaveTransferOnlyToFile();
}

void NetworkRoomManager::SaveTransferOnlyToFile() { WriteFile(kTransferFile, transferCurrentState); }

void NetworkRoomManager::LoadFromFile() {
    UniqueID::Clear();
    // Before any file of an item is written in this run, so that only those of the last run can be forgotten.
    static bool filesChecked = false;
    if (!std::exchange(filesChecked, true)) item_files::ForgetUnsaved();
    std::optional<saveData> scene;
    if (unsaved && unsaved->scenes.contains(SceneFileName())) scene = unsaved->scenes.at(SceneFileName());
    if (!scene) scene = ReadFile<saveData>(SceneFileName(), "No save found for scene " + Scenes::ActiveName());
    std::optional<saveData> dolls = unsaved && unsaved->dolls ? unsaved->dolls : std::nullopt;
    if (!dolls) dolls = ReadFile<saveData>(kDollFile, "No save found for dolls.");
    std::optional<saveTransferData> transfers = unsaved && unsaved->transfers ? unsaved->transfers : std::nullopt;
    if (!transfers) transfers = ReadFile<saveTransferData>(kTransferFile, "No transfer data found.");

    if (transfers) transferCurrentState = std::move(*transfers);
    if (scene) {
        saveCurrentState = scene;
        SetSave(*scene, kSceneRecord);
    }
    if (dolls) {
        dollCurrentState = dolls;
        SetSave(*dolls, kDollRecord);
    }
    for (const Ref<DecorationSlot> slot : reddots) {
        if (slot && slot->currentItemId.empty()) slot->currentItemId = slot->defaultItemId;
    }
    ClearAllItemsTransferredFromHere(Scenes::FindAll<DollhouseItem>());
    SaveTransferOnlyToFile();
    if (isOutside && HudState::Current()) HudState::Current()->ForceItemDropToGround();
}

void NetworkRoomManager::SetSave(const saveData& data, int variant) {
    for (const objectData& record : data.objectList) {
        if (const Ref<Object> target = UniqueID::Get(record.objectName)) {
            ApplyTo(*target, record, variant);
        } else {
            MakeAgain(record, variant);
        }
    }
}

void NetworkRoomManager::ResetScene() {
    saveCurrentState.reset();
    if (unsaved) unsaved->scenes.erase(SceneFileName());
    Files::Delete(SceneFileName());
    ResetObjects();
    if (bSinglePlayer && isDollhouse) GatherAfterReset();
    SaveToFile();
    Assets::ReleaseUnused();
}

// A kill before the next save must find neither the old state nor the player's decorations gone.
void NetworkRoomManager::GatherAfterReset() {
    saveCurrentState = saveData{Scenes::ActiveName(), {}};
    Gather(*saveCurrentState, reddots, kSceneRecord);
    dollhouseItems = Scenes::FindAll<DollhouseItem>();
    dollCurrentState = GetDollSave();
}

void NetworkRoomManager::ResetSceneForGuest() {
    ResetObjects();
    SaveToFile();
    Assets::ReleaseUnused();
}

void NetworkRoomManager::ResetObjects() {
    for (const auto item : Scenes::FindAll<DollhouseItem>()) item->Reset();
    for (const auto machine : Scenes::FindAll<SceneResetListener>()) {
        machine.As<Component>()->RunGuarded("OnSceneReset", [&] { machine->OnSceneReset(); });
    }
    for (const auto hotspot : Hotspots()) {
        if (hotspot) hotspot->Reset();
    }
    ResetAllTransferredItems();
    for (const Ref<DecorationSlot> slot : reddots) {
        if (slot) slot->LoadItem(slot->currentItemId, false, false);
    }
    for (const Ref<StreamedContent> content : dynamicContents) {
        if (content) content->Reload();
    }
}

}  // namespace roam
