/*
 * Rubs the covers of a scratch card with a simulated finger and checks what is erased, when a
 * cover counts as cleared and when the card is complete. Strokes are given in world points, turned
 * into screen points by the camera and fed to the input one frame at a time, so the covers react
 * as they would in play. Further tests deal the card many times to check its symbols, and check
 * the tables from roll to symbol and from symbol to prize.
 */
#include <cmath>
#include <set>

#include "gadgets/graffiti_render.h"
#include "minigames/post_office/post_office_scratch.h"
#include "platform/animation/animator.h"
#include "platform/input/input.h"
#include "platform/render/art/picture.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "support/engine_test.h"

namespace roam {
namespace {

class ScratchCardTest : public EngineTest {
protected:
    ScratchCardTest() { NewCard(); }

    // Destroys the previous card before spawning another, so that two cards do not lie under the
    // same finger. The card is then opened through its animator and given time to run before a
    // test touches it.
    void NewCard() {
        if (card) card->object->Destroy();
        card = Spawn("{use: mail/scratch_card}")->Find<PostOfficeScratch>();
        card->object->Find<Animator>()->SetBool("open", true);
        RunFor(1);
    }

    Ref<GraffitiRender> Cover(int place) const { return card->overlayObjects[place]->Find<GraffitiRender>(); }

    /// A finger drawn through world points, a frame at each.
    void Stroke(const std::vector<Vec2>& points) {
        // The points must not be empty, as the first and last are used for touching down and
        // letting go. Each point gets a frame of its own, so the cover sees the whole path and not
        // just its ends.
        const auto screen = [](Vec2 world) { return Camera::MainView().Point(world); };
        InputFeed::FingerDown(0, screen(points.front()));
        Step();
        for (const Vec2 point : points) {
            InputFeed::FingerMove(0, screen(point));
            Step();
        }
        InputFeed::FingerUp(0, screen(points.back()));
        Step();
    }

    /// Back and forth over the whole of a cover, as a child rubs it.
    void Rub(int place) {
        const Rect box = card->overlayObjects[place]->Find<SpriteRenderer>()->Bounds();
        std::vector<Vec2> points;
        // Rows lie 0.3 apart, the first 0.15 above the lower edge.
        for (float y = box.min.y + 0.15f; y < box.max.y; y += 0.3f) {
            for (float t = 0; t <= 1; t += 0.05f) {
                // Odd rows run backwards, so the finger does not jump across between rows. At 0.15
                // above the edge the quotient is 0.5, row 0, left to right; at 0.45 it is 1.5, row
                // 1, right to left.
                const float x = static_cast<int>((y - box.min.y) / 0.3f) % 2 ? 1 - t : t;
                points.push_back({box.min.x + 0.1f + x * (box.Size().x - 0.2f), y});
            }
        }
        Stroke(points);
    }

    static float Alpha(const GraffitiRender& cover, GraffitiRender::Pixel pixel) {
        return ColorOfPixel(cover.Drawing()->Pixels().At(pixel.x, pixel.y)).a;
    }

