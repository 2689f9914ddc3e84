/*
 * Checks that saved files survive full disks, kills and damage, from single writes up to records
 * and preferences. Files::FailWrite arms a fault at the nth write from then on, and Restart opens
 * the same folder again as the next start of the game would. Deaths are played in a child process,
 * after which the parent looks at what is left on disk. Writes inside a Files::Together scope are
 * preceded by a journal of the old contents, from which a failed or interrupted action is undone.
 * The Journal fixture supplies one such action and the checks for its two outcomes.
 */
#include "platform/storage/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/storage/preferences.h"
#include "platform/storage/records.h"
#include "platform/text.h"
#include "support/temp_folder.h"

namespace roam {
namespace {

class Storage : public testing::Test {
protected:
    Storage() { Restart(); }

    // Stands for a new start of the game. The folder is opened first because the preferences are
    // read from it.
    void Restart() {
        Files::Open(DataFolder());
        Preferences::Load();
    }
    std::string DataFolder() const { return folder.Path() + "/data"; }
    // The result of Read is dropped, so a missing file and an empty one both give an empty string;
    // tests that must tell them apart ask Files::Exists as well.
    static std::string Bytes(std::string_view name) {
        std::string bytes;
        Files::Read(name, bytes);
        return bytes;
    }
    /// The game's files, without the lock by which it holds the folder.
    auto FileCount() const {
        // Counts everything else in the folder, so leftovers of a write, journals and files set
        // aside all raise the number.
        return std::ranges::count_if(std::filesystem::directory_iterator(DataFolder()),
                                     [](const auto& entry) { return entry.path().filename() != ".lock"; });
    }

