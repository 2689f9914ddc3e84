/*
 * Runs the roam-play program as a separate process on scenes and scripts written to a temporary
 * folder, and judges it by exit status and printed text. Run builds the command and captures its
 * output; Play first saves a script and runs it offline on the trial scene. Each run replaces the
 * output of the one before, so a test must look at it before running again.
 */
#include <gmock/gmock.h>
#include <sndfile.h>
#include <sys/wait.h>

#include <filesystem>

#include "platform/storage/json.h"
#include "platform/text.h"
#include "support/temp_folder.h"

namespace roam {
namespace {

using testing::HasSubstr;

// Each object serves a case. The lid lies on the covered toggle, far is outside the camera's view,
// and spare holds an inactive second "switch". The gap, 4000 wide, keeps the last toggle out of
// sight until the row is scrolled. The ui parts are not written to the folder, so they come from
// the program's own content.
constexpr char kScene[] = R"(
- {name: camera, at: [0, 0, -20], Camera: {size: 3.6}}
- {name: box, at: [1, 1], BoxCollider: {size: [2, 1], offset: [1, 0]}}
- {name: far, at: [100, 0]}
- {name: spare, active: false, children: [{use: ui/toggle, name: switch}]}
- use: ui/canvas
  children:
    - {use: ui/toggle, name: switch, at: [-600, 500]}
    - {use: ui/toggle, name: covered, at: [600, 500]}
    - {use: ui/tile, name: lid, at: [600, 500]}
    - {use: ui/input_field, name: field}
    - use: ui/scroll_row
      at: [0, -500]
      with:
        items:
          - {name: gap, Widget: {size: [4000, 100]}}
          - {use: ui/toggle, name: last}
)";

/// Runs the real program on a small scene.
class RoamPlay : public testing::Test {
protected:
    RoamPlay() { folder.Write("scenes/trial.yaml", kScene); }

    /// Gives the exit status.
    int Run(const std::string& arguments) {
        // The program is looked for beside the running test, whose path Linux gives in
        // /proc/self/exe.
        const auto program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("roam-play");
        const std::string command =
            Concat("cd '", folder.Path(), "' && '", program.string(), "' --content . ", arguments, " 2>&1");
        FILE* pipe = popen(command.c_str(), "r");
        output.clear();
        // An int, because EOF has to differ from every byte.
        for (int letter; (letter = fgetc(pipe)) != EOF;) output += static_cast<char>(letter);
        const int status = pclose(pipe);
        // A program ended by a signal has no exit status; -1 then differs from the 0 or 1 that the
        // tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    int Play(const std::string& script) {
        folder.Write("trial.play", script);
        return Run("--offline --scene trial trial.play");
    }

