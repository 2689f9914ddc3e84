#include <thread>

#include "minigames/board/dice_race/board.h"
#include "minigames/board/dice_race/click_jump_game.h"
#include "minigames/board/dice_race/click_jump_player.h"
#include "minigames/framework/minigame_start_popup.h"
#include "platform/rooms/protocol.h"
#include "platform/rooms/rooms.h"
#include "platform/text.h"
#include "progression/rewards_test.h"
#include "sharedplay/net_system.h"
#include "support/minigame_room_test.h"

namespace roam {
namespace {

using Phase = ClickJumpGame::phase;

/// The race in a room with a peer who may say anything. This side is the master and has started the race.
class DiceRaceRoomTest : public MinigameRoomTest {
protected:
    void StartWithThePeer() {
        MeetThePeer("click_and_jump", "dice_race/player");
        MinigameStartPopup::Instance()->StartButtonMulti();
        ASSERT_TRUE(room.Await([] { return ClickJumpGame::Instance()->gamePhase == Phase::CHECK_GOAL; }));
        PeerCalls(peerView, "ClickJumpSync", {});  // The peer has set up its board too.
        ASSERT_TRUE(room.Await([] { return ClickJumpGame::Instance()->gamePhase == Phase::DICE; }));
        game = ClickJumpGame::Instance();
        lobby = MinigameStartPopup::Instance();
        // The peer's turn, and nobody's roll pending.
        const int row = lobby->players[0].viewID == peerView ? 0 : 1;
        game->activePlayer = static_cast<ClickJumpGame::player>(lobby->players[row].color);
        game->GetPlayerWithActiveColor();
    }

    Ref<ClickJumpGame> game;
    Ref<MinigameStartPopup> lobby;
};

TEST_F(DiceRaceRoomTest, APeerRollsOnlyOnItsTurnAndPlacesNothing) {
    StartWithThePeer();
    ASSERT_EQ(lobby->players[0].mode + lobby->players[1].mode, 2 * MinigameStartPopup::kHuman);
    const int own = lobby->OwnViewID();
    const std::pair<int, std::pair<std::string, std::vector<Json>>> refused[] = {
        {peerView, {"ClickJumpDiceRoll", {9}}},       // No such face.
        {peerView, {"ClickJumpDiceRoll", {0}}},       // The same.
        {own, {"ClickJumpDiceRoll", {3}}},            // Not the peer's own object.
        {peerView, {"ClickJumpSpawnChest", {2, 1}}},  // Only the master places chests.
        {peerView, {"ClickJumpSpawnCoin", {Json::Array({0, 0, 0}), Json::Array({1, 2})}}},  // Nor coins.
        {peerView, {"ClickJumpStart", {0, Json::Array({own, peerView, 0, 0})}}},            // Nor starts.
        {peerView, {"ClickJumpStep", {99, 1}}},  // No such pawn, and no roll yet.
    };
    for (const auto& [view, call] : refused) {
        SCOPED_TRACE(call.first);
        PeerCalls(view, call.first, call.second);
        EXPECT_EQ(game->currentRoll, 0);
        EXPECT_FALSE(game->roll);
        EXPECT_EQ(game->gamePhase, Phase::DICE);
        EXPECT_EQ(game->chestCount, 0);
        for (const Ref<ClickJumpStep>& step : game->normalSteps) {
            EXPECT_FALSE(step->chest);
            EXPECT_FALSE(step->coin);
        }
    }

    PeerCalls(peerView, "ClickJumpDiceRoll", {6});
    EXPECT_EQ(game->currentRoll, 6);
    EXPECT_TRUE(game->roll);

    // With a six every pawn at home may leave, by one step only.
    ASSERT_TRUE(room.Await([&] { return game->gamePhase == Phase::STEP; }));
    ASSERT_FALSE(game->activePawns.empty());
    const int pawn = game->activePawns.front()->pawnID;
    PeerCalls(peerView, "ClickJumpStep", {pawn, 6});
    EXPECT_EQ(game->gamePhase, Phase::STEP);
    PeerCalls(peerView, "ClickJumpStep", {pawn, 1});
    EXPECT_EQ(game->gamePhase, Phase::MOVE);
    ASSERT_TRUE(room.Await([&] { return game->gamePhase == Phase::CHECK_GOAL; }));
    PeerCalls(peerView, "ClickJumpSync", {});
    ASSERT_TRUE(room.Await([&] { return game->gamePhase == Phase::DICE; }));

    // Once it is this side's turn, the peer's roll is not taken.
    game->activePlayer = game->currentPlayer;
    game->GetPlayerWithActiveColor();
    PeerCalls(peerView, "ClickJumpDiceRoll", {5});
    EXPECT_EQ(game->currentRoll, 0);
    TakeErrors();
}

TEST_F(DiceRaceRoomTest, ARaceInARoomOfTwoEndsWithTheResults) {
    StartWithThePeer();
    const int peerColor = lobby->players[lobby->players[0].viewID == peerView ? 0 : 1].color;
    ClickJumpPlayer& own = *Rooms::Find<ClickJumpPlayer>(lobby->OwnViewID());
    int last = -1;
    int peerFace = 0;
    const double deadline = wire::SteadySeconds() + 120;
    while (game->gamePhase != Phase::END) {
        ASSERT_LT(wire::SteadySeconds(), deadline) << "stalled in phase " << static_cast<int>(game->gamePhase);
        Step();
        // Each device acts once on entering a state: the peer as the other device would, this side as its child.
        const int state = (static_cast<int>(game->gamePhase) * 10 + static_cast<int>(game->activePlayer)) * 10 +
                          game->sync * 2 + game->roll;
        if (state == std::exchange(last, state)) continue;
        const bool peersTurn = static_cast<int>(game->activePlayer) == peerColor;
        if (game->gamePhase == Phase::CHECK_GOAL && game->sync == 1) PeerCalls(peerView, "ClickJumpSync", {});
        if (game->gamePhase == Phase::DICE && !game->roll) {
            if (!peersTurn) {
                game->RollDice();
            } else {
                peerFace = peerFace % 6 + 1;
                PeerCalls(peerView, "ClickJumpDiceRoll", {peerFace});
            }
        }
        if (game->gamePhase == Phase::STEP && !game->activePawns.empty()) {
            const ClickJumpPawn& pawn = *game->activePawns.back();
            const int steps = pawn.currentStep->stepType == ClickJumpStep::type::START ? 1 : game->currentRoll;
            peersTurn ? PeerCalls(peerView, "ClickJumpStep", {pawn.pawnID, steps}) : own.DoStep(pawn.pawnID, steps);
        }
    }
    EXPECT_TRUE(lobby->bResults);
    EXPECT_EQ(std::max(lobby->players[0].score, lobby->players[1].score), ClickJumpGame::kPawnsHome);
    TakeErrors();
}

}  // namespace
}  // namespace roam
