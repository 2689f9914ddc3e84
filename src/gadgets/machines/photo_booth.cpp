#include "gadgets/machines/photo_booth.h"

#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

#include "core/audio/audio_system.h"
#include "core/scene_state.h"
#include "items/depth_sorter.h"
#include "items/dispenser.h"
#include "items/item/dollhouse_item.h"
#include "items/item/item_state.h"
#include "items/item_files.h"
#include "items/surface.h"
#include "items/unique_id.h"
#include "platform/animation/animator.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/render/art/painter.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/rooms/network_view.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/scenes.h"
#include "platform/scene/template.h"
#include "platform/scene/type.h"
#include "platform/storage/files.h"
#include "platform/text.h"
#include "player/hotspot.h"

namespace roam {
namespace {

constexpr const char* kPictureFile = "png";
constexpr int kLargestPicture = 4096;  ///< Of a side, as of any texture.
constexpr float kInTray = 0.5f;        ///< World units of elevation by which a copy lies above its machine's foot.

/// The pictures of photos by the unique names of their items, so that a photo carried to another scene, and made
/// again there, shows its own. Each is also kept in a file beside the saves, from which it is shown after a restart.
std::unordered_map<std::string, Asset<Texture>>& Album() {
    static std::unordered_map<std::string, Asset<Texture>> album;
    return album;
}

void WritePicture(const std::string& itemName, const Bitmap& pixels) {
    const std::string file = item_files::NameFor(itemName, kPictureFile);
    if (file.empty()) return;
    if (const WriteResult result = Files::Write(file, EncodePng(pixels)); !result) {
        Log::Warn("Could not keep the photo ", itemName, ": ", result.error);
    }
}

Asset<Texture> ReadPicture(const std::string& itemName) {
    const std::string file = item_files::NameFor(itemName, kPictureFile);
    std::string bytes;
    if (file.empty() || !Files::Exists(file) || Files::Read(file, bytes) != ReadStatus::Ok) return nullptr;
    std::optional<Bitmap> pixels = DecodePng(bytes);
    if (!pixels || pixels->width > kLargestPicture || pixels->height > kLargestPicture) {
        Log::Warn("The picture of the photo ", itemName, " cannot be read");
        return nullptr;
    }
    const auto picture = std::make_shared<Texture>(pixels->width, pixels->height);
    picture->Pixels() = std::move(*pixels);
    picture->PixelsChanged();
    return Asset<Texture>(picture);
}

bool IsShared() { return !SceneState::IsSinglePlay(); }

void Drop(DollhouseItem& item) {
    item.DropToGround(true, false, false, false);
    item.OnPlaced(false);
}

}  // namespace

ROAM_COMPONENT(CustomTextureSprite);

void CustomTextureSprite::Describe(Type<CustomTextureSprite>& type) {
    type.Field("texture", &CustomTextureSprite::texture);
    type.Method("Refresh", &CustomTextureSprite::Refresh);
}

void CustomTextureSprite::Refresh() {
    if (const Ref<SpriteRenderer> renderer = object->Find<SpriteRenderer>()) renderer->texture = texture;
}

void CustomTextureSprite::KeepFor(const std::string& itemName) {
    if (!itemName.empty() && texture) Album()[itemName] = texture;
}

void CustomTextureSprite::Wake() {
    const Ref<Object> item = texture ? nullptr : item_state::ItemOf(*object);
    if (const std::string name = UniqueID::NameOf(item); !name.empty()) {
        const auto kept = Album().find(name);
        if (kept != Album().end()) {
            texture = kept->second;
        } else if ((texture = ReadPicture(name))) {
            Album()[name] = texture;
        }
    }
    Refresh();
}

/// A picture on its way from the camera to the files of the photos that show it.
struct DevelopingPicture {
    std::optional<Bitmap> pixels;
    std::vector<std::string> prints;  ///< The unique names of those photos.

    void Developed(Bitmap&& drawn) {
        pixels = std::move(drawn);
        for (const std::string& name : prints) WritePicture(name, *pixels);
    }

