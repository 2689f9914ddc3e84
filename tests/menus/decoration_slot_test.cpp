/*
 * Places a decoration slot in a small scene and checks what hangs under its holder as the camera
 * moves, items are loaded and records are read back. Loading takes several frames, so a test
 * changes the slot or the camera, settles, and then reads the holder.
 */
#include "menus/decoration_slot.h"

#include "core/catalogue/catalogue.h"
#include "core/game_state.h"
#include "platform/animation/animator.h"
#include "platform/device/screen.h"
#include "platform/storage/records.h"
#include "support/engine_test.h"

namespace roam {
namespace {

class DecorationSlotTest : public EngineTest {
protected:
    DecorationSlotTest() {
        Screen::Resize(1024, 768);
        Spawn("{use: core/catalogue}");
        camera = Spawn("{name: camera, Camera: {}, FollowCam: {enabled: false}}");
        Step();
    }

    void Place(const std::string& yaml) {
        slot = Spawn(yaml)->Find<RedDot>();
        // Set before the first frame, so that the frames in Settle() load the default item.
        slot->currentItemId = slot->defaultItemId;
        Settle();
    }

    void Settle() { Step(8); }
    Ref<Object> Decoration() const { return slot->object->FindChild("holder")->Child(0); }
    std::string Shown() const { return Decoration() ? Decoration()->TemplatePath() : ""; }

    Ref<Object> camera;
    Ref<RedDot> slot;
};

TEST_F(DecorationSlotTest, StreamsWithTheCameraAndKeepsItsFlags) {
    AddContent("templates/custom/town/tree_01_lit.yaml", "Animator: {controller: {params: {lit: false}}}");
    Place("{use: slots/tree, RedDot: {suffix: _lit, activateDistance: 15}}");
    Decoration()->Find<Animator>()->SetBool("lit", true);
    // The order matters, as each place starts from what the last one left. The tree stays at 24
    // and goes at 26, yet is not back at 16: the limit for leaving is wider than the 15 for
    // loading. Twelve up does not bring it back though 14 across does.
    for (const auto& [place, loaded] :
         {std::pair{Vec2{24, 0}, true}, {{26, 0}, false}, {{16, 0}, false}, {{0, 12}, false}, {{14, 0}, true}}) {
        camera->SetPosition(place);
        Settle();
        EXPECT_EQ(bool(Decoration()), loaded) << place.x;
    }
    // The template starts with lit false and the tree has been unloaded since, so true can only
    // come from a flag the slot kept.
    EXPECT_TRUE(Decoration()->Find<Animator>()->GetBool("lit"));
}

TEST_F(DecorationSlotTest, FallsBackToTheRightFacingFormAndToItsDefault) {
    Place("{use: slots/tree, RedDot: {bLeftFacing: true}}");
    slot->LoadItem("tree_02", true, false);
    EXPECT_TRUE(slot->IsLoading());
    // The old tree stays up until the new one is ready.
    EXPECT_EQ(Shown(), "custom/town/tree_01");
    Settle();
    EXPECT_EQ(Shown(), "custom/town/tree_02");

    slot->LoadItem("../no_such_tree", true, false);
    Settle();
    EXPECT_EQ(Shown(), "custom/town/tree_01");
    EXPECT_EQ(slot->object->FindChild("holder")->ChildCount(), 1);
}

TEST_F(DecorationSlotTest, AMissingTemplateDoesNotHoldUpTheLoadingScreen) {
    Place("{use: slots/tree, RedDot: {suffix: _missing}}");
    EXPECT_FALSE(slot->IsLoading());
    EXPECT_EQ(Shown(), "");
}

TEST_F(DecorationSlotTest, SavesOnlyAChoiceAndHidesTheSofaFromTheTutorial) {
    Place("{use: slots/sofa}");
    EXPECT_FALSE(slot->GetSaveData(kSceneRecord));
    slot->LoadItem("sofa_berry", false, false);
    const objectData record = *slot->GetSaveData(kSceneRecord);
    EXPECT_EQ(record.objectType, "RedDot");

    slot->SetSaveData(record, kSceneRecord, false);
    Settle();
    EXPECT_EQ(Shown(), "custom/treehouse/sofa_empty");
    // During the tutorial the empty sofa stands in, but the choice is kept, and the same record
    // shows it once the tutorial is finished.
    EXPECT_EQ(slot->previousItemId, "sofa_berry");

    gin::SetTreehouseTutorialState(TreehouseTutorialState::FINISHED);
    slot->SetSaveData(record, kSceneRecord, false);
    Settle();
    EXPECT_EQ(Shown(), "custom/treehouse/sofa_berry");
}

TEST_F(DecorationSlotTest, ShowingDecorationsSavesTheirUsageOnlyWhenOneWasNew) {
    Place("{use: slots/tree}");
    const auto catalogue = LocalItemData::Instance();
    catalogue->SetNewState("tree_02", true);
    catalogue->SaveUsageStatistics();
    const int writes = Files::WriteCount();
    // The first load clears the new flag and writes; the other three find nothing new, so four
    // loads cost one write.
    for (const char* tree : {"tree_02", "tree_01", "tree_02", "tree_01"}) slot->LoadItem(tree, false, false);
    EXPECT_EQ(Files::WriteCount(), writes + 1);
    std::map<std::string, usageStat> saved;
    ASSERT_EQ(Records::Read("usagestats.dat", saved), ReadStatus::Ok);
    EXPECT_TRUE(saved.empty());
}

}  // namespace
}  // namespace roam
