/*
 * Runs a shared room in which the peer's side is played by hand. Requests for ownership, remote
 * calls and instantiations are delivered as the peer would send them, and the tests then look at
 * this device's own objects. Proper requests have to take effect, while wrong ids, types or ranges
 * must change nothing or end in an object that is switched off. Other tests make a twin of a local
 * item or doll and compare the copy with its source.
 */
#include "avatar/character_renderer.h"
#include "items/depth_sorter.h"
#include "platform/rooms/rooms.h"
#include "platform/text.h"
#include "support/item_scenes_test.h"
#include "support/peer_room.h"

namespace roam {
namespace {

/// This device hosts "den", and a peer that may say anything has joined it.
class SharingTest : public ItemScenesTest {
protected:
    static constexpr int kPeer = 2;

    // The den is entered first and shared only afterwards, so its items are in place when the peer
    // joins.
    SharingTest() {
        Restart();
        Enter("den");
        Room().bSinglePlayer = false;
        EXPECT_TRUE(room.HostWithPeer("ABCDE"));
    }

    void Send(wire::Request request) { ASSERT_TRUE(room.Deliver(std::move(request))); }
    void Call(const DollhouseItem& on, const std::string& name, const std::vector<Json>& arguments) {
        Send(wire::RemoteCall{.view = Id(on), .name = name, .arguments = wire::Pack(arguments)});
    }
    Ref<DollhouseItem> PeerMakes(const std::string& path, const std::vector<Json>& data) {
        // Each player has a block of view ids. The peer's first is 2 * kViewsPerPlayer + 1, and
        // the counter keeps later ones in a test from clashing.
        const int view = kPeer * wire::kViewsPerPlayer + ++viewsMade;
        Send(wire::Instantiate{view, path, {2, -7}, wire::Pack(data), {kPeer}});
        return Rooms::Find<DollhouseItem>(view);
    }

    static int Id(const DollhouseItem& item) { return item.object->Find<NetworkView>()->Id(); }

