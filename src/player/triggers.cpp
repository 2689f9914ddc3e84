// Areas and buttons that act when the avatar comes by.

#include "core/audio/audio_system.h"
#include "core/game_state.h"
#include "core/scene_loader.h"
#include "platform/animation/animator.h"
#include "platform/physics/collision_listener.h"
#include "platform/scene/type.h"
#include "player/hotspot.h"
#include "player/location_icon.h"
#include "player/player_controller.h"

namespace roam {
namespace {

bool IsLocalPlayer(const Ref<Collider>& other) {
    return PlayerControlMain::Local() && other->object == PlayerControlMain::Local()->object;
}

}  // namespace

/// Tells hotspots when the avatar is near, and shows those that hide while it is away.
class ActionTrigger : public Component, public CollisionListener {
public:
    static void Describe(Type<ActionTrigger>& type) {
        type.Field("target", &ActionTrigger::target).Required();
        type.Field("additionalTargets", &ActionTrigger::additionalTargets);
        type.Field("postOfficeBox", &ActionTrigger::postOfficeBox);
        type.Field("detectAllPlayers", &ActionTrigger::detectAllPlayers);
    }

    void Start() override {
        Tell(*target, false);
        for (const Ref<ActionIcon>& other : additionalTargets) Tell(*other, false);
        if (postOfficeBox) postOfficeBox->SetActive(ActionIcon::IsParcelWaiting());
    }
    void OnTriggerEnter(Ref<Collider> other) override { Notice(other, true); }
    void OnTriggerExit(Ref<Collider> other) override { Notice(other, false); }

private:
    static void Tell(ActionIcon& hotspot, bool near) {
        if (hotspot.IsHideable()) hotspot.object->SetActive(near);
        hotspot.isEntered = near;
    }

    void Notice(const Ref<Collider>& other, bool near) {
        if (!IsLocalPlayer(other) && !(detectAllPlayers && other->object->Find<PlayerControlMain>())) return;
        if (near && postOfficeBox) {
            if (postOfficeBox->IsActive()) target->object->SetActive(true);
            target->isEntered = true;
        } else {
            Tell(*target, near);
        }
        if (target->spriteChangeMode)
            target->PlaySound(near ? SoundEffect::SFX_DOOR_OPEN : SoundEffect::SFX_DOOR_CLOSE);
        for (const Ref<ActionIcon>& hotspot : additionalTargets) Tell(*hotspot, near);
    }

    Ref<ActionIcon> target;
    std::vector<Ref<ActionIcon>> additionalTargets;
    Ref<Object> postOfficeBox;      ///< The target shows only while this parcel does.
    bool detectAllPlayers = false;  ///< Walkers count too.
};
ROAM_COMPONENT(ActionTrigger);

/// The area in front of a location's entrance.
class LocationIconTrigger : public Component, public CollisionListener {
public:
    static void Describe(Type<LocationIconTrigger>& type) {
        type.Field("target", &LocationIconTrigger::target).Required();
    }

    void OnTriggerEnter(Ref<Collider> other) override {
        if (IsLocalPlayer(other)) target->TriggerEnter();
    }
    void OnTriggerExit(Ref<Collider> other) override {
        if (IsLocalPlayer(other)) target->TriggerExit();
    }

private:
    Ref<LocationIcon> target;
};
ROAM_COMPONENT(LocationIconTrigger);

/// Tells its object's animator, by the bool "sit", whether the avatar sits close by.
class DollhouseSitDetector : public Component {
public:
    void Update() override {
        constexpr float kSquaredReach = 3;
        const Ref<PlayerControlMain> player = PlayerControlMain::Local();
        const Ref<Animator> animator = object->Find<Animator>();
        if (!player || !animator) return;
        const bool isNear = (player->object->Position() - object->Position()).SquaredLength() < kSquaredReach;
        animator->SetBool("sit", player->bSit && isNear);
    }
};
ROAM_COMPONENT(DollhouseSitDetector);

/// Marks where a character stands.
class npcPosition : public Component {
public:
    static void Describe(Type<npcPosition>& type) { type.Field("fixedDollID", &npcPosition::fixedDollID); }

    std::string fixedDollID;
};
ROAM_COMPONENT(npcPosition);

/// For a button that returns to the town or building that the player came from.
class InGameExit : public Component {
public:
    static void Describe(Type<InGameExit>& type) { type.Method("ExitButton", &InGameExit::ExitButton); }

    void ExitButton() { SceneLoader::Current()->Load(gin::mainSceneName); }
};
ROAM_COMPONENT(InGameExit);

/// Leads into the developers' room.
class EnterHouse : public Component, public CollisionListener {
public:
    static void Describe(Type<EnterHouse>&) {}

    void OnTriggerEnter(Ref<Collider> other) override {
        if (IsLocalPlayer(other)) SceneLoader::Current()->Load("test_room_01");
    }
};
ROAM_COMPONENT(EnterHouse);

/// Leads from there back to the town.
class ExitToMap : public Component, public CollisionListener {
public:
    static void Describe(Type<ExitToMap>&) {}

    void OnTriggerEnter(Ref<Collider> other) override {
        if (IsLocalPlayer(other)) SceneLoader::Current()->Load("test_03");
    }
};
ROAM_COMPONENT(ExitToMap);

}  // namespace roam
