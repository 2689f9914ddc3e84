#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class ActionIcon;
class DollhouseItem;
class DollhouseSurface;
class Sound;
class Sprite;
class Texture;
struct DevelopingPicture;

/// Shows a texture of its own, such as a photo, in place of its object's sprite. A photo keeps its picture when it is
/// carried to another scene, and after a restart.
class CustomTextureSprite : public Component {
public:
    static void Describe(Type<CustomTextureSprite>& type);

    Asset<Texture> texture;

    /// Shows `texture`; call it after every change of it.
    void Refresh();
    /// The picture is that of the item it lies in, wherever that item is made again.
    void KeepFor(const std::string& itemName);

    void Wake() override;
};

/// A photo booth or a copier. The booth takes a picture of the dolls on its seats through a camera of its own, into a
/// fresh texture each time, shows it on its display and on the next wanted poster, and drops a photo with it; the
/// copier drops a copy of what lies on its glass. Its clips call the steps by name. In a shared room only the master
/// makes the photo or the copy, and tells the others which it is.
class DollhouseCamera : public Component {
public:
    static void Describe(Type<DollhouseCamera>& type);

    Ref<Object> cameraReference;                ///< A camera with a target texture; on only while it takes a picture.
    Ref<CustomTextureSprite> pictureReference;  ///< The display.
    std::string photoPrefab;                    ///< The photo's template.
    Ref<Object> spawnPosition;
    Ref<Object> targetParent;
    Ref<Object> triggerReference;
    Ref<Object> originalPosition;  ///< Where a copy returns to, if set.
    Asset<Sprite> blank_photo;     ///< The frame of a poster that has a picture.
    std::vector<Ref<Object>> wanted;
    std::vector<Ref<CustomTextureSprite>> wanted_picture;
    Ref<DollhouseSurface> copySurface;
    bool isPolaroid = false;  ///< An instant camera fills no posters.
    bool isPhotobooth = false;
    Asset<Sound> customSound;
    std::vector<Ref<DollhouseSurface>> surfaces;  ///< The seats.
    Ref<ActionIcon> linkedActionIcon;

    int wantedCount = 0;  ///< The next poster to fill.

    // Animation events.
    void CreateNewPhoto();
    void StopRecording();
    void DropPhoto();
    void CopyItem();
    void ResetTrigger();

    // From the master: the new item of that view.
    void DropPhotoRPC(int viewID);
    void CopyItemRPC(int viewID);

    void Wake() override;
    void Update() override;

    /// What lies on the copier's glass.
    Ref<DollhouseItem> OnGlass() const;

private:
    void PlacePhoto(DollhouseItem& photo);
    void SetUpCopy(DollhouseItem& copy);
    void PutAtSpawn(Object& made);

    std::shared_ptr<DevelopingPicture> developing;  ///< The last picture taken.
};

}  // namespace roam
