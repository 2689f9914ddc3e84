#include "items/place.h"
#include "platform/scene/scenes.h"
#include "player/player_controller.h"
#include "support/engine_test.h"

namespace roam {
namespace {

/// The card table of the developers' hall, whose two stools are each other's other seat.
class CardTableTest : public EngineTest {};

TEST_F(CardTableTest, SittingDownOppositeAnotherPlayerStartsTheCardGame) {
    LoadScene("main");
    LoadScene("test_room_01");
    const Ref<Object> left = Scenes::FindByName("card_stool_left/place");
    const Ref<Object> right = Scenes::FindByName("card_stool_right/place");
    ASSERT_TRUE(left && right);
    const Ref<PlayerControlMain> avatar = PlayerControlMain::Local();
    ASSERT_TRUE(avatar);
    // Alone at the table, the avatar sits and stays.
    avatar->GoToPlace(left->Find<Place>());
    RunFor(4);
    EXPECT_EQ(Scenes::ActiveName(), "test_room_01");
    EXPECT_TRUE(avatar->bSit);
    // The avatar stands up for the other stool, and somebody takes the one it left: sitting down opposite them goes
    // to the game for two.
    avatar->GoToPlace(right->Find<Place>());
    Step(5);
    left->Find<Place>()->isOccupied = true;
    ASSERT_TRUE(RunUntil([] { return Scenes::ActiveName() == "snap"; }, 20));
}

}  // namespace
}  // namespace roam
