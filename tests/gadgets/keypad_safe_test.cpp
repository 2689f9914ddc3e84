/*
 * Checks a safe that opens to a four-digit code, and the countdown text of the safe boxes. A key
 * is pressed by handing the safe a list of the objects hit. The fourth digit settles the code and
 * starts a short state in which keys do nothing; when it ends, the typed digits are cleared and
 * the safe has opened or stayed shut.
 */
#include "gadgets/puzzles/keypad_safe.h"

#include "gadgets/puzzles/safe_boxes.h"
#include "platform/animation/animator.h"
#include "support/engine_test.h"

namespace roam {
namespace {

class KeypadSafeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = Spawn(R"({name: safe, Animator: {controller: {switch: {open: {}}}},
            safeGame: {gameUI: keypad, safeCollider: area, redLight: red, greenLight: green, safeBox: .,
                       pressedButtons: [key_0, key_1, key_2, key_3, key_4, key_5, key_6, key_7, key_8, key_9]},
            children: [{name: area}, {name: keypad}, {name: red, active: false}, {name: green, active: false},
                       {name: key_0}, {name: key_1}, {name: key_2}, {name: key_3}, {name: key_4},
                       {name: key_5}, {name: key_6}, {name: key_7}, {name: key_8}, {name: key_9}]})");
        safe = root->Find<safeGame>();
    }

    Ref<Object> Named(const std::string& name) const { return root->FindChild(name); }

    /// A press on that key, within the safe.
    void Type(const std::string& digits) {
        // The list holds the key and the safe's own area; an empty list, used further down, counts
        // as a press outside.
        for (const char digit : digits) safe->Press({Named(std::string("key_") + digit), safe->safeCollider});
    }

    Ref<Object> root;
    Ref<safeGame> safe;
};

TEST_F(KeypadSafeTest, TheCodeOpensTheSafeAndAWrongOneIsCleared) {
    struct Case {
        const char* typed;
        safeGame::State state;
        bool opens;
    };
    for (const Case& each : {Case{"9480", safeGame::State::Accepted, true}, Case{"9481", safeGame::State::Wrong, false},
                             Case{"948", safeGame::State::Idle, false}}) {
        SCOPED_TRACE(each.typed);
        Type(each.typed);
        EXPECT_EQ(safe->state, each.state);
        RunFor(1.2f);
        EXPECT_EQ(safe->safeBox->GetBool("open"), each.opens);
        // Three digits are not judged yet, so they are still there after the wait, while a full
        // code is forgotten whether it was right or wrong.
        EXPECT_EQ(safe->typedCode, each.state == safeGame::State::Idle ? each.typed : "");
        EXPECT_EQ(safe->state, safeGame::State::Idle);
        safe->Press({});  // Outside: closes the panel and the safe, and forgets what was typed.
        EXPECT_FALSE(safe->safeBox->GetBool("open"));
        EXPECT_EQ(safe->typedCode, "");
    }
}

TEST_F(KeypadSafeTest, KeysTypeNothingWhileALampShows) {
    // A wrong code lights the red lamp, and the fifth digit must not be added while it is lit.
    Type("1111");
    Step();
    Type("9");
    EXPECT_EQ(safe->typedCode, "1111");
    EXPECT_TRUE(Named("red")->IsActive());
}

TEST(SafeBoxesTest, TheCountdownReadsMinutesAndTwoDigitsOfSeconds) {
    struct Case {
        float seconds;
        const char* shown;
    };
    // Seconds are cut and not rounded, so 9.9 shows 0:09. 121 is 2 * 60 + 1 and gets a leading
    // zero, and a time below zero shows as 0:00.
    for (const Case& each :
         {Case{120, "2:00"}, Case{121, "2:01"}, Case{9.9f, "0:09"}, Case{0, "0:00"}, Case{-1, "0:00"}}) {
        EXPECT_EQ(dollhouse_safeboxes::Countdown(each.seconds), each.shown) << each.seconds;
    }
}

}  // namespace
}  // namespace roam
