/*
 * Changes items and dolls in small scenes and checks what comes back from the save files. Scenes,
 * dolls and transfers have separate files: what a doll holds is written with her, and the transfer
 * list says in which scene an item now is. A typical test alters something, has it saved by
 * SaveScene, a lost focus, a restart or a scene change, enters a scene again and looks the item up
 * afresh. Later tests put damaged or senseless files in place and expect the load to keep whatever
 * can be used.
 */
#include "avatar/character_renderer.h"
#include "items/dispenser.h"
#include "platform/scene/template.h"
#include "platform/storage/records.h"
#include "support/item_scenes_test.h"

namespace roam {
namespace {

constexpr const char* kDenFile = "progress_den.dat";
constexpr Vec3 kCakeHome{1, -7};
constexpr Vec3 kOnTable{5, -4};

class SavingTest : public ItemScenesTest {
protected:
    // Fills in what the tests here do not vary. The source is the template path for an object that
    // would have to be made, and it is left empty for one that the scene already has.
    static objectData Record(std::string name, std::string source, std::vector<paramData> params) {
        return {std::move(name), "DollhouseItem", "attic", std::move(source), false, false, std::move(params)};
    }

    // The cake is in her hand before the scene changes, and gin::dollHeld names the doll for just
    // that change. It is cleared afterwards so that later scene changes in the same test begin
    // with no doll held.
    void CarryCakeTo(const std::string& scene) {
        Doll().AttachItemToDoll(&Cake(), kRightHandSlot, false);
        gin::dollHeld = "tot";
        SaveAndEnter(scene);
        gin::dollHeld.clear();
    }

