/*
 * Checks how files that belong to items are named after them, how the name is read back, and which
 * of these files are removed when no save mentions their item. The first two tests are pure text
 * work. The last one writes saves and files into a temporary folder, runs the clean-up once and
 * looks at what is left.
 */
#include "items/item_files.h"

#include <gtest/gtest.h>

#include "items/save_record.h"
#include "platform/storage/files.h"
#include "platform/storage/records.h"
#include "support/temp_folder.h"

namespace roam {
namespace {

// Letters and digits stay, and every other byte becomes an underscore and two hex digits. The
// underscore is itself spelled out as _5f, which keeps the way back unambiguous. The name with a
// zero byte is given its length of 7, or it would end at that byte.
TEST(ItemFiles, NamesSpellAnyUniqueNameSafelyAndBack) {
    struct Case {
        std::string uniqueName;
        std::string file;
    };
    const std::vector<Case> cases = {
        {"dollhouse_police/photo/photo000", "item.dollhouse_5fpolice_2fphoto_2fphoto000.png"},
        {"a_b", "item.a_5fb.png"},  // Not the same file as "a/b".
        {"a/b", "item.a_2fb.png"},
        {"../../etc/passwd", "item._2e_2e_2f_2e_2e_2fetc_2fpasswd.png"},
        {"photo(Clone) 1", "item.photo_28Clone_29_201.png"},
        {std::string("\xc3\xa9t\xc3\xa9\0x", 7), "item._c3_a9t_c3_a9_00x.png"},
        {"", ""},
        {std::string(60, '/'), ""},  // Too long to be a file.
    };
    for (const Case& test : cases) {
        const std::string file = item_files::NameFor(test.uniqueName, "png");
        EXPECT_EQ(file, test.file) << test.uniqueName;
        // An empty result means that the item can have no file, so there is nothing to read back.
        if (file.empty()) continue;
        EXPECT_TRUE(Files::IsSafeName(file)) << file;
        EXPECT_EQ(item_files::ItemOf(file), test.uniqueName) << file;
    }
}

// Each name breaks one part of the pattern: a missing prefix or item name, an escape that is cut
// short or not hex, no extension, or a character that should have been escaped.
TEST(ItemFiles, FilesThatItDidNotNameAreNoItemsOfIt) {
    for (const char* file : {"photo.png", "item.png", "item.a_2.png", "item.a_zz.png", "item.a_2f", "item.a b.png"}) {
        EXPECT_EQ(item_files::ItemOf(file), std::nullopt) << file;
    }
}

// An item is known if it has a record of its own, like the photo of the police scene, or if its
// name is a parameter of another record, like the photo that the doll holds.
TEST(ItemFiles, OnlyFilesOfItemsThatSomeSaveStillKnowsAreKept) {
    TempFolder folder;
    Files::Open(folder.Path());
    objectData lying{.objectName = "police/photo000", .objectType = "DollhouseItem"};
    objectData holder{.objectName = "doll_mom", .objectType = "DollhouseItem"};
    holder.paramList.emplace_back("held0", "home/photo001");
    ASSERT_TRUE(Records::Write("progress_police.dat", saveData{"police", {lying}}));
    ASSERT_TRUE(Records::Write("progress_doll.dat", saveData{"home", {holder}}));
    // A damaged save that was set aside counts for nothing, and is left as it is.
    ASSERT_TRUE(Files::Write("progress_mall.dat.damaged-1", "{\"objectName\": \"mall/photo002\"}"));
    const std::vector<std::string> kept = {"police/photo000", "home/photo001"};
    const std::vector<std::string> forgotten = {"police/photo003", "mall/photo002"};
    for (const auto& names : {kept, forgotten}) {
        for (const std::string& name : names) ASSERT_TRUE(Files::Write(item_files::NameFor(name, "png"), "pixels"));
    }
    ASSERT_TRUE(Files::Write("item.a_zz.png", "not named by the game"));
    ASSERT_TRUE(Files::Write("preferences.json", "{}"));

    item_files::ForgetUnsaved();

    for (const std::string& name : kept) EXPECT_TRUE(Files::Exists(item_files::NameFor(name, "png"))) << name;
    for (const std::string& name : forgotten) EXPECT_FALSE(Files::Exists(item_files::NameFor(name, "png"))) << name;
    // Has the prefix of an item file but cannot be read back to a name, so no save can claim it
    // and it goes. Files without that prefix are left alone.
    EXPECT_FALSE(Files::Exists("item.a_zz.png"));
    EXPECT_TRUE(Files::Exists("preferences.json"));
    EXPECT_TRUE(Files::Exists("progress_mall.dat.damaged-1"));
}

}  // namespace
}  // namespace roam