    // As a member it exists before the constructor's body calls Restart, which needs its path.
    TempFolder folder;
};

TEST_F(Storage, AFullDiskAtAnyWriteLeavesEveryFileWhole) {
    const std::vector<std::string> names = {"a.dat", "b.dat", "c.dat"};
    for (size_t failing = 0; failing < names.size(); ++failing) {
        for (const auto& name : names) ASSERT_TRUE(Files::Write(name, "old"));
        // The count starts at the next write, hence the + 1. All three new contents differ from
        // the old ones, so each write below uses up one count.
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
    // Armed before the repeated save: if that save wrote anything, it would fail here instead of
    // returning true.
    Files::FailWrite(1);
    EXPECT_TRUE(Files::Write("a.dat", "same"));
    EXPECT_EQ(Files::WriteCount(), 1);
    EXPECT_EQ(std::filesystem::last_write_time(Files::Path("a.dat")), written);

    // The armed failure strikes the next real write.
    EXPECT_FALSE(Files::Write("a.dat", "sane"));
    // sane and same have equal lengths, so comparing sizes alone would have taken the new text for
    // the old one and skipped the write.
    EXPECT_EQ(Bytes("a.dat"), "same");
    for (const char* bytes : {"sane", "", "same"}) {
        ASSERT_TRUE(Files::Write("a.dat", bytes));
        EXPECT_EQ(Bytes("a.dat"), bytes);
    }
    // A missing file and an empty one hold the same bytes, yet the save must still create the
    // file.
    EXPECT_TRUE(Files::Write("b.dat", ""));
    EXPECT_TRUE(Files::Exists("b.dat"));
    // One for the first save, one for the save that failed, three in the loop and one for b.dat;
    // the repeated save is not counted.
    EXPECT_EQ(Files::WriteCount(), 6);
}

TEST_F(Storage, AWriteThatTheSystemCutsShortIsAFailure) {
    ASSERT_TRUE(Files::Write("a.dat", "old"));
    const auto writePastTheLimit = [] {
        // Without this the signal sent at the limit would kill the process before Write could
        // report anything.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1000, 1000};
        // The limit lasts as long as the process, so it is set only in the child that EXPECT_EXIT
        // runs.
        setrlimit(RLIMIT_FSIZE, &limit);
        // Exit code 0 means that Write returned false, which is what the test expects.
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
    // Only a.dat may remain, with no half-written file beside it.
    EXPECT_EQ(FileCount(), 1);
}

TEST_F(Storage, FilesChangedTogetherAreKeptWholeOrNotAtAllWhereverTheGameDies) {
    // One action: a changes, b is made, c goes, and a changes again; the scope's writes are its journal's and a's, b's.
    const auto act = [] {
        const Files::Together together;
        Files::Write("a.dat", "coins: 100");
        // It is destroyed before the outer scope. If its end settled the action, a death after it
        // could no longer be undone.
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
    // A first run without a fault counts the writes, so that the loop below can strike at each of
    // them.
    const int before = Files::WriteCount();
    act();
    const int writes = Files::WriteCount() - before;
    Restart();
    EXPECT_EQ(Bytes("a.dat"), "coins: 90");
    EXPECT_EQ(Bytes("b.dat"), "building");
    EXPECT_FALSE(Files::Exists("c.dat"));
    EXPECT_EQ(FileCount(), 2);
    // a takes two writes, its journal and itself, b two more, and c one, since deleting writes
    // only the journal. The second change of a adds two.
    EXPECT_EQ(writes, 7);  // The journal again for a's second content.

    for (int nth = 1; nth <= writes; ++nth) {
        begin();
        // The child dies at the armed write, and this process lives on to restart on the folder it
        // left.
        Files::FailWrite(nth, Files::Fault::Killed);
        EXPECT_EXIT(act(), testing::KilledBySignal(SIGKILL), "") << "at write " << nth;
        Restart();
        EXPECT_EQ(Bytes("a.dat"), "coins: 250") << "at write " << nth;
        EXPECT_FALSE(Files::Exists("b.dat")) << "at write " << nth;
        EXPECT_EQ(Bytes("c.dat"), "ticket") << "at write " << nth;
        // The two are a and c; a journal left behind after the undo would make three.
        EXPECT_EQ(FileCount(), 2) << "at write " << nth;
    }
}

TEST_F(Storage, AFullDiskAtTheJournalLeavesTheFileAsItWasAndTheRetryIsKeptTogether) {
    ASSERT_TRUE(Files::Write("a.dat", "coins: 250"));
    {
        const Files::Together together;
        Files::FailWrite(1);  // The journal's write, before a's.
        EXPECT_FALSE(Files::Write("a.dat", "coins: 150"));
        EXPECT_EQ(Bytes("a.dat"), "coins: 250");
    }
    // The attempt that failed must not count as having recorded a's old content. The retry has to
    // journal it anew, or the restart could not bring back 250.
    const auto retry = [] {
        const Files::Together together;
        EXPECT_TRUE(Files::Write("a.dat", "coins: 150"));
        // Armed after a has been written, so the next write, the journal's for b, is the one that
        // kills.
        Files::FailWrite(1, Files::Fault::Killed);
        Files::Write("b.dat", "building");
    };
    EXPECT_EXIT(retry(), testing::KilledBySignal(SIGKILL), "");
    Restart();
    EXPECT_EQ(Bytes("a.dat"), "coins: 250");
    EXPECT_EQ(FileCount(), 1);
}

/// One action of three files, as the tests of the journal use it: a changes, b is made, c goes.
class Journal : public Storage {
protected:
    void Begin() {
        std::filesystem::remove_all(DataFolder());
        Restart();
        ASSERT_TRUE(Files::Write("a.dat", "coins: 250"));
        ASSERT_TRUE(Files::Write("c.dat", "ticket"));
    }
    // Opens no scope itself, so that each caller decides where the action begins and ends.
    static void Act() {
        Files::Write("a.dat", "coins: 90");
        Files::Write("b.dat", "building");
        Files::Delete("c.dat");
    }
    /// What a game leaves that dies once the action's files are written, before the action ends.
    void DieInTheMiddle() {
        Begin();
        const auto die = [] {
            const Files::Together together;
            Act();
            // _Exit runs no destructors, so the scope never ends and its journal stays on disk.
            std::_Exit(0);
        };
        EXPECT_EXIT(die(), testing::ExitedWithCode(0), "");
    }
    // Reads through Files, and so checks whichever folder was opened last.
    void ExpectUndone(const std::string& when) const {
        EXPECT_EQ(Bytes("a.dat"), "coins: 250") << when;
        EXPECT_FALSE(Files::Exists("b.dat")) << when;
        EXPECT_EQ(Bytes("c.dat"), "ticket") << when;
    }
    void ExpectLeftAsTheDeadGameLeftIt(const std::string& when) const {
        EXPECT_EQ(Bytes("a.dat"), "coins: 90") << when;
        EXPECT_EQ(Bytes("b.dat"), "building") << when;
        EXPECT_FALSE(Files::Exists("c.dat")) << when;
    }
    std::vector<std::string> Journals() const {
        return Named([](const std::string& name) { return name.starts_with(".undo"); });
    }
    // A journal set aside is found here and no longer by Journals, so its new name does not begin
    // with .undo.
    std::vector<std::string> SetAside() const {
        return Named([](const std::string& name) { return name.find(".damaged-") != std::string::npos; });
    }
    std::vector<std::string> Named(const std::function<bool(const std::string&)>& wanted) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(DataFolder())) {
            if (wanted(entry.path().filename().string())) names.push_back(entry.path().filename().string());
        }
        return names;
    }
};

TEST_F(Journal, AFullDiskAtAnyWriteOfAnActionPutsItsFilesBackAtOnceAndRefusesTheRest) {
    int writes = 0;
    // The number of writes is known only after the first round has measured it, hence the separate
    // condition for nth == 1.
    for (int nth = 1; nth == 1 || nth <= writes; ++nth) {
        Begin();
        const int before = Files::WriteCount();
        if (nth == 1) {
            {
                const Files::Together together;
                Act();
            }
            writes = Files::WriteCount() - before;
            // The measuring run has changed the files, so the start is laid out again before the
            // fault is armed.
            Begin();
        }
        Files::FailWrite(nth);
        {
            const Files::Together together;
            Act();
            // The scope is still open here: the files go back when the write fails, not when the
            // scope ends, and what Act does after the failure must not change them again.
            ExpectUndone(Concat("at once, write ", nth));
        }
        ExpectUndone(Concat("write ", nth));
        EXPECT_EQ(Journals(), std::vector<std::string>()) << "write " << nth;
        Restart();
        ExpectUndone(Concat("after a restart, write ", nth));
        {
            const Files::Together again;  // There is room once more.
            Act();
        }
        ExpectLeftAsTheDeadGameLeftIt(Concat("tried again after write ", nth));
    }
    // Two each for a and b, and c's journal. This also shows that the loop did not end early.
    EXPECT_EQ(writes, 5);
}

TEST_F(Journal, WhatMemoryHoldsBesideTheFilesGoesBackWithThemAndThePlayerIsTold) {
    Begin();
    int coins = 250;
    // The outer function takes the present value and returns the one that puts it back. It must
    // have run before coins changes below, as 250 is expected to return.
    const Files::Beside wallet([&coins] { return Files::Beside::Restore([&coins, kept = coins] { coins = kept; }); });
    Files::FailWrite(3);  // b's journal.
    {
        const Files::Together together;
        // Changed before the first write of the scope, so a value taken only at that write would
        // already be 90.
        coins = 90;
        Files::Write("a.dat", "coins: 90");
        EXPECT_TRUE(together.Kept());
        Files::Write("b.dat", "building");
        EXPECT_FALSE(together.Kept());
    }
    EXPECT_EQ(coins, 250);
    EXPECT_EQ(Files::TakeUnkeptCount(), 1);
    // Taking the count also clears it, so one lost action is told once.
    EXPECT_EQ(Files::TakeUnkeptCount(), 0);
    {
        const Files::Together again;
        coins = 90;
        Act();
    }
    EXPECT_EQ(coins, 90);
    EXPECT_EQ(Files::TakeUnkeptCount(), 0);
}

TEST_F(Journal, AGameThatDiesInTheMiddleOfAnActionIsUndoneWhoeverHasItsProcessNumberNow) {
    Begin();
    {
        const Files::Together together;
        // The copy is made while the scope is open, and so contains the journal. The original
        // action then ends normally, so only the copy has something to undo.
        Act();
        // What a game that died here leaves, while its number belongs to a living process: this one.
        std::filesystem::copy(DataFolder(), folder.Path() + "/copy", std::filesystem::copy_options::recursive);
    }
    Files::Open(folder.Path() + "/copy");
    ExpectUndone("in the copy");
}

TEST_F(Journal, ASecondGameIsTurnedAwayFromAFolderInUseAndTouchesNothing) {
    Begin();
    const std::string data = DataFolder();
    const std::string elsewhere = folder.Path() + "/elsewhere";
    const Files::Together together;
    Act();  // This game is in the middle of its action, and its journal is on disk.
    const auto secondGame = [&] {
        Files::Open(elsewhere);  // A process of its own, which holds nothing of the first one's.
        try {
            Files::Open(data);
        } catch (const std::exception&) {
            // 2 tells a refused folder from one that was opened, which would end with 0.
            std::_Exit(2);
        }
        std::_Exit(0);
    };
    EXPECT_EXIT(secondGame(), testing::ExitedWithCode(2), "");
    // Had the second game treated the journal as a dead one's, the files would be back at their
    // old contents.
    ExpectLeftAsTheDeadGameLeftIt("while the first game lives");
    EXPECT_EQ(Journals().size(), 1u);
}

TEST_F(Journal, AFileSavedAgainSinceTheGameDiedIsKept) {
    DieInTheMiddle();
    // Written past Files, with a content that is neither the old 250 nor the 90 of the action. The
    // undo decides file by file: it leaves this one and still removes b and restores c.
    std::ofstream(Files::Path("a.dat"), std::ios::trunc) << "coins: 500";  // Saved after it, as no game now can.
    Restart();
    EXPECT_EQ(Bytes("a.dat"), "coins: 500");
    EXPECT_FALSE(Files::Exists("b.dat"));
    EXPECT_EQ(Bytes("c.dat"), "ticket");
}

TEST_F(Journal, ADamagedJournalPutsBackNothingAndIsSetAside) {
    // The edits rely on the journal's text as it is written now; where replace does not find its
    // marker, it throws std::out_of_range.
    const auto cut = [](std::string& text) { text.resize(text.size() / 2); };
    const auto crlf = [](std::string& text) {
        std::string wide;
        for (const char c : text) wide += c == '\n' ? std::string("\r\n") : std::string(1, c);
        text = wide;
    };
    // Both texts are ten characters long, so the sizes in the journal still agree and only the
    // content is wrong.
    const auto garbage = [](std::string& text) { text.replace(text.find("coins: 250"), 10, "#$%@!?&*()"); };
    // The journal gives 10 as the length of "coins: 250"; here it claims 20.
    const auto sizeOff = [](std::string& text) { text.replace(text.find("a.dat 10"), 8, "a.dat 20"); };
    // The search starts before the closing line break and so finds the one in front of the last
    // line: "x\ny\n" becomes "x\n".
    const auto lastLine = [](std::string& text) { text.erase(text.rfind('\n', text.size() - 2) + 1); };
    const auto empty = [](std::string& text) { text.clear(); };
    const std::vector<std::pair<std::string, std::function<void(std::string&)>>> damages = {
        {"cut short", cut},
        {"with CRLF", crlf},
        {"with garbage in an entry", garbage},
        {"a size off by ten", sizeOff},
        {"its last line gone", lastLine},
        {"empty", empty}};
    for (const auto& [damage, apply] : damages) {
        DieInTheMiddle();
        ASSERT_EQ(Journals().size(), 1u);
        const std::string journal = DataFolder() + "/" + Journals().front();
        std::string text;
        // Reads the whole file, since the journal's text has no zero byte to stop at.
        std::getline(std::ifstream(journal), text, '\0');
        apply(text);
        std::ofstream(journal, std::ios::trunc | std::ios::binary) << text;
        Restart();
        // A journal with intact entries before the damage must not be used in part, or a could go
        // back while b stayed.
        ExpectLeftAsTheDeadGameLeftIt(damage);
        EXPECT_EQ(Journals(), std::vector<std::string>()) << damage;
        EXPECT_EQ(SetAside().size(), 1u) << damage;
    }
}

TEST_F(Journal, WhatIsNoJournalButHasItsNameIsSetAside) {
    for (const std::string stray : {".undo.0", ".undo.abc", ".undo"}) {
        Begin();
        if (stray == ".undo") {
            std::filesystem::create_directory(DataFolder() + "/" + stray);
        } else {
            // The text offers abc as a content for a.dat; that a keeps its coins shows that
            // nothing was taken from it.
            std::ofstream(DataFolder() + "/" + stray) << "keep a.dat 3\nabc\n";
        }
        Restart();
        EXPECT_EQ(Journals(), std::vector<std::string>()) << stray;
        EXPECT_EQ(SetAside().size(), 1u) << stray;
        EXPECT_EQ(Bytes("a.dat"), "coins: 250") << stray;
    }
}

TEST_F(Journal, AnUndoThatCannotFinishStopsTheStartAndIsTriedAgainAtTheNext) {
    DieInTheMiddle();
    // Nothing can be put in b's place; root passes every permission, but not this.
    std::filesystem::remove(Files::Path("b.dat"));
    // The directory is not empty, so it cannot be removed as a file or an empty directory could.
    std::filesystem::create_directories(Files::Path("b.dat") + "/in the way");
    EXPECT_ANY_THROW(Restart());
    // The journal has to outlast the failed start, or the next one would have nothing to undo
    // from.
    EXPECT_EQ(Journals().size(), 1u);

    std::filesystem::remove_all(DataFolder() + "/b.dat");
    // b gets back exactly what the action wrote. With other bytes it could pass for a file saved
    // since, which an undo keeps.
    std::ofstream(DataFolder() + "/b.dat") << "building";
    Restart();
    ExpectUndone("at the next start");
    EXPECT_EQ(Journals(), std::vector<std::string>());
}

TEST_F(Storage, NamesCannotLeaveTheFolder) {
    using namespace std::string_literals;
    // The suffix s keeps the zero byte inside the last name; as a plain C string it would end
    // after a and be a valid name.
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
    // None of the failed reads has touched the value passed in.
    EXPECT_EQ(value, Json(7));
    EXPECT_EQ(Bytes("a.dat.damaged-1"), "{first");
    EXPECT_EQ(Bytes("a.dat.damaged-2"), "{second");

    std::filesystem::create_directory(Files::Path("unreadable.dat"));
    EXPECT_EQ(Records::Read("unreadable.dat", value), ReadStatus::Damaged);
    // The directory of that name must have been moved away by the read, or no file could take its
    // place.
    EXPECT_TRUE(Records::Write("unreadable.dat", value));
}

struct Basket {
    int apples = 1;
    // An empty label and none at all are different values, and both have to survive saving.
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
    // The first basket was readable, but the list changes only when all of it is, so 9 does not
    // appear.
    EXPECT_EQ(read, saved);
    EXPECT_TRUE(Files::Exists("a.dat.damaged-1"));

    Files::Write("a.dat", R"([{"label": "from an older version"}])");
    EXPECT_EQ(Records::Read("a.dat", read), ReadStatus::Ok);
    // read still held 3 apples in this place; a field that is absent gets the 1 of a new Basket,
    // not the earlier value.
    EXPECT_EQ(read.at(0).apples, 1);
}

TEST_F(Storage, PreferencesKeepTheirKindsAndReachTheDiskOnlyWhenFlushed) {
    Preferences::SetInt("night", 1);
    Preferences::SetFloat("posx", 2);
    Preferences::SetString("version", "3");
    Files::FailWrite(1);
    EXPECT_FALSE(Preferences::Flush());
    // The failed flush must leave the changes pending, otherwise this one would have nothing to
    // write.
    EXPECT_TRUE(Preferences::Flush());

    Preferences::SetInt("night", 1);
    Preferences::Flush();
    // The failed flush and the successful one. Setting night to the value it has already causes no
    // third write.
    EXPECT_EQ(Files::WriteCount(), 2);

    Preferences::SetInt("unflushed", 1);
    Restart();
    EXPECT_EQ(Preferences::GetInt("night"), 1);
    EXPECT_EQ(Preferences::GetFloat("posx"), 2);
    EXPECT_EQ(Preferences::GetString("version"), "3");
    // version holds a string, so asking for a number gives the fallback and does not convert the
    // "3".
    EXPECT_EQ(Preferences::GetInt("version", -1), -1);
    EXPECT_FALSE(Preferences::Has("unflushed"));
}

}  // namespace
}  // namespace roam