    PeerRoom room{*this};
    int viewsMade = 0;
};

TEST_F(SharingTest, HostileCallsChangeNothing) {
    const int cake = Id(Cake()), towel = Id(Item("den/towel")), doll = Id(Doll());
    // All of these go to the cake's view, even those that concern the doll. They include slots 3
    // and -1, a doll attached to herself, a towel given to a cake as if it were a doll, the
    // unknown view 12345, and a drop at 1e300.
    const std::pair<std::string, std::vector<Json>> calls[] = {
        {"AttachItemToDollRPC", {cake, doll, 3}},
        {"AttachItemToDollRPC", {cake, doll, -1}},
        {"AttachItemToDollRPC", {doll, doll, 0}},
        {"AttachItemToDollRPC", {towel, cake, 0}},
        {"AttachItemToDollRPC", {12345, doll, 0}},
        {"DropItemFromHandRPC", {7, doll}},
        {"DropItemFromHandRPC", {0, doll}},
        {"DetachItemFromDollRPC", {12345}},
        {"ConsumeDollhouseItem", {-2}},
        {"ConsumeDollhouseItem", {3}},
        {"OnSetEmotion", {cake, 2}},
        {"OnSetEmotion", {doll, 1000}},
        {"TappedRPC", {doll}},
        {"DestroyNetDollRPC", {cake}},
        {"AttachMoveSurface", {cake}},
        {"DropRPC", {cake, false, 1e300, 0}},
        {"DropRPC", {cake, "no"}},
    };
    for (const auto& [name, arguments] : calls) {
        SCOPED_TRACE(name + Json::Array(arguments).Dump());
        Call(Cake(), name, arguments);
        // A refused call is also quiet: it reports no error.
        EXPECT_EQ(TakeErrors(), "");
        EXPECT_EQ(Cake().currentSprite, kUntouched);
        EXPECT_EQ(Cake().targetPosition, Vec3(1, -7));
        EXPECT_FALSE(Cake().itemsAttached[0] || Cake().attachedToDoll || Doll().itemsAttached[0] || Doll().isTapped);
    }
}

TEST_F(SharingTest, ThePeerTakesAnItemDragsItAndPutsItInAHand) {
    const auto isMine = [] { return Cake().object->Find<NetworkView>()->IsMine(); };
    // Stands for this player holding the cake. The same request is refused now and granted once
    // the mark is cleared.
    Cake().lockedByOther = true;
    Send(wire::RequestOwnership{Id(Cake())});
    EXPECT_TRUE(isMine()) << "what this player holds stays";

    Cake().lockedByOther = false;
    Send(wire::RequestOwnership{Id(Cake())});
    EXPECT_FALSE(isMine());
    // Granting the request marks the cake as dragged by someone else. The attachment below has to
    // clear both marks, or the cake would stay locked in the doll's hand.
    EXPECT_TRUE(Cake().onNetDrag && Cake().lockedByOther);

    Call(Doll(), "AttachItemToDollRPC", {Id(Cake()), Id(Doll()), kLeftHandSlot});
    Step(2);
    EXPECT_EQ(Doll().itemsAttached[kLeftHandSlot], &Cake());
    EXPECT_FALSE(Cake().onNetDrag || Cake().lockedByOther);
}

TEST_F(SharingTest, TheStreamDoesNotOverwriteAPendingDrop) {
    const auto stream = [](Vec3 position) {
        NetworkValues values = NetworkValues::Of(position, 1.0f, "", "", Vec3{});
        Cake().ReadStream(values);
    };
    stream({4, 0});
    EXPECT_EQ(Cake().targetPosition, Vec3(4, 0));
    // A drop is now waiting to be carried out, and its target counts for more than the stream: x
    // stays 4 and the 6 is ignored.
    Cake().onDropRPC = true;
    stream({6, 0});
    EXPECT_EQ(Cake().targetPosition, Vec3(4, 0));
    // The streamed values end in a zero vector, and neither read may have changed the item's own
    // scale.
    EXPECT_EQ(Cake().originalScale, kUnitScale);
}

TEST_F(SharingTest, ATwinStandsAsItsItemDid) {
    DollhouseItem& local = Cake();
    local.targetElevation = 2;
    local.placedOnSurface = Surface("den/table");
    local.object->Find<depthsortobject>()->orderOffset = 7;
    // Switched off before the twin is made, because the twin takes the name den/cake too and
    // should be the active one of the two.
    local.object->SetActive(false);
    local.CreateNetDollhouseItem();

    const Ref<DollhouseItem> twin = Room().multiItems->FindInChildren<DollhouseItem>();
    ASSERT_TRUE(twin);
    Step();
    EXPECT_TRUE(twin->bNetInstantiated);
    EXPECT_EQ(UniqueID::NameOf(twin->object), "den/cake");
    EXPECT_EQ(twin->object->Position(), local.object->Position());
    EXPECT_EQ(twin->targetElevation, 2);
    // The surface is sent by name, since a reference means nothing on another device.
    EXPECT_EQ(twin->surfaceID, "den/table");
    EXPECT_EQ(twin->object->Find<depthsortobject>()->orderOffset, 7);
}

TEST_F(SharingTest, ADollsTwinHasItsLookAndSurvivesANonsensicalOne) {
    AddContent("templates/dollhouse/doll_net.yaml", R"({use: avatar/character, UniqueID: {}, NetworkView: {},
        CharacterRenderer: {isDoll: true}, DollhouseItem: {isDoll: true, currentDollID: mom}})");
    Spawn("{use: core/catalogue}");
    Spawn("{use: avatar/managers}");
    Step();
    const Ref<Object> mom = Spawn("{use: dollhouse/doll_net}");
    Step();
    const Ref<CharacterRenderer> look = mom->Find<CharacterRenderer>();
    look->SetDoll("mom");
    look->SelectPart(look->characterPartList[PartNumber(CharacterPart::HAT)][2], CharacterPart::HAT);

    const Ref<DollhouseItem> twin = mom->Find<DollhouseItem>()->CreateNetDoll(true);
    Step();
    EXPECT_EQ(UniqueID::NameOf(twin->object), "doll_mom");
    EXPECT_EQ(twin->cr->GetCurrentPart(), look->GetCurrentPart());
    EXPECT_FLOAT_EQ(twin->originalScale.y, DollScale(AgeGroup::Adult));
    EXPECT_TRUE(twin->bNetHandCreated);

    const Json zero = ToJson(Vec3{});
    // A look that fits nothing: forty part numbers of -99999, sent with an unknown doll name and
    // numbers such as 1e20. The doll must still be made, and the steps below run her with that
    // data.
    const Json parts = ToJson(std::vector<int>(40, -99999));
    EXPECT_TRUE(PeerMakes("dollhouse/doll_net",
                          {"nobody", zero, zero, false, zero, zero, parts, "?", 500, true, zero, false, "", 1e20}));
    Step(3);
}

TEST_F(SharingTest, ATwinsDataIsNotTrusted) {
    const Json zero = ToJson(Vec3{});
    // The right length and types, but with senseless text in several places. That is still
    // accepted, and the name is the first entry of "a,b,c".
    std::vector<Json> data{zero, zero, zero, zero, 0, 0, "x,2,3", "nothing", 0, 0, "a,b,c", "?", "nobody", "den"};
    EXPECT_EQ(UniqueID::NameOf(PeerMakes("kit/cake", data)->object), "a");
    // A list that is too short, item data for a doll, and text where a number is due each give an
    // object that exists but is inactive.
    EXPECT_FALSE(PeerMakes("kit/cake", {zero, 1})->object->IsActive());
    EXPECT_FALSE(PeerMakes("kit/doll", data)->object->IsActive());
    data[4] = "high";
    EXPECT_FALSE(PeerMakes("kit/cake", data)->object->IsActive());
}

}  // namespace
}  // namespace roam
