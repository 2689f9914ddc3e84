// Save files that players have today, kept in tests/support/saves/: each folder holds what a real run of the game left
// in its data folder, and beside each record file, as NAME.again, what that same build saved after loading the folder
// and playing one second untouched. A later build must load them and save the same records again.

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/loading_screen.h"
#include "items/item/item_state.h"
#include "items/room_manager.h"
#include "items/save_record.h"
#include "items/unique_id.h"
#include "platform/scene/scenes.h"
#include "platform/scene/type.h"
#include "platform/storage/files.h"
#include "platform/storage/records.h"
#include "support/engine_test.h"

namespace roam {
namespace {

struct Case {
    const char* folder;
    const char* scene;
};

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

/// The records by object name.
std::map<std::string, objectData> ByName(const saveData& save) {
    std::map<std::string, objectData> records;
    for (const objectData& record : save.objectList) records[record.objectName] = record;
    return records;
}

/// Whether the scene's own content places the object: it belongs to the scene, and is neither a copy made in play
/// nor a doll, which comes and goes.
bool IsPlacedByContent(const Ref<Object>& object, const std::string& scene) {
    const Ref<UniqueID> identity = object ? object->Find<UniqueID>() : nullptr;
    return identity && identity->UniqueOrigin == scene && object->Path().find("(Clone)") == std::string::npos &&
           !item_state::IsDoll(*object);
}

/// The objects of the loaded scene that began to be saved after the file was made: those that its content places and
/// that the file does not know. A record of theirs is new and changes no other; any other new record, such as a
/// second copy of an item, is a fault.
std::set<std::string> NewlySaved(const saveData& kept, const saveData& saved, const std::string& scene) {
    const auto before = ByName(kept);
    std::set<std::string> newly;
    for (const objectData& record : saved.objectList) {
        if (!before.contains(record.objectName) && IsPlacedByContent(UniqueID::Get(record.objectName), scene)) {
            newly.insert(record.objectName);
        }
    }
    return newly;
}

void ExpectSameRecords(const saveData& kept, const saveData& saved, const std::set<std::string>& newly,
                       const std::string& file) {
    const auto before = ByName(kept);
    auto after = ByName(saved);
    std::erase_if(after, [&](const auto& each) { return newly.contains(each.first); });
    for (const auto& [name, record] : before) {
        const auto found = after.find(name);
        if (found == after.end()) {
            ADD_FAILURE() << file << " lost " << name;
            continue;
        }
        EXPECT_EQ(found->second.objectType, record.objectType) << file << " " << name;
        EXPECT_EQ(found->second.objectResourceName, record.objectResourceName) << file << " " << name;
        ASSERT_EQ(found->second.paramList.size(), record.paramList.size()) << file << " " << name;
        for (size_t i = 0; i < record.paramList.size(); ++i) {
            const paramData &was = record.paramList[i], &is = found->second.paramList[i];
            EXPECT_EQ(is.paramName, was.paramName) << file << " " << name;
            EXPECT_EQ(is.paramStringValue, was.paramStringValue) << file << " " << name << " " << was.paramName;
            EXPECT_EQ(is.paramIntValue, was.paramIntValue) << file << " " << name << " " << was.paramName;
            EXPECT_NEAR(is.paramFloatValue, was.paramFloatValue, 0.01) << file << " " << name << " " << was.paramName;
        }
    }
    EXPECT_EQ(after.size(), before.size()) << file;
}

/// Each record's kind and name, in the file's order, leaving out those that began to be saved later.
std::vector<std::string> Sequence(const saveData& save, const std::set<std::string>& newly) {
    std::vector<std::string> sequence;
    for (const objectData& record : save.objectList) {
        if (!newly.contains(record.objectName)) sequence.push_back(record.objectType + " " + record.objectName);
    }
    return sequence;
}

/// A record file as the older build saved it again, and as this build saves it after loading it.
struct SavedAgain {
    std::string file;
    saveData kept, saved;
    std::set<std::string> newlySaved;
};

class PresentSavesTest : public EngineTest, public testing::WithParamInterface<Case> {
protected:
    const std::filesystem::path kept = std::filesystem::path(ROAM_TEST_SAVES) / GetParam().folder;

    std::vector<SavedAgain> LoadAndSaveAgain() {
        std::vector<std::string> records;
        for (const auto& entry : std::filesystem::directory_iterator(kept)) {
            const std::string name = entry.path().filename().string();
            if (name.ends_with(".again")) continue;
            dataFolder.Write(name, ReadText(entry.path()));
            if (name.starts_with("progress_") && name != "progress_transfer.dat") records.push_back(name);
        }
        Restart();
        LoadScene("main");
        // As a player goes: behind the loading screen, which applies the records once the scene has settled.
        Ref<loadingscreen> loading = loadingscreen::Instance();
        if (!loading) {
            Spawn("{use: app/loading_cover}");
            Step();
            loading = loadingscreen::Instance();
        }
        loading->Load(GetParam().scene);
        if (!RunUntil([&] { return Scenes::ActiveName() == GetParam().scene && loading->isFullyLoaded; }, 30)) {
            ADD_FAILURE() << GetParam().scene << " did not load";
            return {};
        }
        RunFor(1);
        NetworkRoomManager::Instance()->SaveScene();

        std::vector<SavedAgain> files;
        for (const std::string& name : records) {
            const std::optional<Json> was = Json::Parse(ReadText(kept / (name + ".again")));
            SavedAgain& file = files.emplace_back(SavedAgain{name, {}, {}});
            EXPECT_TRUE(was && FromJson(*was, file.kept)) << name;
            EXPECT_EQ(Records::Read(name, file.saved), ReadStatus::Ok) << name;
            file.newlySaved = NewlySaved(file.kept, file.saved, GetParam().scene);
        }
        return files;
    }
};

TEST_P(PresentSavesTest, LoadAndSaveAgainUnchanged) {
    for (const SavedAgain& file : LoadAndSaveAgain())
        ExpectSameRecords(file.kept, file.saved, file.newlySaved, file.file);
}

// A scene's file holds its items, then its hotspots, then its decoration slots, then its saved fields, each kind in
// the order in which the scene finds them: saved again, every record stands where it stood.
TEST_P(PresentSavesTest, TheRecordsKeepTheFilesOrder) {
    for (const SavedAgain& file : LoadAndSaveAgain())
        EXPECT_EQ(Sequence(file.saved, file.newlySaved), Sequence(file.kept, file.newlySaved)) << file.file;
}

INSTANTIATE_TEST_SUITE_P(Saves, PresentSavesTest,
                         testing::Values(Case{"home", "dollhouse_home"}, Case{"treehouse", "treehouse"},
                                         Case{"town", "dollhouse_town"}),
                         [](const auto& info) { return std::string(info.param.folder); });

}  // namespace
}  // namespace roam
