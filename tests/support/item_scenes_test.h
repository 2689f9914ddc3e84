/*
 * Registers a set of small scenes as content, enters one of them, and gives tests short ways to
 * reach the room, its items and its surfaces by name. The accessors look their object up anew on
 * each call, so nothing is held across a scene load. Those that return a reference dereference
 * what they find, so the object must be there.
 */
#pragma once

#include "core/game_state.h"
#include "items/item/dollhouse_item.h"
#include "items/room_manager.h"
#include "items/surface.h"
#include "items/unique_id.h"
#include "platform/scene/scenes.h"
#include "support/engine_test.h"
#include "support/item_scenes.h"

namespace roam {

/// The small scenes of `kItemScenes`, with "den" entered.
class ItemScenesTest : public EngineTest {
protected:
    ItemScenesTest() {
        for (const auto& [path, text] : kItemScenes) AddContent(path, text);
        Enter("den");
    }

    /// As the loading screen does it, and on until the dolls are out of limbo.
    void Enter(const std::string& scene) {
        LoadScene(scene);
        Step();
        Room().LoadFromFile();
        Doll().ForceOutOfLimbo();
        Step(2);
    }
    void SaveAndEnter(const std::string& scene) {
        // Enter reads the room back with LoadFromFile, so what should outlast the change of scene
        // has to be saved before it.
        Room().SaveScene();
        Enter(scene);
    }

    static NetworkRoomManager& Room() { return *NetworkRoomManager::Instance(); }
    static DollhouseItem& Item(const std::string& name) { return *UniqueID::Get<DollhouseItem>(name); }
    static DollhouseItem& Cake() { return Item("den/cake"); }
    static DollhouseItem& Doll() { return Item("doll_tot"); }
    static Ref<DollhouseSurface> Surface(const std::string& name) { return UniqueID::Get<DollhouseSurface>(name); }

    static void Move(DollhouseItem& item, Vec3 position) {
        item.JumpTo(position);
        item.isAtOriginalPlace = false;
    }
};

}  // namespace roam