    void PutCakeDown(Vec3 position) {
        Cake().DetachItemFromDoll(false);
        Move(Cake(), position);
    }
};

TEST_F(SavingTest, ARestartFindsThingsWhereTheyWereLeft) {
    Move(Cake(), kOnTable);
    Cake().placedOnSurface = Surface("den/table");
    Cake().targetElevation = 2;
    Cake().TakeFrame(1);
    DollhouseItem& towel = Item("den/towel");
    // Takes the towel off its hook, so that it is saved as standing free at the new position.
    towel.attachedToSurface = nullptr;
    Move(towel, {8, -7});
    // Losing the focus is what saves here, as there is no call to SaveScene. The next test covers
    // a restart without it.
    engine->SetFocused(false);

    Restart();
    Enter("den");
    EXPECT_EQ(Cake().object->Position(), kOnTable);
    EXPECT_EQ(Cake().placedOnSurface, Surface("den/table"));
    EXPECT_EQ(Cake().targetElevation, 2);
    EXPECT_EQ(Cake().ShownSprite(), Cake().spriteAnim[1]);
    EXPECT_EQ(Item("den/towel").object->Position(), Vec3(8, -7)) << "its hook must not pull it back";
}

TEST_F(SavingTest, ClosingTheGameKeepsTheVisitAsLosingFocusDoes) {
    // A window closed by its own button need not lose the focus first.
    Move(Cake(), kOnTable);
    Restart();
    Enter("den");
    EXPECT_EQ(Cake().object->Position(), kOnTable);
}

TEST_F(SavingTest, WhichItemsGiveARecord) {
    // Every case starts from a cake that is away from its original place, and the last two columns
    // say whether a scene record and a doll record are due. Assignments such as isAtOriginalPlace
    // = TakeFrame(1) do two things: they change the frame, and they mark the cake as in its place
    // if the frame was accepted. So "bitten in place" needs a scene record for its frame alone,
    // while "refilled" shows the frame it began with and needs none.
    const struct {
        const char* what;
        void (*change)(DollhouseItem&);
        bool scene, doll;
    } cases[] = {
        {"moved", [](DollhouseItem&) {}, true, true},
        {"untouched", [](DollhouseItem& it) { it.isAtOriginalPlace = true; }, false, true},
        {"made and not taken yet", [](DollhouseItem& it) { it.isAtOriginalPlace = it.isSpawnedByUser = true; }, true,
         true},
        {"refilled", [](DollhouseItem& it) { it.isAtOriginalPlace = it.TakeFrame(0); }, false, true},
        {"bitten in place", [](DollhouseItem& it) { it.isAtOriginalPlace = it.TakeFrame(1); }, true, true},
        {"still empty", [](DollhouseItem& it) { it.isAtOriginalPlace = it.startEmpty = it.TakeFrame(2); }, false, true},
        {"balloon", [](DollhouseItem& it) { it.category = DollhouseItemCategory::BALLOON; }, false, false},
        {"trashed", [](DollhouseItem& it) { it.trashed = true; }, false, false},
        {"dragged", [](DollhouseItem& it) { it.lockedByOther = true; }, false, false},
        {"dragged doll", [](DollhouseItem& it) { it.lockedByOther = it.isDoll = true; }, false, true},
        {"doll on the bar", [](DollhouseItem& it) { it.onMenuBar = it.isDoll = true; }, false, true},
    };
    for (const auto& each : cases) {
        DollhouseItem& item = *Spawn("{use: kit/cake, DollhouseItem: {currentDollID: x}}")->Find<DollhouseItem>();
        item.isAtOriginalPlace = false;
        each.change(item);
        EXPECT_EQ(item.GetSaveData(kSceneRecord).has_value(), each.scene) << each.what;
        EXPECT_EQ(item.GetSaveData(kDollRecord).has_value(), each.doll) << each.what;
        // Takes the finished cake out of play before the next round spawns another from the same
        // template.
        item.object->SetActive(false);
    }
}

TEST_F(SavingTest, ACarriedItemLivesInOneSceneAtATime) {
    CarryCakeTo("attic");
    ASSERT_EQ(Doll().itemsAttached[kRightHandSlot], &Cake());
    PutCakeDown({7, -7});
    Cake().TakeFrame(1);
    Cake().targetElevation = 3;

    SaveAndEnter("den");
    // The den's content brings a cake of its own, but the cake was left in the attic. The one here
    // is therefore parked: deactivated and moved far away to x = -5000.
    EXPECT_TRUE(Cake().deactivated);
    EXPECT_EQ(Cake().object->Position().x, -5000);

    SaveAndEnter("attic");
    // Exactly one: coming back to the attic must neither lose the cake nor make a second one
    // beside it.
    EXPECT_EQ(UniqueID::GetCount("den/cake"), 1);
    EXPECT_EQ(Cake().object->Position(), Vec3(7, -7));
    EXPECT_EQ(Cake().currentSprite, 1);
    EXPECT_EQ(Cake().targetElevation, 3);

    CarryCakeTo("den");
    // The den's own cake was parked on the last visit. Carrying the cake home has to undo that, or
    // she would arrive with a deactivated item in her hand.
    EXPECT_FALSE(Cake().deactivated);
    ASSERT_EQ(Doll().itemsAttached[kRightHandSlot], &Cake());
    PutCakeDown(kOnTable);
    SaveAndEnter("attic");
    // In a scene where it does not belong, the cake may be absent or present but parked. Both are
    // accepted.
    EXPECT_TRUE(!UniqueID::Get("den/cake") || Cake().deactivated);
    SaveAndEnter("den");
    EXPECT_EQ(Cake().object->Position(), kOnTable);
}

TEST_F(SavingTest, WhatAMachineMadeIsThereAfterARestartUntilAReset) {
    const Ref<Object> made = Instantiate(Load<Template>("kit/cake"), {.position = Vec3{3, -6}});
    KeepMadeItem(*made);
    const std::string name = UniqueID::NameOf(made);
    // The made cake is named after the scene, and its name must differ from den/cake. Both come
    // from the same template, and with one name between them their records could not be told
    // apart.
    EXPECT_TRUE(name.starts_with("den/")) << name;
    EXPECT_NE(name, "den/cake");
    Move(*made->Find<DollhouseItem>(), {6, -7});
    const Ref<Object> eaten = Instantiate(Load<Template>("kit/cake"), {.position = Vec3{3, -6}});
    KeepMadeItem(*eaten);
    // A trashed item gives no scene record, so nothing is made under this name after the restart.
    eaten->Find<DollhouseItem>()->trashed = true;
    const std::string eatenName = UniqueID::NameOf(eaten);
    EXPECT_NE(eatenName, name);
    engine->SetFocused(false);

    Restart();
    Enter("den");
    ASSERT_EQ(UniqueID::GetCount(name), 1);
    EXPECT_EQ(Item(name).object->Position(), Vec3(6, -7));
    EXPECT_EQ(Cake().object->Position(), kCakeHome) << "the one that it was made from stays as it was";
    EXPECT_EQ(UniqueID::GetCount(eatenName), 0);

    Doll().object->SetActive(false);
    Room().ResetScene();
    // Entering again reads the files once more, so a count of 0 shows that the record is gone and
    // not just the object.
    Enter("den");
    EXPECT_EQ(UniqueID::GetCount(name), 0);
}

// The second trip starts with the cake that the first one shrank. A scale that was applied twice
// or not undone would therefore not come out as 1. The absolute value is taken so that only the
// size counts, whatever the sign.
TEST_F(SavingTest, ACarriedItemIsSmallOutdoorsAndWholeAgainIndoors) {
    CarryCakeTo("yard");
    EXPECT_FLOAT_EQ(std::abs(Cake().originalScale.y), kTownScale);
    CarryCakeTo("attic");
    EXPECT_FLOAT_EQ(std::abs(Cake().originalScale.y), 1);
}

TEST_F(SavingTest, ADollSavedInLimboKeepsWhatItHolds) {
    CarryCakeTo("attic");
    // Loads the scene and the files step by step instead of through Enter, to stop where the doll
    // has been read but not yet placed. The save below has to happen in that state.
    LoadScene("attic");
    Step();
    Room().LoadFromFile();
    ASSERT_TRUE(Doll().inLimbo);
    ASSERT_TRUE(Cake().deactivated) << "the load parks what she brings until she is placed";
    Room().SaveScene();

    // The doll file has the cake in her hand, so the list has it here with her, not at home in the den.
    saveData dolls;
    saveTransferData moved;
    ASSERT_EQ(Records::Read("progress_doll.dat", dolls), ReadStatus::Ok);
    ASSERT_EQ(Records::Read("progress_transfer.dat", moved), ReadStatus::Ok);
    // Looks through all parameters of all doll records for the cake's name, so the test does not
    // depend on which parameter holds it.
    ASSERT_THAT(dolls.objectList, testing::Contains(testing::Field(
                                      &objectData::paramList,
                                      testing::Contains(testing::Field(&paramData::paramStringValue, "den/cake")))));
    ASSERT_TRUE(moved.transferList.contains("den/cake"));
    EXPECT_EQ(moved.transferList.at("den/cake").objectTarget, "attic");

    Enter("attic");
    EXPECT_TRUE(Doll().itemsAttached[kRightHandSlot]);
}

TEST_F(SavingTest, ADollThatIsBeingDraggedKeepsItsLook) {
    Spawn("{use: core/catalogue}");
    Spawn("{use: avatar/managers}");
    Step();
    // Uses the name doll_mom each time, so the record written in the den fits the doll made in the
    // attic. SetDoll gives her mom's own look again, which the load then has to replace.
    const auto makeMom = [&] {
        const Ref<Object> mom = Spawn(R"({use: avatar/character, UniqueID: {UniqueName: doll_mom},
            CharacterRenderer: {isDoll: true}, DollhouseItem: {isDoll: true, currentDollID: mom}})");
        Step();
        mom->Find<CharacterRenderer>()->SetDoll("mom");
        return mom->Find<CharacterRenderer>();
    };
    Ref<CharacterRenderer> look = makeMom();
    const std::vector<int> ownLook = look->GetCurrentPart();
    for (const CharacterPart part : {CharacterPart::CLOTHING, CharacterPart::HAT, CharacterPart::ACCESSORY}) {
        look->SelectPart(look->characterPartList[PartNumber(part)][2], part);
    }
    look->overrideHairColor = 6;
    look->SetEmotion(4);
    const std::vector<int> chosenLook = look->GetCurrentPart();
    // If the chosen look were the same as her own, the comparison after the load would pass even
    // with nothing saved.
    ASSERT_NE(chosenLook, ownLook);
    // A plain item in this state gives no record at all, but a doll still gives her doll record,
    // as the table in WhichItemsGiveARecord has it.
    Item("doll_mom").lockedByOther = true;
    engine->SetFocused(false);

