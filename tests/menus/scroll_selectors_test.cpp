/*
 * Checks where two kinds of scrolling list come to rest: pages that turn after a long enough pull,
 * and a drum of text lines that stops on one of them. The pages are moved by hand between OnDrag()
 * and OnDrop(), the drum by a simulated finger.
 */
#include "menus/scroll_selectors.h"

#include "platform/input/input.h"
#include "platform/ui/interface.h"
#include "platform/ui/label.h"
#include "support/engine_test.h"

namespace roam {
namespace {

class ScrollSelectorTest : public EngineTest {
protected:
    Ref<Object> SpawnView(const std::string& components) {
        const Ref<Object> canvas = Spawn("{use: ui/canvas}");
        return Spawn("{name: view, Widget: {size: 900}, " + components +
                         R"(, children: [{name: rows, Widget: {size: 4000}, Label: {text: "a\nb\nc"}}]})",
                     canvas);
    }
};

TEST_F(ScrollSelectorTest, APageTurnsWhenPulledFarEnoughAndThereIsOne) {
    const auto pages = SpawnView("ScrollPageSelector: {nodeContent: rows}")->Find<ScrollPageSelector>();
    // The pulls share one view, so each starts on the page the last one left. A pull of 96 is too
    // short and 97 turns the page; 97 on page 0 and -500 on page 1 find no page to turn to.
    for (const auto& [pull, page] : {std::pair{97.0f, 0}, {-96, 0}, {-97, 1}, {-500, 1}, {97, 0}}) {
        pages->OnDrag();
        pages->nodeContent->SetLocalPosition(pages->nodeContent->LocalPosition() + Vec3{pull, 0});
        pages->OnDrop();
        RunFor(0.5f);
        EXPECT_EQ(pages->iCurrentItem, page) << pull;
        EXPECT_EQ(pages->nodeContent->LocalPosition().x, -1625.0f * page) << pull;
    }
}

TEST_F(ScrollSelectorTest, AFlickedDrumStopsOnItsLastLineAndPicksItOut) {
    const Ref<Object> view = SpawnView(
        "ScrollView: {bounded: false, inertia: false}, ScrollSelector: {nodeContent: rows, txtNode: rows, itemCount: "
        "3}");
    // The view needs a frame of layout before its screen rectangle can be read.
    Step();
    Vec2 finger = Interface::ScreenRect(view)->Center();
    InputFeed::FingerDown(0, finger);
    for (int i = 0; i < 6; ++i) {
        Step();
        InputFeed::FingerMove(0, finger += Vec2{0, 20});
    }
    InputFeed::FingerUp(0, finger);
    RunFor(2);
    const auto drum = view->Find<ScrollSelector>();
    EXPECT_EQ(drum->iCurrentItem, 2);
    EXPECT_EQ(drum->nodeContent->LocalPosition().y, 136);
    EXPECT_THAT(drum->txtNode->Text(), testing::EndsWith("<color=#10568A>b</color>\n<color=#FFFFFF>c</color>"));
    // The colour tags go into the shown text, while the original stays free of them.
    EXPECT_EQ(drum->GetOriginalText(), "a\nb\nc");
}

}  // namespace
}  // namespace roam
