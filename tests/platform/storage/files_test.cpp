#include "platform/storage/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "platform/storage/preferences.h"
#include "platform/storage/records.h"
#include "support/temp_folder.h"

namespace roam {
namespace {

class Storage : public testing::Test {
protected:
    Storage() { Restart(); }

    void Restart() {
        Files::Open(DataFolder());
        Preferences::Load();
    }
    std::string DataFolder() const { return folder.Path() + "/data"; }
    static std::string Bytes(std::string_view name) {
        std::string bytes;
        Files::Read(name, bytes);
        return bytes;
    }
    auto FileCount() const { return std::distance(std::filesystem::directory_iterator(DataFolder()), {}); }

    TempFolder folder;
};

TEST_F(Storage, AFullDiskAtAnyWriteLeavesEveryFileWhole) {
    const std::vector<std::string> names = {"a.dat", "b.dat", "c.dat"};
    for (size_t failing = 0; failing < names.size(); ++failing) {
        for (const auto& name : names) ASSERT_TRUE(Files::Write(name, "old"));
        Files::FailWrite(static_cast<int>(failing) + 1);
        for (size_t i = 0; i < names.size(); ++i) {
            EXPECT_EQ(bool(Files::Write(names[i], "new and longer")), i != failing);
            EXPECT_EQ(Bytes(names[i]), i == failing ? "old" : "new and longer");
        }
        EXPECT_EQ(FileCount(), 3);
    }
}

TEST_F(Storage, SavingWhatAFileHoldsAlreadyTouchesNothing) {
    ASSERT_TRUE(Files::Write("a.dat", "same"));
    const auto written = std::filesystem::last_write_time(Files::Path("a.dat"));
    Files::FailWrite(1);
    EXPECT_TRUE(Files::Write("a.dat", "same"));
    EXPECT_EQ(Files::WriteCount(), 1);
    EXPECT_EQ(std::filesystem::last_write_time(Files::Path("a.dat")), written);

    // The armed failure strikes the next real write.
    EXPECT_FALSE(Files::Write("a.dat", "sane"));
    EXPECT_EQ(Bytes("a.dat"), "same");
    for (const char* bytes : {"sane", "", "same"}) {
        ASSERT_TRUE(Files::Write("a.dat", bytes));
        EXPECT_EQ(Bytes("a.dat"), bytes);
    }
    EXPECT_TRUE(Files::Write("b.dat", ""));
    EXPECT_TRUE(Files::Exists("b.dat"));
    EXPECT_EQ(Files::WriteCount(), 6);
}

TEST_F(Storage, AWriteThatTheSystemCutsShortIsAFailure) {
    ASSERT_TRUE(Files::Write("a.dat", "old"));
    const auto writePastTheLimit = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::_Exit(Files::Write("a.dat", std::string(5000, 'x')) ? 1 : 0);
    };
    EXPECT_EXIT(writePastTheLimit(), testing::ExitedWithCode(0), "");
    EXPECT_EQ(Bytes("a.dat"), "old");
}

TEST_F(Storage, AKillInMidWriteLeavesThePreviousFileAndNoLitter) {
    ASSERT_TRUE(Files::Write("a.dat", "old"));
    Files::FailWrite(1, Files::Fault::Killed);
    EXPECT_EXIT(Files::Write("a.dat", "new and longer"), testing::KilledBySignal(SIGKILL), "");
    Restart();
    EXPECT_EQ(Bytes("a.dat"), "old");
    EXPECT_EQ(FileCount(), 1);
}

TEST_F(Storage, FilesChangedTogetherAreKeptWholeOrNotAtAllWhereverTheGameDies) {
    // One action: a changes, b is made, c goes, and a changes again; the scope's writes are its journal's and a's, b's.
    const auto act = [] {
        const Files::Together together;
        Files::Write("a.dat", "coins: 100");
        const Files::Together inner;  // Scopes nest, and the outermost one decides.
        Files::Write("b.dat", "building");
        Files::Delete("c.dat");
        Files::Write("a.dat", "coins: 90");
    };
    const auto begin = [this] {
        std::filesystem::remove_all(DataFolder());
        Restart();
        ASSERT_TRUE(Files::Write("a.dat", "coins: 250"));
        ASSERT_TRUE(Files::Write("c.dat", "ticket"));
    };
    begin();
    const int before = Files::WriteCount();
    act();
    const int writes = Files::WriteCount() - before;
    Restart();
    EXPECT_EQ(Bytes("a.dat"), "coins: 90");
    EXPECT_EQ(Bytes("b.dat"), "building");
    EXPECT_FALSE(Files::Exists("c.dat"));
    EXPECT_EQ(FileCount(), 2);
    EXPECT_EQ(writes, 6);

    for (int nth = 1; nth <= writes; ++nth) {
        begin();
        Files::FailWrite(nth, Files::Fault::Killed);
        EXPECT_EXIT(act(), testing::KilledBySignal(SIGKILL), "") << "at write " << nth;
        Restart();
        EXPECT_EQ(Bytes("a.dat"), "coins: 250") << "at write " << nth;
        EXPECT_FALSE(Files::Exists("b.dat")) << "at write " << nth;
        EXPECT_EQ(Bytes("c.dat"), "ticket") << "at write " << nth;
        EXPECT_EQ(FileCount(), 2) << "at write " << nth;
    }
}

TEST_F(Storage, AFullDiskAtTheJournalLeavesTheFileAsItWasAndTheRetryIsKeptTogether) {
    ASSERT_TRUE(Files::Write("a.dat", "coins: 250"));
    const auto act = [] {
        const Files::Together together;
        Files::FailWrite(1);  // The journal's write, before a's.
        EXPECT_FALSE(Files::Write("a.dat", "coins: 150"));
        EXPECT_EQ(Bytes("a.dat"), "coins: 250");
        EXPECT_TRUE(Files::Write("a.dat", "coins: 150"));
        Files::FailWrite(1, Files::Fault::Killed);
        Files::Write("b.dat", "building");
    };
    EXPECT_EXIT(act(), testing::KilledBySignal(SIGKILL), "");
    Restart();
    EXPECT_EQ(Bytes("a.dat"), "coins: 250");
    EXPECT_EQ(FileCount(), 1);
}

TEST_F(Storage, NamesCannotLeaveTheFolder) {
    using namespace std::string_literals;
    for (const auto& name : {""s, ".."s, "../escape"s, "/tmp/escape"s, "a/b"s, ".hidden"s, "a\0b"s}) {
        EXPECT_FALSE(Files::Write(name, "x")) << name;
        EXPECT_FALSE(Files::Exists(name)) << name;
    }
    EXPECT_EQ(FileCount(), 0);
}

TEST_F(Storage, DamagedRecordsAreSetAsideAndNeverOverwritten) {
    Json value = 7;
    EXPECT_EQ(Records::Read("a.dat", value), ReadStatus::Missing);
    Files::Write("a.dat", "");
    EXPECT_EQ(Records::Read("a.dat", value), ReadStatus::Empty);
    for (const char* garbage : {"{first", "{second"}) {
        Files::Write("a.dat", garbage);
        EXPECT_EQ(Records::Read("a.dat", value), ReadStatus::Damaged);
    }
    EXPECT_EQ(value, Json(7));
    EXPECT_EQ(Bytes("a.dat.damaged-1"), "{first");
    EXPECT_EQ(Bytes("a.dat.damaged-2"), "{second");

    std::filesystem::create_directory(Files::Path("unreadable.dat"));
    EXPECT_EQ(Records::Read("unreadable.dat", value), ReadStatus::Damaged);
    EXPECT_TRUE(Records::Write("unreadable.dat", value));
}

struct Basket {
    int apples = 1;
    std::optional<std::string> label;