    LoadScene("attic");
    look = makeMom();
    Room().LoadFromFile();
    EXPECT_EQ(look->GetCurrentPart(), chosenLook);
    EXPECT_EQ(look->overrideHairColor, 6);
    EXPECT_EQ(look->currentEmotion, 4);
}

TEST_F(SavingTest, ADollThatIsNotHereIsNotMadeFromItsRecord) {
    Spawn("{use: kit/doll, UniqueID: {UniqueName: doll_guest}}");
    SaveAndEnter("attic");
    // A doll's record does not bring her into a scene, unlike that of a made cake, which is enough
    // to build the cake again.
    EXPECT_FALSE(UniqueID::Get("doll_guest"));
}

TEST_F(SavingTest, ADamagedFileCountsAsMissing) {
    // An empty file, JSON that breaks off, JSON of the wrong shape outside and inside, and bytes
    // that are not text. Each goes into all three files at once.
    for (const char* bytes : {"", "{\"sceneName\": \"den\", \"objectL", "[1, 2]",
                              "{\"objectList\": [7], \"transferList\": 7}", "\xff\xfe\x01"}) {
        for (const char* file : {kDenFile, "progress_doll.dat", "progress_transfer.dat"}) dataFolder.Write(file, bytes);
        Enter("den");
        EXPECT_EQ(Cake().object->Position(), kCakeHome) << bytes;
    }
    // The damaged files must not stand in the way of the next ordinary save.
    Move(Cake(), kOnTable);
    SaveAndEnter("den");
    EXPECT_EQ(Cake().object->Position(), kOnTable);
}

TEST_F(SavingTest, ABadRecordCostsOnlyItself) {
    Move(Cake(), kOnTable);
    Room().SaveScene();
    std::string text;
    ASSERT_EQ(Files::Read(kDenFile, text), ReadStatus::Ok);
    // Finds the bracket that opens objectList and puts a record with text for a number in front of
    // the good ones. A reader that stopped at the first error would lose the cake's record behind
    // it.
    const size_t list = text.find('[', text.find("\"objectList\""));
    ASSERT_NE(list, std::string::npos);
    text.insert(list + 1,
                R"({"objectName": "den/towel", "paramList": [{"paramName": "x", "paramIntValue": "lots"}]},)");
    dataFolder.Write(kDenFile, text);

    Enter("den");
    EXPECT_EQ(Cake().object->Position(), kOnTable);
    std::string kept;
    Files::Read(std::string(kDenFile) + ".damaged-1", kept);
    EXPECT_EQ(kept, text) << "the file is kept as it was";
    saveData understood;
    EXPECT_EQ(Records::Read(kDenFile, understood), ReadStatus::Ok) << "and holds what was understood of it";
}

TEST_F(SavingTest, ASaveThatFailsAtAnyWriteLeavesAWholeScene) {
    // The first save has the cake at x = 5, and the one with the failing write tries to store 9.
    // Either may be found afterwards, depending on which write failed, but its home at x = 1 would
    // mean that the scene was lost. FailWrite(0) ends the failures before the scene is entered
    // again.
    for (int nth = 1; nth <= 4; ++nth) {
        Move(Cake(), kOnTable);
        Room().SaveScene();
        Move(Cake(), {9, -7});
        Files::FailWrite(nth);
        Room().SaveScene();
        Files::FailWrite(0);
        Enter("den");
        EXPECT_THAT(Cake().object->Position().x, testing::AnyOf(kOnTable.x, 9)) << nth;
    }
}

TEST_F(SavingTest, NonsenseInARecordIsPassedOver) {
    // The records ask for frames -2 and 3, a cake held by itself, a doll who holds herself and a
    // table, and new objects from paths such as ../scenes/den. None of it may leave a trace, and
    // the load must still finish.
    const saveData save{
        "../elsewhere",
        {Record("den/cake", "",
                {{"currentsprite", -2},
                 {"currentsprite", 3},
                 {"emotion", 99},
                 {"hat", "x"},
                 {"attached0", "den/cake"},
                 {"clothingitem", "../../ui"}}),
         Record("doll_tot", "",
                {{"attached0", "doll_tot"},
                 {"attached1", "den/table"},
                 {"attachedprefab2", "kit/stage"},
                 {"emotion", -1}}),
         Record("a", "kit/surface", {}), Record("b", "../scenes/den", {}), Record("c", "/etc/passwd", {})}};
    ASSERT_TRUE(Records::Write(kDenFile, save));
    Enter("den");
    EXPECT_EQ(Cake().currentSprite, kUntouched);
    EXPECT_EQ(Cake().clothingItemName, "");
    EXPECT_THAT(Doll().itemsAttached, testing::Each(testing::IsFalse()));
    for (const char* name : {"a", "b", "c"}) EXPECT_FALSE(UniqueID::Get(name)) << name;

    // Deleted first, so that finding it again proves where SaveToFile wrote, although the loaded
    // record gave its scene as ../elsewhere.
    Files::Delete(kDenFile);
    Room().SaveToFile();
    EXPECT_TRUE(Files::Exists(kDenFile)) << "the file is named after the scene, not after what it says";
}

TEST_F(SavingTest, AResetLastsWithoutAnotherSaveButAGuestsDoesNot) {
    Doll().object->SetActive(false);  // Resetting a doll takes the doll menu.
    Move(Cake(), kOnTable);
    Room().SaveScene();
    // A guest's reset changes the room but not the file. The cake goes home at once, and entering
    // again brings back the saved place on the table.
    Room().ResetSceneForGuest();
    EXPECT_EQ(Cake().object->Position(), kCakeHome);
    Enter("den");
    EXPECT_EQ(Cake().object->Position(), kOnTable);

    Doll().object->SetActive(false);
    Room().ResetScene();
    Enter("den");
    EXPECT_EQ(Cake().object->Position(), kCakeHome);
}

TEST_F(SavingTest, NothingIsWrittenInASharedRoom) {
    Room().bSinglePlayer = false;
    // Counting the writes also catches a file that is rewritten with the same content.
    const int writes = Files::WriteCount();
    Room().SaveScene();
    EXPECT_EQ(Files::WriteCount(), writes);
}

}  // namespace
}  // namespace roam
