/*
 * Checks the minigame lobby at two levels. Two plain tests feed tables of cases to static helpers
 * that rank scores and read a character's number from an item ID. The others run a small minigame
 * scene against a room peer: EnterWithThePeer first seats the local player and then lets the peer
 * join, after which a test sends calls as the peer, seats it, or calls the local lobby directly.
 * Messages need frames to arrive, so results are read after a wait and not straight after a send.
 */
#include <thread>

#include "items/room_manager.h"
#include "minigames/framework/character_button.h"
#include "minigames/framework/minigame_start_popup.h"
#include "minigames/framework/player_color_select.h"
#include "platform/rooms/network_view.h"
#include "platform/rooms/rooms.h"
#include "platform/text.h"
#include "progression/rewards_test.h"
#include "sharedplay/net_system.h"
#include "support/peer_room.h"

namespace roam {
namespace {

using Lobby = MinigameStartPopup;

TEST(DensePlaces, EqualScoresShareAPlaceAndTheNextTakesTheNext) {
    // Both lists hold pairs that begin with the seat: seat and score going in, seat and place
    // coming out.
    struct Case {
        std::vector<std::pair<int, int>> seatScores;
        std::vector<std::pair<int, int>> seatPlaces;
    };
    // In the first case seats 0 and 2 tie on 12 and share place 1, seat 1 with 7 takes place 2
    // rather than 3, and seat 3 takes place 3. The order of the pairs is compared too: by place,
    // and by seat within a tie.
    const Case cases[] = {
        {{{0, 12}, {1, 7}, {2, 12}, {3, 3}}, {{0, 1}, {2, 1}, {1, 2}, {3, 3}}},
        {{{0, 30}, {1, 30}, {2, 10}}, {{0, 1}, {1, 1}, {2, 2}}},
        {{{0, -1}, {1, 0}}, {{1, 1}, {0, 2}}},
        {{{1, 5}, {3, 5}}, {{1, 1}, {3, 1}}},
        {{{0, -4}, {1, -1}}, {{0, 1}, {1, 1}}},  // Below the floor counts as the floor, and ends.
        {{}, {}},
    };
    for (const Case& test : cases) EXPECT_EQ(Lobby::DensePlaces(test.seatScores), test.seatPlaces);
}

TEST(CharacterButton, TheNumberAfterTheFirstUnderscoreCountsFromOne) {
    // In match4_12_red the 4 stands before the underscore and is not read, and 12 less one gives
    // 11. Text that is not wholly a number up to the next underscore or the end gives -1, as a_3b
    // shows.
    const std::pair<const char*, int> cases[] = {
        {"clickandjump_5", 4}, {"clickandjump_1", 0}, {"match4_12_red", 11}, {"snap_x", -1},
        {"basketball_", -1},   {"nounderscore", -1},  {"a_3b", -1},
    };
    for (const auto& [itemID, character] : cases)
        EXPECT_EQ(CharacterButton::CharacterTypeOf(itemID), character) << itemID;
}

/// A minigame scene with the frame alone, entered from the town as a room game, and a room service on which a peer
/// may say anything.
class LobbyTest : public RewardsTest {
protected:
    static constexpr char kScene[] =
        "- {use: core/catalogue}\n"
        "- {use: avatar/managers}\n"
        "- {use: minigames/room_manager}\n"
        "- {use: core/audio}\n"
        "- {name: camera, at: [0, 0, -20], Camera: {size: 7.65}}\n"
        "- use: minigames/lobby\n"
        "  with: {colors: true}\n"
        "  MinigameStartPopup: {miniGame: clickandjump, bColorSelect: true,\n"
        "                       gameInstanced: true, networkPlayerTemplate: minigames/player}\n";

    LobbyTest() {
        Restart();
        AddContent("scenes/frame_game.yaml", kScene);
        StartGame();
        TakeDailyGift();
        room.ConnectPeer();
    }