    static void Describe(Type<Basket>& type) {
        type.Field("apples", &Basket::apples);
        type.Field("label", &Basket::label);
    }
    bool operator==(const Basket&) const = default;
};

TEST_F(Storage, DescribedRecordsComeBackWholeOrNotAtAll) {
    const std::vector<Basket> saved = {{3, ""}, {4, std::nullopt}};
    std::vector<Basket> read;
    ASSERT_TRUE(Records::Write("a.dat", saved));
    EXPECT_EQ(Records::Read("a.dat", read), ReadStatus::Ok);
    EXPECT_EQ(read, saved);

    Files::Write("a.dat", R"([{"apples": 9}, {"apples": "many"}])");
    EXPECT_EQ(Records::Read("a.dat", read), ReadStatus::Damaged);
    EXPECT_EQ(read, saved);
    EXPECT_TRUE(Files::Exists("a.dat.damaged-1"));

    Files::Write("a.dat", R"([{"label": "from an older version"}])");
    EXPECT_EQ(Records::Read("a.dat", read), ReadStatus::Ok);
    EXPECT_EQ(read.at(0).apples, 1);
}

TEST_F(Storage, PreferencesKeepTheirKindsAndReachTheDiskOnlyWhenFlushed) {
    Preferences::SetInt("night", 1);
    Preferences::SetFloat("posx", 2);
    Preferences::SetString("version", "3");
    Files::FailWrite(1);
    EXPECT_FALSE(Preferences::Flush());
    EXPECT_TRUE(Preferences::Flush());

    Preferences::SetInt("night", 1);
    Preferences::Flush();
    EXPECT_EQ(Files::WriteCount(), 2);

    Preferences::SetInt("unflushed", 1);
    Restart();
    EXPECT_EQ(Preferences::GetInt("night"), 1);
    EXPECT_EQ(Preferences::GetFloat("posx"), 2);
    EXPECT_EQ(Preferences::GetString("version"), "3");
    EXPECT_EQ(Preferences::GetInt("version", -1), -1);
    EXPECT_FALSE(Preferences::Has("unflushed"));
}

}  // namespace
}  // namespace roam