    Ref<PostOfficeScratch> card;
};

TEST_F(ScratchCardTest, TheFingerErasesWhereItGoesAndNowhereElseAPixelForEachOfTheScreens) {
    const Ref<GraffitiRender> cover = Cover(0);
    const Rect box = cover->object->Find<SpriteRenderer>()->Bounds();
    const float screenPixels = (Camera::MainView().Point(box.max) - Camera::MainView().Point(box.min)).x;
    EXPECT_NEAR(cover->Drawing()->Width(), screenPixels, 2) << "as wide on the screen as in its own pixels";

    const float y = box.Center().y;
    const Vec2 above{box.Center().x, box.max.y - 0.1f};
    // Read before the stroke, as the value that a pixel out of the finger's reach must still have
    // afterwards, exactly.
    const float untouched = Alpha(*cover, cover->PixelAt(above));
    ASSERT_GT(untouched, 0.9f);
    std::vector<Vec2> line;
    for (float x = box.min.x + 0.3f; x < box.max.x - 0.3f; x += 0.1f) line.push_back({x, y});
    Stroke(line);

    EXPECT_EQ(Alpha(*cover, cover->PixelAt(box.Center())), 0) << "under the finger";
    EXPECT_EQ(Alpha(*cover, cover->PixelAt({box.min.x + 0.6f, y})), 0);
    EXPECT_EQ(Alpha(*cover, cover->PixelAt(above)), untouched) << "a brush's breadth away";
    EXPECT_GT(cover->counter, 0);
    EXPECT_EQ(Cover(1)->counter, 0) << "the next cover is not touched";
    EXPECT_FALSE(cover->bCleared) << "one line, however often rubbed, is not enough";
    // The same line twice more passes over places already erased, so the cover must still not
    // count as cleared.
    Stroke(line);
    Stroke(line);
    EXPECT_FALSE(cover->bCleared);
    Rub(0);
    EXPECT_TRUE(cover->bCleared) << "rubbed all over";
}

TEST_F(ScratchCardTest, OnlyTheThreeWinningCoversCompleteTheCard) {
    struct Case {
        const char* what;
        // Indices into winSymbolPlaces, not places on the card: {2, 1, 0} rubs the three winning
        // covers from the last to the first.
        std::vector<int> winners;  ///< Of the three, in order.
        bool fillers;
        bool completes;
    };
    for (const Case& c : std::vector<Case>{{"every filler", {}, true, false},
                                           {"two winners and the fillers", {0, 2}, true, false},
                                           {"the three winners, last first", {2, 1, 0}, false, true},
                                           {"everything", {0, 1, 2}, true, true}}) {
        NewCard();
        std::set<int> winning(card->winSymbolPlaces.begin(), card->winSymbolPlaces.end());
        // A set drops duplicates, so a size of three proves that the winning places are distinct.
        ASSERT_EQ(winning.size(), 3u);
        if (c.fillers) {
            for (int place = 0; place < 6; ++place) {
                if (!winning.contains(place)) Rub(place);
            }
        }
        for (const int i : c.winners) Rub(card->winSymbolPlaces[i]);
        EXPECT_EQ(card->completed, c.completes) << c.what;
        for (int place = 0; place < 6; ++place) {
            // Skips the covers that were rubbed or might have been. Of the four cases just the one
            // without fillers gets past this line, and there the three filler covers must still be
            // uncleared although the card is complete.
            if (c.fillers || winning.contains(place)) continue;
            EXPECT_FALSE(card->bCleared[place]) << c.what << ": an untouched cover stays";
        }
    }
}

TEST_F(ScratchCardTest, AFillerIsNeverTheWinnerNorTheFillerBeforeIt) {
    std::set<int> winners;
    for (int deal = 0; deal < 200; ++deal) {
        card->Reset();
        winners.insert(card->winSymbol);
        int previous = -1;
        for (int place = 0; place < 6; ++place) {
            const int symbol = card->SymbolAt(place);
            const bool wins = std::ranges::find(card->winSymbolPlaces, place) != card->winSymbolPlaces.end();
            EXPECT_EQ(symbol == card->winSymbol, wins);
            // A winning place leaves the previous filler as it is, so two fillers with a winner
            // between them must differ as well.
            if (wins) continue;
            EXPECT_NE(symbol, previous);
            previous = symbol;
        }
    }
    EXPECT_GE(winners.size(), 6u) << "the card deals from its own chance, not from a thousand sequences";
}

TEST(ScratchPrizeTest, TheRollChoosesTheWinningSymbol) {
    struct Case {
        int roll, symbol;
    };
    // The rolls stand at both ends of each band: 1 and 14 give symbol 6, 15 and 79 give 2, 80 and
    // 89 give 5, 90 and 99 give 4. Roll 0 alone gives 7, which the checks below show to carry no
    // prize.
    for (const Case c : {Case{0, 7}, {1, 6}, {14, 6}, {15, 2}, {79, 2}, {80, 5}, {89, 5}, {90, 4}, {99, 4}}) {
        EXPECT_EQ(PostOfficeScratch::WinningSymbol(c.roll, 2, 8), c.symbol) << c.roll;
    }
    EXPECT_EQ(PostOfficeScratch::PrizeOf(0).coins, 15);
    EXPECT_EQ(PostOfficeScratch::PrizeOf(3).coins, 30);
    EXPECT_EQ(PostOfficeScratch::PrizeOf(5).coins, 60);
    EXPECT_EQ(PostOfficeScratch::PrizeOf(4).heartDrops, 3);
    EXPECT_TRUE(PostOfficeScratch::PrizeOf(6).giftHearts);
    const auto nothing = PostOfficeScratch::PrizeOf(7);
    EXPECT_EQ(nothing.coins + nothing.heartDrops, 0);
    EXPECT_FALSE(nothing.giftHearts);
}

}  // namespace
}  // namespace roam