    static Lobby& TheLobby() { return *Lobby::Instance(); }

    /// The local player sits in its room lobby, with the peer in the same room.
    void EnterWithThePeer() {
        NetSystem::Instance()->InitMinigame(eNetworkMinigameType::Multi, "");
        loadingscreen::Instance()->Load("frame_game");
        // A view ID of 0 means no seat yet, and the peer needs the name of a room that this side
        // has already entered.
        ASSERT_TRUE(room.Await([] { return Lobby::Instance() && Lobby::Instance()->OwnViewID() != 0; }));
        peer->Join(Rooms::RoomName());
        ASSERT_TRUE(room.Await([] { return Rooms::PlayerCount() == 2; }));
        // The room counts two players but the lobby just one: a peer takes a seat when its network
        // player appears, which PeerSitsDown brings about.
        ASSERT_TRUE(room.Await([] { return TheLobby().currentPlayerCount == 1 && TheLobby().playerIDsSend[0] != 0; }));
    }

    /// Runs frames until the service has passed the call on and this side has dealt with it.
    void PeerCalls(const std::string& name, const std::vector<Json>& arguments) {
        // The call goes out on the local player's view, whatever view ID its arguments name.
        peer->Send(wire::RemoteCall{.view = TheLobby().OwnViewID(),
                                    .name = name,
                                    .arguments = wire::Pack(arguments),
                                    .target = wire::RemoteCall::Target::Master});
        peer->Settle();
        RunFor(0.5f);
    }

    /// The peer's own network player, as a second device makes it on joining.
    int PeerSitsDown(const std::string& name) {
        constexpr int kPeer = 2;
        // The ID is built from the peer's player number, and is returned so that a test can find
        // the seat that the guest was given.
        const int view = kPeer * wire::kViewsPerPlayer + 1;
        peer->Send(wire::Instantiate{view, "minigames/player", {}, wire::Pack({name}), {kPeer}});
        peer->Settle();
        return view;
    }