    TempFolder folder;
    std::string output;
};

TEST_F(RoamPlay, TouchesGoThroughHitTesting) {
    // The second tap lands 200 away from the switch and must leave it on. The covered toggle stays
    // off because the lid is on top. The tap at the centre gives the field the focus for typing,
    // and both spaces in the text must survive. The last toggle can be tapped only after
    // scrolling, which moves the items more than 1000 to the left.
    EXPECT_EQ(Play(R"(
        tap switch
        expect canvas/switch Toggle.isOn true
        tap switch+0,200
        expect switch Toggle.isOn != false
        tap covered
        expect covered Toggle.isOn false
        tap @0,0
        type "Mia  B"
        until field/text Label.text contains "Mia  B"
        until gone last
        scroll-to last
        tap last
        expect last Toggle.isOn true
        expect items Object.at.0 < -1000
    )"),
              0)
        << output;
}

TEST_F(RoamPlay, AFailureNamesItsLineAndReason) {
    folder.Write("scenes/faulty.yaml", "- {name: thing, NoSuchComponent: {}}");
    folder.Write("parts/inner.play", "wait 0\nexpect-near box 1 1.2");
    // Some cases turn on the scene's numbers: the box is at x = 1, so "> 1" just fails and the
    // message gives the value. The included script fails on its own second line, and its name must
    // appear beside that of the script that included it.
    const std::pair<const char*, const char*> cases[] = {
        {"jump", "no such command"},
        {"wait 1 2", "unexpected \"2\""},
        {"tap nothing", "no object \"nothing\""},
        {"tap far", "off the screen"},
        {"tap spare", "not active"},
        {"release", "not down"},
        {"expect box Object.at.0 > 1", "Object.at.0 of box is 1"},
        {"expect box Object.colour != red", "no field Object.colour"},
        {"until visible far", "after 60 s far is not visible"},
        {"include parts/inner.play", "inner.play:2: expect-near"},
        {"include trial.play", "without end"},
        {"goto faulty", "the game logged an error"},
    };
    for (const auto& [line, reason] : cases) {
        EXPECT_EQ(Play(Concat("# A comment\n", line)), 1) << line;
        EXPECT_THAT(output, HasSubstr(Concat("trial.play:2: ", line)));
        EXPECT_THAT(output, HasSubstr(reason));
    }
}

TEST_F(RoamPlay, AScriptGivesItsOwnOptionsAndTheCommandLineOverrulesThem) {
    // The scene is found only in a folder named from the script's own folder.
    folder.Write("plays/extra/scenes/hidden.yaml", "- {name: here}");
    // The script's content folder is taken from where the script lies, as plays/extra. Run passes
    // "--content ." as well, so the scene is found only if the script's folder counts beside that
    // one.
    folder.Write("plays/own.play",
                 "# options: --offline --scene hidden --content extra\nexpect here Object.active true");
    EXPECT_EQ(Run("plays/own.play"), 0) << output;
    // With the scene overruled, "here" does not exist, and the script's expectation fails.
    EXPECT_EQ(Run("--scene trial plays/own.play"), 1);
    EXPECT_THAT(output, HasSubstr("no object \"here\""));
}

TEST_F(RoamPlay, ADumpGivesPixelsFromTheTopLeft) {
    ASSERT_EQ(Play("dump depth 0 with BoxCollider"), 0) << output;
    const Json objects = Json::Parse(output).value()["objects"];
    ASSERT_EQ(objects.Size(), 1);
    // A camera size of 3.6 is half the height, so 720 pixels show 7.2 units, at 100 pixels each.
    // The collider's centre is (1, 1) plus its offset (1, 0), so its left edge is at x = 1 and its
    // top at y = 1.5. From the middle of a 1280 by 720 screen that is 640 + 100 = 740 across and
    // 360 - 150 = 210 down.
    EXPECT_EQ(objects[0]["screen"].Dump(), "[740,210,200,100]");
}

TEST_F(RoamPlay, TheSameSeedGivesTheSameRun) {
    folder.Write("monkey.play", "monkey 120\ndump");
    const auto run = [&](int seed) {
        // The "-" has the program read its script from standard input, which the shell feeds from
        // the file.
        EXPECT_EQ(Run(Concat("--offline --scene trial --seed ", seed, " - <monkey.play")), 0) << output;
        return output;
    };
    EXPECT_EQ(run(1), run(1));
    // Without this, a program that ignored its seed would pass as well.
    EXPECT_NE(run(1), run(2));
}

/// The loudest sample of a stereo recording, and its seconds; -1 when it cannot be read.
std::pair<int, double> MeasureRecording(const std::string& file) {
    SF_INFO info{};
    // The deleter closes the file on each way out, and unique_ptr does not call it when opening
    // failed.
    std::unique_ptr<SNDFILE, decltype(&sf_close)> recording(sf_open(file.c_str(), SFM_READ, &info), sf_close);
    if (!recording) return {-1, 0};
    int loudest = 0;
    // Samples are read as signed 16-bit values, so full scale is about 32768. A file without two
    // channels skips the loop and measures as silent.
    for (int16_t frame[2]; info.channels == 2 && sf_readf_short(recording.get(), frame, 1) == 1;) {
        loudest = std::max({loudest, std::abs(frame[0]), std::abs(frame[1])});
    }
    return {loudest, static_cast<double>(info.frames) / info.samplerate};
}

TEST_F(RoamPlay, ARecordingHearsATapAndNothingElse) {
    folder.Write("scenes/bells.yaml",
                 "- use: ui/canvas\n  children: [{use: ui/round_button, name: bell, with: {sound: fx/bell}}]");
    // The first tap misses the bell, so its recording must be silent; the second differs only in
    // where it lands. Both wait one second, which sets the expected length.
    const std::pair<const char*, bool> cases[] = {{"tap 100 100\nwait 1", false}, {"tap bell\nwait 1", true}};
    for (const auto& [touch, heard] : cases) {
        folder.Write("trial.play", touch);
        ASSERT_EQ(Run("--offline --scene bells --record mix.wav trial.play"), 0) << output;
        const auto [loudest, seconds] = MeasureRecording(folder.Path() + "/mix.wav");
        EXPECT_NEAR(seconds, 1.1, 0.1) << touch;
        if (heard) {
            EXPECT_GT(loudest, 2000) << touch;
        } else {
            EXPECT_LT(loudest, 50) << touch;
        }
    }
    // A recording that cannot be opened must end the program with a failure, not pass unnoticed.
    EXPECT_EQ(Run("--offline --scene trial --record no/such/mix.wav trial.play"), 1);
    EXPECT_THAT(output, HasSubstr("cannot record to no/such/mix.wav"));
}

TEST_F(RoamPlay, TheContentCheckNamesFileAndLineWhereTheyAreAndEachFaultOnce) {
    folder.Write("scenes/faulty.yaml",
                 "- {name: fine}\n- {name: thing, SpriteRenderer: {sprite: no/such}}\n"
                 "- {use: faulty/part, name: first}\n- {use: faulty/part, name: second}");
    folder.Write("templates/faulty.yaml", "templates:\n  part:\n    NoSuchThing: {}");
    EXPECT_EQ(Run("--check-content"), 1);
    EXPECT_THAT(output, HasSubstr("./scenes/faulty.yaml:2"));
    // The path must start from the folder that was given, not from a general "content" name.
    EXPECT_THAT(output, testing::Not(HasSubstr("content/scenes/faulty.yaml")));
    // The template's fault is its own, whichever scene uses it, and however often.
    int reports = 0;
    for (size_t at = output.find("./templates/faulty.yaml:3"); at != std::string::npos;
         at = output.find("./templates/faulty.yaml:3", at + 1)) {
        ++reports;
    }
    EXPECT_EQ(reports, 1) << output;
}

TEST_F(RoamPlay, AnOfflineGameDoesNotWarnThatItCouldNotSignIn) {
    // The wait keeps the game running long enough for a late warning to reach the output.
    folder.Write("trial.play", "wait 3");
    EXPECT_EQ(Run("--offline --scene main trial.play"), 0) << output;
    EXPECT_THAT(output, testing::Not(HasSubstr("Could not sign in"))) << output;
}

}  // namespace
}  // namespace roam
