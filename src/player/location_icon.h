#pragma once

#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class SpriteRenderer;
class TextRenderer;
enum class SoundEffect;

/// Marks a location's entrance, and shows whether it is open to the player. Its animator has the bools "active" and
/// "locked". Going in is the business of the entrance's hotspot.
class LocationIcon : public Component {
public:
    static void Describe(Type<LocationIcon>& type);

    void TriggerEnter();
    void TriggerExit();
    void Clicked();
    /// Brings the lock and its text up to date, and answers whether the location is locked.
    bool CheckLevelReq();
    bool IsComingSoon() const;
    void BackFromEnter() { ShowDoor(kNear); }
    void PlaySound(SoundEffect effect);

    void Update() override;

private:
    enum DoorState { kAway, kNear, kTapped };

    int RequiredLevel() const;
    void SetNear(bool near);
    void ShowDoor(DoorState state);
    void MoveDoor(DoorState state, SoundEffect sound);
    bool IsUnderPointer() const;

    bool bAlwaysOn = false;  ///< Active without the avatar nearby.
    Ref<SpriteRenderer> door;
    std::vector<Asset<Sprite>> doorSprites;  ///< One for each DoorState.
    std::string townItemID;
    Ref<TextRenderer> lockText;
    bool bActive = false;
    bool bTownLocked = false;
};

}  // namespace roam
