#include "menus/decoration_picker.h"

#include "app/build_mode.h"
#include "app/hud.h"
#include "core/game_state.h"
#include "menus/decoration_slot.h"
#include "platform/device/screen.h"
#include "support/engine_test.h"

namespace roam {
namespace {

struct Standing {
    const char* tree;  ///< Of five, in catalogue order.
    float place;       ///< Where the strip comes to rest, in canvas units.
};

class DecorationPickerTest : public EngineTest, public testing::WithParamInterface<Standing> {
protected:
    DecorationPickerTest() {
        Screen::Resize(1280, 720);
        gin::cheat_show_all_items = true;  // All five trees are in the strip.
        Spawn("{use: core/catalogue}");
        Spawn("{use: backend/hub}");
        Spawn("{name: camera, at: [0, 0, -20], Camera: {}, FollowCam: {enabled: false}}");
        Spawn("{use: app/hud}");
        slot = Spawn("{use: slots/tree}")->Find<RedDot>();
        Step(2);
        // The strip is the player's to swipe once the tutorial is over.
        gin::SetTutorialState(TutorialState::FINISHED);
    }
    ~DecorationPickerTest() override { gin::cheat_show_all_items = false; }

    Ref<RedDot> slot;
};

TEST_P(DecorationPickerTest, TheStandingOneGlidesToTheSecondPlaceAndTheLastToTheThird) {
    slot->currentItemId = GetParam().tree;
    main_ui::Instance()->bBuildMode = true;
    BuildMode::Instance()->OpenSlot(slot);
    RunFor(4);
    const Ref<Object> tiles = customization_ui::Instance()->object->FindChild("strip/tiles");
    EXPECT_NEAR(tiles->LocalPosition().x, GetParam().place, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(OfFive, DecorationPickerTest,
                         testing::Values(Standing{"tree_01", 0}, Standing{"tree_02", 0}, Standing{"tree_03", -340},
                                         Standing{"tree_04", -680}, Standing{"tree_05", -680}),
                         [](const auto& info) { return std::string(info.param.tree); });

}  // namespace
}  // namespace roam