    void Print(const std::string& itemName) {
        if (itemName.empty()) return;
        prints.push_back(itemName);
        if (pixels) WritePicture(itemName, *pixels);
    }
};

namespace {

/// Which picture each photo of this run shows, to be kept by name once it has been read back.
std::unordered_map<std::string, std::shared_ptr<DevelopingPicture>>& Prints() {
    static std::unordered_map<std::string, std::shared_ptr<DevelopingPicture>> prints;
    return prints;
}

/// A copy of a photo shows its picture too, after a restart as well.
void CopyPicture(const std::string& from, const std::string& to) {
    if (const auto printed = Prints().find(from); printed != Prints().end()) {
        const std::shared_ptr<DevelopingPicture> picture = printed->second;
        Prints()[to] = picture;
        picture->Print(to);
        return;
    }
    const std::string source = item_files::NameFor(from, kPictureFile);
    const std::string target = item_files::NameFor(to, kPictureFile);
    std::string bytes;
    if (source.empty() || target.empty() || !Files::Exists(source) || Files::Read(source, bytes) != ReadStatus::Ok) {
        return;
    }
    if (const WriteResult result = Files::Write(target, bytes); !result) {
        Log::Warn("Could not keep the photo ", to, ": ", result.error);
    }
}

}  // namespace

ROAM_COMPONENT(DollhouseCamera);

void DollhouseCamera::Describe(Type<DollhouseCamera>& type) {
    type.Field("cameraReference", &DollhouseCamera::cameraReference);
    type.Field("pictureReference", &DollhouseCamera::pictureReference);
    type.Field("photoPrefab", &DollhouseCamera::photoPrefab);
    type.Field("spawnPosition", &DollhouseCamera::spawnPosition).Required();
    type.Field("targetParent", &DollhouseCamera::targetParent);
    type.Field("triggerReference", &DollhouseCamera::triggerReference);
    type.Field("originalPosition", &DollhouseCamera::originalPosition);
    type.Field("blank_photo", &DollhouseCamera::blank_photo);
    type.Field("wanted", &DollhouseCamera::wanted);
    type.Field("wanted_picture", &DollhouseCamera::wanted_picture);
    type.Field("copySurface", &DollhouseCamera::copySurface);
    type.Field("isPolaroid", &DollhouseCamera::isPolaroid);
    type.Field("isPhotobooth", &DollhouseCamera::isPhotobooth);
    type.Field("customSound", &DollhouseCamera::customSound);
    type.Field("surfaces", &DollhouseCamera::surfaces);
    type.Field("linkedActionIcon", &DollhouseCamera::linkedActionIcon);
    type.Field("wantedCount", &DollhouseCamera::wantedCount).InspectOnly();
    type.Method("CreateNewPhoto", &DollhouseCamera::CreateNewPhoto);
    type.Method("StopRecording", &DollhouseCamera::StopRecording);
    type.Method("DropPhoto", &DollhouseCamera::DropPhoto);
    type.Method("CopyItem", &DollhouseCamera::CopyItem);
    type.Method("ResetTrigger", &DollhouseCamera::ResetTrigger);
    // Only the master makes photos and copies; the others place the one that it names.
    type.RemoteCall("DropPhotoRPC", &DollhouseCamera::DropPhotoRPC).ByMaster().View();
    type.RemoteCall("CopyItemRPC", &DollhouseCamera::CopyItemRPC).ByMaster().View();
}

void DollhouseCamera::Wake() {
    for (const Ref<CustomTextureSprite>& picture : wanted_picture) {
        if (picture) picture->object->SetActive(false);
    }
}

void DollhouseCamera::Update() {
    if (!isPhotobooth || !linkedActionIcon) return;
    // In a shared room the other player's tap arrives as a press of the lens.
    const bool mirrored = IsShared() && std::exchange(linkedActionIcon->isPressed, false);
    if (!linkedActionIcon->bTap && !mirrored) return;
    const bool seated = std::ranges::any_of(
        surfaces, [](const Ref<DollhouseSurface>& seat) { return seat && seat->isOccupiedSitting; });
    if (const Ref<Animator> animator = object->Find<Animator>()) animator->SetTrigger(seated ? "take" : "noTake");
}

void DollhouseCamera::CreateNewPhoto() {
    if (!cameraReference) return;
    cameraReference->SetActive(true);
    const Ref<Camera> camera = cameraReference->Find<Camera>();
    if (!camera || !camera->target) return;
    const Asset<Texture> picture(std::make_shared<Texture>(camera->target->Width(), camera->target->Height()));
    camera->target = picture;
    // A photo of it is saved, so its pixels are needed once it has been drawn.
    developing = std::make_shared<DevelopingPicture>();
    if (!IsShared()) {
        picture->ReadBackWholeDraw(
            [developing = developing](Bitmap&& drawn) { developing->Developed(std::move(drawn)); });
    }
    if (pictureReference) {
        pictureReference->texture = picture;
        pictureReference->Refresh();
    }
    if (wantedCount >= Count(wanted_picture)) wantedCount = 0;
    if (!isPolaroid && HasIndex(wanted_picture, wantedCount)) {
        if (const Ref<CustomTextureSprite> poster = wanted_picture[wantedCount]) {
            poster->object->SetActive(true);
            poster->texture = picture;
            poster->Refresh();
        }
        const Ref<SpriteRenderer> frame = HasIndex(wanted, wantedCount) && wanted[wantedCount]
                                              ? wanted[wantedCount]->Find<SpriteRenderer>()
                                              : nullptr;
        if (frame && blank_photo) frame->SetSprite(blank_photo);
        ++wantedCount;
    }
    if (customSound) AudioSystem::PlayCustomSound(customSound, object->Position());
}

void DollhouseCamera::StopRecording() {
    if (cameraReference) cameraReference->SetActive(false);
}

void DollhouseCamera::DropPhoto() {
    if (IsShared() && !Rooms::IsMaster()) return;
    const Asset<Template> source = photoPrefab.empty() ? nullptr : Load<Template>(photoPrefab);
    if (!source || !source->Has("DollhouseItem")) return;
    Ref<Object> made;
    if (IsShared()) {
        made = Rooms::Instantiate(photoPrefab, object->Position());
    } else {
        made = Instantiate(source, {.position = object->Position()});
        // Its own name, so that it is saved, and carried, as a photo of its own.
        KeepMadeItem(*made);
    }
    const Ref<DollhouseItem> photo = made ? made->Find<DollhouseItem>() : nullptr;
    if (!photo) return;
    PlacePhoto(*photo);
    if (!IsShared()) return;
    if (const Ref<NetworkView> view = object->Find<NetworkView>()) {
        view->Call(To::Others, "DropPhotoRPC", made->Find<NetworkView>()->Id());
    }
}

void DollhouseCamera::DropPhotoRPC(int viewID) {
    const Ref<DollhouseItem> photo = Rooms::Find<DollhouseItem>(viewID);
    if (photo && !photo->isDoll) PlacePhoto(*photo);
}

void DollhouseCamera::PutAtSpawn(Object& made) {
    if (!targetParent) return;
    made.SetParent(targetParent);
    made.SetPosition(spawnPosition->Position());
}

void DollhouseCamera::PlacePhoto(DollhouseItem& photo) {
    PutAtSpawn(*photo.object);
    if (const Ref<CustomTextureSprite> print = photo.object->FindInChildren<CustomTextureSprite>(Inactive::Include)) {
        print->texture = pictureReference ? pictureReference->texture : nullptr;
        print->Refresh();
        print->KeepFor(UniqueID::NameOf(photo.object));
        if (developing && !IsShared()) {
            Prints()[UniqueID::NameOf(photo.object)] = developing;
            developing->Print(UniqueID::NameOf(photo.object));
        }
    }
    photo.doNotSetPositions = true;
    // It was not there when the scene began: a reset takes it away, and until then it goes back to the slot.
    photo.isClone = true;
    photo.originalPosition = photo.targetPosition = photo.object->Position();
    Drop(photo);
    if (const Ref<depthsortobject> sorter = photo.object->Find<depthsortobject>()) sorter->elevation = 0;
}

Ref<DollhouseItem> DollhouseCamera::OnGlass() const {
    if (!copySurface) return nullptr;
    if (copySurface->occupiedBy) return copySurface->occupiedBy->Find<DollhouseItem>();
    // A glass that is a table is occupied by none of the items that lie on it.
    for (const Ref<DollhouseItem>& item : Scenes::FindAll<DollhouseItem>()) {
        if (item->placedOnSurface == copySurface && !item->lockedByOther) return item;
    }
    return nullptr;
}

void DollhouseCamera::CopyItem() {
    if (IsShared() && !Rooms::IsMaster()) return;
    const Ref<DollhouseItem> originalItem = OnGlass();
    // A doll is one of a kind: it is never copied.
    if (!originalItem || originalItem->isDoll) return;
    const Ref<Object> original = originalItem->object;
    Ref<Object> made;
    if (IsShared()) {
        const Ref<UniqueID> id = original->Find<UniqueID>();
        if (!id || !id->HasTemplate()) return;
        made = Rooms::Instantiate(id->UniquePrefabName, object->Position());
    } else {
        // A copy as it is now, under a name of its own: under the original's it would be saved in its place. It is
        // made again from its template and its record, as a carried item is.
        made = Instantiate(original, {.position = object->Position(), .prepare = [](Object& copy) {
                                          if (const Ref<UniqueID> id = copy.Find<UniqueID>()) {
                                              id->Rename(Concat(id->UniqueName, "_copy000"));
                                          }
                                      }});
        KeepMadeItem(*made);
        if (const Ref<CustomTextureSprite> print = made->FindInChildren<CustomTextureSprite>(Inactive::Include)) {
            print->KeepFor(UniqueID::NameOf(made));
            CopyPicture(UniqueID::NameOf(original), UniqueID::NameOf(made));
        }
    }
    const Ref<DollhouseItem> copy = made ? made->Find<DollhouseItem>() : nullptr;
    if (!copy) return;
    SetUpCopy(*copy);
    if (!IsShared()) return;
    if (const Ref<NetworkView> view = object->Find<NetworkView>()) {
        view->Call(To::Others, "CopyItemRPC", made->Find<NetworkView>()->Id());
    }
}

void DollhouseCamera::CopyItemRPC(int viewID) {
    const Ref<DollhouseItem> copy = Rooms::Find<DollhouseItem>(viewID);
    if (copy && !copy->isDoll) SetUpCopy(*copy);
}

void DollhouseCamera::SetUpCopy(DollhouseItem& copy) {
    copy.placedOnSurface = nullptr;
    copy.attachedToSurface = nullptr;
    copy.originalAttach = nullptr;
    if (const Ref<depthsortobject> sorter = copy.object->Find<depthsortobject>()) {
        // A copy that has not started yet knows no depth point of its own, and its sorter may still follow the
        // original's surface: it is then sorted by its own foot.
        if (copy.originalDepthPoint) {
            sorter->depthPoint = copy.originalDepthPoint;
        } else if (!sorter->depthPoint || !sorter->depthPoint->IsWithin(copy.object)) {
            sorter->depthPoint = copy.object;
        }
    }
    PutAtSpawn(*copy.object);
    copy.doNotSetPositions = true;
    if (originalPosition) {
        copy.originalPosition = originalPosition->Position();
    } else if (const Ref<DollhouseItem> machine = object->Find<DollhouseItem>()) {
        copy.originalPosition = machine->originalPosition;
    }
    copy.targetPosition = copy.object->Position();
    copy.lockedByOther = true;
    Drop(copy);
    // It lies in the machine's tray: drawn, and touched, in front of the machine and of what stands level with it.
    if (const Ref<depthsortobject> sorter = copy.object->Find<depthsortobject>()) {
        sorter->elevation = std::max(0.0f, copy.object->Position().y - object->Position().y) + kInTray;
    }
}

void DollhouseCamera::ResetTrigger() {
    if (const Ref<Animator> animator = object->Find<Animator>()) {
        animator->ResetTrigger("take");
        animator->ResetTrigger("noTake");
    }
}

}  // namespace roam