    // The reference below binds to a member of room, so room has to be declared first.
    PeerRoom room{*this};
    std::optional<RoomPeer>& peer = room.peer;
};

TEST_F(LobbyTest, APeerCannotPickForOthersNorSendTheMastersArraysNorSendAPlayerAway) {
    EnterWithThePeer();
    const int own = TheLobby().OwnViewID();
    // These are copies, so a change made by one of the calls shows up as a difference.
    const std::vector<int> colors = TheLobby().playerColors, characters = TheLobby().playerChars;
    const std::vector<int> ids = TheLobby().playerIDsSend;
    const Json fourIds = Json::Array({own, 0, 0, 0});
    const std::pair<std::string, std::vector<Json>> calls[] = {
        {"ColorSelect", {own, 3}},                                // A view that the peer does not own.
        {"CharacterSelect", {own, 2}},                            // The same.
        {"ColorSend", {Json::Array({3, 3, 3, 3}), fourIds}},      // Only the master sends the arrays.
        {"CharacterSend", {Json::Array({1, 1, 1, 1}), fourIds}},  // The same.
        {"Disconnect", {own}},                                    // The local player has not gone.
        {"MinigameXpSend", {99999, own}},                         // Not the peer's to tell.
        {"MessageSend", {"Where do you live?", own}},             // Not the peer's to say.
    };
    for (const auto& [name, arguments] : calls) {
        SCOPED_TRACE(name);
        PeerCalls(name, arguments);
        EXPECT_EQ(TheLobby().playerColors, colors);
        EXPECT_EQ(TheLobby().playerChars, characters);
        EXPECT_EQ(TheLobby().playerIDsSend, ids);
        EXPECT_EQ(TheLobby().players[0].viewID, own);
        EXPECT_NE(TheLobby().players[0].minigameXp, 99999);
    }
    TakeErrors();
}

TEST_F(LobbyTest, TheMastersOwnArraysAreTakenOnlyWhenTheyFitTheSeats) {
    EnterWithThePeer();
    // Calling the local player's own component makes this side, the master, the sender, so what
    // decides here is the content of the arrays.
    PlayerColorSelect& own = *Rooms::Find<PlayerColorSelect>(TheLobby().OwnViewID());
    const std::vector<int> colors = TheLobby().playerColors;
    own.DoColorSend({0, 1}, {TheLobby().OwnViewID(), 0});        // Too short.
    own.DoColorSend({7, -1, -1, -1}, TheLobby().playerIDsSend);  // No such colour.
    own.DoColorSend({-1, -1, -1, -1}, {123456, 0, 0, 0});        // No such player.
    RunFor(0.5f);
    EXPECT_EQ(TheLobby().playerColors, colors);
    // The same call with four valid entries goes through, which shows that the earlier ones were
    // turned down for their content and not lost on the way.
    own.DoColorSend({2, -1, -1, -1}, TheLobby().playerIDsSend);
    RunFor(0.5f);
    EXPECT_EQ(TheLobby().playerColors[0], 2);
    TakeErrors();
}

TEST_F(LobbyTest, APlayerWhoLeavesDuringPlayKeepsTheRowAndTheLastOneLeftIsTold) {
    EnterWithThePeer();
    const int guest = PeerSitsDown("Pat");
    ASSERT_TRUE(room.Await([&] { return TheLobby().currentPlayerCount == 2 && TheLobby().playerIDsSend[1] == guest; }));
    TheLobby().StartButton();
    // Both names refer to rows inside the lobby's list, so later checks see the live values;
    // refilling that list would leave them dangling.
    const Lobby::MinigamePlayer& own = TheLobby().players[0];
    const Lobby::MinigamePlayer& other = TheLobby().players[1];
    EXPECT_TRUE(own.bSelf);
    EXPECT_EQ(own.mode, Lobby::kHuman);
    EXPECT_FALSE(other.bSelf);
    EXPECT_EQ(other.mode, Lobby::kHuman);
    EXPECT_EQ(other.name, "Pat");
    EXPECT_GE(other.character, 0);  // The start gave the guest a character, though it picked none.

    peer->Quit();
    ASSERT_TRUE(room.Await([&] { return other.mode == Lobby::kLeft; }));
    EXPECT_EQ(other.score, -1);
    EXPECT_EQ(other.coin, -1);
    // The row still names the guest's view after it has gone, so the seat is marked as left rather
    // than emptied.
    EXPECT_EQ(other.viewID, guest);
    ASSERT_TRUE(room.Await([] { return TheLobby().leftRoom; }));
    EXPECT_TRUE(TheLobby().disconnectPopup->IsActive());
    EXPECT_TRUE(NetworkRoomManager::Instance()->bSinglePlayer);
    TakeErrors();
}

TEST_F(LobbyTest, EverySeatPlaysSomebodyEvenWhenNobodyHasEarnedACharacter) {
    EnterWithThePeer();
    Lobby& lobby = TheLobby();
    // Each character costs 50 and the rows hold -1, so none is earned. Seat 1 keeps its pick of 2,
    // and seats 0, 2 and 3 get the remaining 0, 1 and 3 in that order.
    lobby.characterXpTable = {50, 50, 50, 50};
    for (Lobby::MinigamePlayer& row : lobby.players) row.minigameXp = -1;
    lobby.playerChars = {-1, 2, -1, -1};
    lobby.playerColors = {-1, -1, 1, -1};
    lobby.SetRandomCharacters();
    EXPECT_EQ(lobby.playerChars, (std::vector<int>{0, 2, 1, 3}));
    // Sorting a copy checks that the four colours are each used once, without fixing which seat
    // gets which.
    std::vector<int> colors = lobby.playerColors;
    std::ranges::sort(colors);
    EXPECT_EQ(colors, (std::vector<int>{0, 1, 2, 3}));
    TakeErrors();
}

}  // namespace
}  // namespace roam
