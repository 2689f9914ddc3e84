// A component that marks fields saved is kept in its scene's save file, with no saving code of its own.

#include "items/room_manager.h"
#include "items/save_record.h"
#include "platform/scene/scenes.h"
#include "platform/scene/type.h"
#include "platform/storage/records.h"
#include "support/engine_test.h"
#include "support/item_scenes.h"

namespace roam {
namespace {

constexpr const char* kDenFile = "progress_den.dat";

class Letterbox : public Component {
public:
    // Three cases side by side: letters and sender share one callback, stamps is saved without a
    // callback, and colour can be set by content but is not saved.
    static void Describe(Type<Letterbox>& type) {
        type.Field("letters", &Letterbox::letters).Saved(&Letterbox::ShowFlag);
        type.Field("sender", &Letterbox::sender).Saved(&Letterbox::ShowFlag);
        type.Field("stamps", &Letterbox::stamps).Saved();
        type.Field("colour", &Letterbox::colour);
    }

    int letters = 0;
    std::string sender;
    std::vector<float> stamps;
    std::string colour = "red";
    /// What the flag showed when the save was read, and how often it was raised.
    std::string flagShown;
    int flagRaised = 0;

    // Puts both fields into one string, so a call that came too early would show: with letters set
    // to 3 and sender still empty it would give "3 from ".
    void ShowFlag() {
        flagShown = std::to_string(letters) + " from " + sender;
        ++flagRaised;
    }
};
ROAM_COMPONENT(Letterbox);

class SavedFieldsTest : public EngineTest {
protected:
    SavedFieldsTest() {
        // The letterbox joins the den's content before the scene is loaded. It has a UniqueID
        // because its record is matched by the name den/letterbox.
        for (const auto& [path, scene] : kItemScenes) {
            std::string text = scene;
            if (path == std::string_view("scenes/den.yaml")) {
                text += "- {name: letterbox, UniqueID: {}, Letterbox: {letters: 1, colour: blue}}\n";
            }
            AddContent(path, text);
        }
        Enter();
    }

    // The scene is loaded and stepped first, so that there is a room manager to ask and a
    // letterbox to fill. What LoadFromFile reads then replaces the values from content.
    void Enter() {
        LoadScene("den");
        Step();
        NetworkRoomManager::Instance()->LoadFromFile();
        Step(2);
    }

    static Letterbox& Box() { return *Scenes::Find<Letterbox>(); }
};

TEST_F(SavedFieldsTest, AreKeptAcrossARestartAndTheRestComesFromContent) {
    EXPECT_EQ(Box().letters, 1) << "content gives the starting value";
    Box().letters = 3;
    Box().sender = "Grandma \"Rosie\"";
    Box().stamps = {0.5f, 2};
    // Not marked as saved, so the content's blue has to come back after the restart and not this
    // green.
    Box().colour = "green";
    NetworkRoomManager::Instance()->SaveScene();

    Restart();
    Enter();
    EXPECT_EQ(Box().letters, 3);
    EXPECT_EQ(Box().sender, "Grandma \"Rosie\"");
    EXPECT_EQ(Box().stamps, (std::vector<float>{0.5f, 2}));
    EXPECT_EQ(Box().colour, "blue") << "not saved";
    EXPECT_EQ(Box().flagShown, "3 from Grandma \"Rosie\"") << "called once both of its fields were set";
    EXPECT_EQ(Box().flagRaised, 1);

    saveData save;
    ASSERT_EQ(Records::Read(kDenFile, save), ReadStatus::Ok);
    const auto record = std::ranges::find(save.objectList, "Letterbox", &objectData::objectType);
    ASSERT_NE(record, save.objectList.end());
    EXPECT_EQ(record->objectName, "den/letterbox");
    // One parameter each for letters, sender and stamps. A fourth would mean that colour had got
    // into the file.
    EXPECT_EQ(record->paramList.size(), 3u);
}

TEST_F(SavedFieldsTest, AFieldThatDoesNotReadKeepsItsValueAndTheOthersLoad) {
    // Values are kept as JSON text. Here letters is a string where a number is due and stamps
    // breaks off in the middle, while sender reads well. The colour entry is valid text, but for a
    // field that is not saved.
    saveData save{"den", {}};
    save.objectList.push_back({.objectName = "den/letterbox",
                               .objectType = "Letterbox",
                               .paramList = {{"letters", std::string("\"many\"")},
                                             {"sender", std::string("\"Grandpa\"")},
                                             {"stamps", std::string("[1, not json")},
                                             {"colour", std::string("\"black\"")}}});
    Restart();  // The game that closes keeps its own den, which the file below then replaces.
    ASSERT_TRUE(Records::Write(kDenFile, save));
    Enter();
    EXPECT_EQ(Box().letters, 1);
    EXPECT_EQ(Box().sender, "Grandpa");
    EXPECT_TRUE(Box().stamps.empty());
    EXPECT_EQ(Box().colour, "blue") << "a field that is not saved is not read from the file";
    // The callback runs because sender was read, although letters, which shares it, was not. So
    // the text combines the content's 1 with the file's Grandpa.
    EXPECT_EQ(Box().flagShown, "1 from Grandpa") << "what did read is shown";
}

// The fixture has already gone through LoadFromFile, so a zero here shows that loading alone does
// not raise the flag.
TEST_F(SavedFieldsTest, NothingIsCalledWithoutASave) { EXPECT_EQ(Box().flagRaised, 0); }

}  // namespace
}  // namespace roam
