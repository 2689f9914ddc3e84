/*
 * Plays the donut game from the choice of flavour to the reward screen with randomly placed
 * touches, then checks single rules of dragging, icing, undoing and biting on their own. In the
 * long run each stage hands over to the next: mixing and whisking act on the main game object,
 * whose nextGame leads to rolling, and from there on to frying, then decorating and eating. The
 * helpers watch a stage's state and their loops are bounded, so a stuck stage returns false
 * instead of hanging the run. The later tests skip that chain and, where they need the decorating
 * stage, switch its object on themselves.
 */
#include <algorithm>

#include "minigames/cooking/cooking_hand.h"
#include "minigames/cooking/donut/donut_decorate.h"
#include "minigames/cooking/donut/donut_game.h"
#include "minigames/cooking/donut/donut_stages.h"
#include "minigames/cooking/sweet_kitchen.h"
#include "minigames/framework/minigame_exit_popup.h"
#include "minigames/framework/results/reward_screen.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/render/shape_renderers.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scenes.h"

namespace roam {
namespace {

using Phase = DonutGame::DonutPhase;

// The stage helpers return bool because GoogleTest's ASSERT macros work only in functions that
// return void. The test asserts each result itself and can add the seed and the progress to the
// message.
class DonutMaker : public SweetKitchen {
protected:
    // Loads "main" before "donut" and keeps the game instance for the helpers. It runs again for
    // each seed, so a Ref taken from an earlier round must not be reused after it.
    Ref<DonutGame> Begin() {
        LoadScene("main");
        LoadScene("donut");
        return game = DonutGame::Instance();
    }

    /// Every ingredient in turn, dragged to somewhere over the bowl.
    bool Mix() {
        // A drop that misses leaves the phase at DRAG and itemIndex where it was, so the next turn
        // tries the same ingredient again. The 40 turns cover the ingredients and their misses
        // together.
        for (int guard = 0; guard < 40 && game->currentPhase != Phase::MIXINGSTART; ++guard) {
            if (!RunUntil([&] { return game->currentPhase == Phase::DRAG; }, 10)) return false;
            const Ref<Object> source = game->ingredients[game->itemIndex];
            const Ref<Collider> grip = source->Find<Collider>();
            Drag(grip->Bounds().Center(), Near(Of(game->targetZone, {0, 0.3f}), 1.2f));
            // Waits out the fall so that the loop condition sees the phase after it. Without this,
            // the last ingredient would send the loop round once more, to wait for a DRAG that no
            // longer comes.
            RunUntil([&] { return game->currentPhase != Phase::FALL; }, 10);
        }
        return RunUntil([&] { return game->currentPhase == Phase::MIXING; }, 5);
    }

    /// Circles of any size and speed in the bowl, until the dough is smooth.
    bool Whisk() {
        const Vec2 centre = Of(game->bowlCenterPos);
        Press(centre);
        // The finger stays down through all strokes. Random::Int leaves out its upper bound, as
        // its use with size() for indexes shows, so a stroke lasts 2 to 11 frames.
        for (int stroke = 0; stroke < 600 && game->currentPhase == Phase::MIXING; ++stroke) {
            MoveTo(Near(centre, 2.5f), Random::Int(2, 12));
        }
        Release();
        return game->currentPhase == Phase::NEXT;
    }

    // Goes through DOUGH, WAITFORCUT and CUT to NEXT. The pin is held in one unbroken press while
    // the finger wanders, and the cutter needs a new press, so the finger is lifted in between.
    bool Roll(DonutGame2& rolling) {
        const Ref<Object> pin = rolling.rollerObject;
        Press(pin->Find<Collider>()->Bounds().Center());
        for (int stroke = 0; stroke < 200 && rolling.currentPhase == DonutGame2::DonutPhase::DOUGH; ++stroke) {
            MoveTo({Random::Real(-3, 3), Random::Real(-3.5f, 3.5f)}, Random::Int(3, 15));
        }
        Release();
        if (!RunUntil([&] { return rolling.currentPhase == DonutGame2::DonutPhase::WAITFORCUT; }, 1)) return false;
        // The press that starts the cutting comes only after this pause. If the phase were not yet
        // CUT after that press, the loop below would be skipped and Roll would return false.
        RunFor(1.1f);
        Press(Near({0, -1}, 2));
        // Holding turns the cutter; a child may let go and go on.
        for (int hold = 0; hold < 20 && rolling.currentPhase == DonutGame2::DonutPhase::CUT; ++hold) {
            RunFor(Random::Real(0.2f, 1));
            Release();
            Press(Near({0, -1}, 2));
        }
        Release();
        return rolling.currentPhase == DonutGame2::DonutPhase::NEXT;
    }

    bool Fry(DonutGame3& frying) {
        const Ref<Collider> oil = frying.frier->Find<Collider>();
        const Ref<Collider> tray = frying.tray->Find<Collider>();
        // Picks a point inside the collider's box, kept 1 from the sides and 0.3 from top and
        // bottom. The box must be wider than 2 and higher than 0.6, or the ranges turn round.
        const auto spot = [](const Ref<Collider>& place) {
            const Rect box = place->Bounds();
            return Vec2(Random::Real(box.min.x + 1, box.max.x - 1), Random::Real(box.min.y + 0.3f, box.max.y - 0.3f));
        };
        // Each turn moves one random donut: into the oil while its cookState is below 1, onto the
        // tray from 1 on. Turns that pick a donut already on the tray count towards the 200 too.
        for (int turn = 0; turn < 200 && !frying.bEnded; ++turn) {
            const Ref<Object> donut = frying.donuts[Random::Int(0, static_cast<int>(frying.donuts.size()))];
            const Ref<DonutCookable> cookable = donut->Find<DonutCookable>();
            if (cookable->bOnTray) continue;
            // The donut hangs a unit above the finger.
            const Vec2 to = (cookable->cookState >= 1 ? spot(tray) : spot(oil)) - Vec2(0, 1);
            Drag(Of(donut), to);
            RunFor(Random::Real(0.2f, 2.5f));
        }
        return RunUntil([&] { return frying.bEnded; }, 3);
    }

    /// Menus and items chosen by taps on their buttons, a page turned where the item is on the next one, and the
    /// finger drawn over the donut after each.
    bool Decorate(DonutGame4UI& stage) {
        RunFor(1);  // The menus slide in.
        const char* categories[] = {"icings", "toppings", "sprinkles", "fun_things"};
        // Shares its index order with categories, with stage.mainPopups and with the values in
        // undoLastActionList. Changing the order in one place means changing it in all of them.
        const std::vector<Ref<Object>>* buttons[] = {&stage.icingButtons, &stage.toppingButtons, &stage.sprinkleButtons,
                                                     &stage.funButtons};
        for (int pick = 0; pick < 6; ++pick) {
            const int category = Random::Int(0, 4);
            if (!TapButton(Scenes::FindByName(categories[category]))) return false;
            RunFor(0.7f);
            const std::vector<Ref<Object>>& items = *buttons[category];
            const int item = Random::Int(0, static_cast<int>(items.size()));
            // Only some menus have a strip with pages. The second page starts at half the item
            // count, rounded down: with 5 items, 0 and 1 are on the first page and 2 to 4 on the
            // second.
            if (const Ref<DonutMenuScroll> strip = stage.mainPopups[category]->Find<DonutMenuScroll>()) {
                const bool later = item >= static_cast<int>(items.size()) / 2;
                // Turns the page only when the strip shows the wrong one, since it may still stand
                // where an earlier pick left it.
                if (later != (strip->iCurrentItem == 1)) {
                    TapButton(later ? strip->nextButton : strip->prevButton);
                    RunFor(0.6f);
                }
            }
            if (!TapButton(items[item])) return false;
            // Proves that the tap reached an item of this category, as a choice adds its category
            // to the end of the undo list. The empty check comes first because back() on an empty
            // vector is undefined.
            if (stage.undoLastActionList.empty() || static_cast<int>(stage.undoLastActionList.back()) != category) {
                return false;
            }
            Press(Near({0, -1.7f}, 2.5f));
            MoveTo(Near({0, -1.7f}, 2.5f), Random::Int(5, 30));
            Release();
        }
        return true;
    }

    bool Eat(DonutGame4UI& stage) {
        if (!TapButton(Scenes::FindByName("eat")) || !stage.eat) return false;
        // The spots in a random order, by a Fisher-Yates shuffle on the game's own generator.
        std::vector<Ref<Object>> spots = stage.bitePositions;
        // The bound i + 1 is left out of the range, so a spot may also swap with itself, which a
        // fair shuffle needs. The shuffled list is a copy, so the stage's own order stays as it
        // was.
        for (int i = static_cast<int>(spots.size()) - 1; i > 0; --i) std::swap(spots[i], spots[Random::Int(0, i + 1)]);
        for (const Ref<Object>& spot : spots) Tap(Of(spot));
        return RunUntil([] { return RewardScreen::IsShown(); }, 5);
    }

    Ref<DonutGame> game;
};

// Seeding comes before Begin, so a seed fixes the random choices of its whole round and a failure
// can be replayed from the number in its message.
TEST_F(DonutMaker, RandomHandsFinishEveryStageOverTwentySeeds) {
    for (int seed = 1; seed <= 20; ++seed) {
        Random::Seed(seed);
        ASSERT_TRUE(Begin()) << seed;
        RunFor(1);  // The cards pop in.
        const Ref<DonutFlavorSelect> cards = Scenes::Find<DonutFlavorSelect>(Inactive::Include);
        // Gives 0 or 1, the same number that later indexes startFlavor on the donuts.
        const int flavor = Random::Int(0, 2);
        ASSERT_TRUE(TapButton(cards->flavors[flavor]->object)) << seed;
        ASSERT_EQ(game->flavor, flavor) << seed;
        ASSERT_TRUE(Mix()) << "seed " << seed << " stopped at step " << game->itemIndex;
        ASSERT_TRUE(Whisk()) << "seed " << seed;
        const Ref<DonutGame2> rolling = game->nextGame;
        ASSERT_TRUE(RunUntil([&] { return rolling->object->IsActiveInHierarchy(); }, 3)) << seed;
        EXPECT_EQ(rolling->flavor, game->flavor);
        ASSERT_TRUE(Roll(*rolling)) << "seed " << seed << " rolled " << rolling->doughProgress;
        const Ref<DonutGame3> frying = rolling->nextGame;
        ASSERT_TRUE(RunUntil([&] { return frying->object->IsActiveInHierarchy(); }, 3)) << seed;
        // The flavour came in before the stage's first frame: every donut is raw dough of that flavour.
        for (const Ref<Object>& donut : frying->donuts) {
            EXPECT_EQ(cooking::Look(donut)->GetSprite(), donut->Find<DonutCookable>()->startFlavor[flavor]) << seed;
        }
        ASSERT_TRUE(Fry(*frying)) << "seed " << seed;
        const Ref<DonutGame4UI> stage = frying->nextGameUI;
        ASSERT_TRUE(RunUntil([&] { return stage->object->IsActiveInHierarchy(); }, 1)) << seed;
        EXPECT_EQ(stage->flavor, game->flavor);
        ASSERT_TRUE(Decorate(*stage)) << "seed " << seed << " after " << stage->undoLastActionList.size();
        ASSERT_TRUE(Eat(*stage)) << "seed " << seed << " bit " << stage->biteCount;
        EXPECT_EQ(RewardScreen::Instance()->screenType, RewardScreen::type::BUTTONS_ONLY);
        EXPECT_EQ(RewardScreen::Instance()->rewardCoin, 0) << "the donut maker pays nothing";
    }
}

// The sack is pressed where it stands, but what the finger then carries is its linkedDraggable.
// Letting go off target must put back the step counter, the sack's sprite and the carried object's
// disabled collider, while the phase stays at DRAG.
TEST_F(DonutMaker, AToolLetGoAwayFromTheBowlUndoesItsScoop) {
    ASSERT_TRUE(Begin());
    Scenes::Find<DonutFlavorSelect>(Inactive::Include)->FlavorSelect(0);
    ASSERT_TRUE(RunUntil([&] { return game->currentPhase == Phase::DRAG; }, 3));
    const Ref<Object> flour = game->ingredients[0];
    const Ref<DonutDraggable> sack = flour->Find<DonutDraggable>();
    const Vec2 grip = flour->Find<Collider>()->Bounds().Center();
    Press(grip);
    EXPECT_EQ(game->subIndex, 1);
    EXPECT_EQ(cooking::Look(flour)->GetSprite(), sack->states[1]);
    MoveTo(grip + Vec2(0, 3), 10);
    Release();
    EXPECT_EQ(game->subIndex, 0);
    EXPECT_EQ(cooking::Look(flour)->GetSprite(), sack->states[0]);
    EXPECT_FALSE(sack->linkedDraggable->Find<Collider>()->IsEnabled());
    EXPECT_EQ(game->currentPhase, Phase::DRAG);
    // Something of a later step cannot be lifted now.
    const Ref<Object> milk = game->ingredients[1];
    Press(milk->Find<Collider>()->Bounds().Center());
    EXPECT_EQ(game->draggedObject, nullptr);
    Release();
    // Nor anything while the pause popup is open.
    MinigameExitPopup::Instance()->Activate();
    Press(grip);
    EXPECT_EQ(game->draggedObject, nullptr);
    Release();
    MinigameExitPopup::Instance()->ContinueButton();
    // The same press that failed under the popup now works, which shows that the popup alone was
    // holding it back.
    Press(grip);
    EXPECT_EQ(game->draggedObject, sack->linkedDraggable);
    Release();
}

// The grid has 20 by 20 vertices, so 19 * 19 cells of two triangles give 722 triangles with three
// indices each. Vertex 21 is row 1, column 1: with cells of 0.3 centred on 0 the middle is index
// 9.5, and 8.5 * 0.3 gives 2.55.
TEST_F(DonutMaker, AnIcingLayerIsAGridThatPaintOnlyThickens) {
    ASSERT_TRUE(Begin());
    const Ref<Object> holder = Spawn("{name: icing, MeshRenderer: {}}");
    MeshRenderer& mesh = *holder->Find<MeshRenderer>();
    DonutGame4UI::BuildGrid(mesh);
    EXPECT_EQ(mesh.vertices.size(), 400u);
    EXPECT_EQ(mesh.triangles.size(), 722u * 3);
    EXPECT_TRUE(std::ranges::all_of(mesh.colors, [](const Color& c) { return c.a == 0; }));
    EXPECT_EQ(mesh.vertices[21], Vec2(-2.55f, -2.55f));
    EXPECT_EQ(mesh.uvs[19 * 20 + 19], Vec2(1, 1));

    // The vertex is a flat index, row * 20 + column, with rows along y. The alpha is what that
    // vertex should have after this stroke and those before it.
    struct Stroke {
        const char* what;
        Vec2 at;
        float seconds;
        int vertex;
        float alpha;
    };
    // The donut's middle is at world (0, -1.7), half a cell of the brush below and left of vertex (10, 10).
    const Vec2 v{0.175f, -1.7f + 0.175f};
    // The order matters, because paint builds up from stroke to stroke. The third stroke is 1.4
    // above v while row 18 is 8 cells of 0.35, or 2.8, above it, so the vertex lies 1.4 from the
    // brush, just out of reach. The fourth relies on the second having made the middle opaque.
    const Stroke strokes[] = {
        {"a short touch thickens the middle", v, 0.01f, 10 * 20 + 10, 0.15f},
        {"thick paint is opaque", v, 0.1f, 10 * 20 + 10, 1},
        {"the brush reaches about 1.29", v + Vec2(0, 1.4f), 1, 18 * 20 + 10, 0},
        {"it stays opaque under a weak brush", v + Vec2(1, 0), 1, 10 * 20 + 10, 1},
    };
    std::vector<Color> colors = mesh.colors;
    for (const Stroke& stroke : strokes) {
        DonutGame4UI::Paint(colors, stroke.at, stroke.seconds);
        EXPECT_NEAR(colors[stroke.vertex].a, stroke.alpha, 1e-4) << stroke.what;
    }
}

// The donut's parent is switched on as well as the stage, and a frame runs before the menu calls.
// Choosing icing 0 is what creates stage->mesh, so the mesh cannot be read earlier.
TEST_F(DonutMaker, ThePaintedIcingIsCentredOnTheDonut) {
    ASSERT_TRUE(Begin());
    const Ref<DonutGame4UI> stage = Scenes::Find<DonutGame4UI>(Inactive::Include);
    stage->object->SetActive(true);
    stage->donut->Parent()->SetActive(true);
    Step();
    stage->ToggleMainPopup(0);
    stage->ClickItem(0);
    ASSERT_TRUE(stage->mesh);
    const Vec2 donut = Of(stage->donut);
    const Rect layer = stage->mesh->Bounds();
    EXPECT_NEAR(layer.Center().x, donut.x, 1e-3);
    EXPECT_NEAR(layer.Center().y, donut.y, 1e-3);
    EXPECT_GT(layer.Width(), stage->donut->Find<SpriteRenderer>()->Bounds().Width());

    // A dab on the donut's middle spreads alike on every side, and dabs on opposite sides of the ring are mirror
    // images of each other.
    constexpr int n = DonutGame4UI::kGridSide;
    // Each dab paints its own copy of the layer's colours, so the five results do not add up and
    // can be compared with each other.
    const auto dab = [&](Vec2 offset) {
        std::vector<Color> colors = stage->mesh->colors;
        DonutGame4UI::Paint(colors, donut + offset, 0.05f);
        return colors;
    };
    const std::vector<Color> middle = dab({}), left = dab({-2.2f, 0}), right = dab({2.2f, 0}), up = dab({0, 2.2f}),
                             down = dab({0, -2.2f});
    // The middle dab must survive a half turn and a swap of rows and columns. The side dabs are
    // mirrored by column and the upper and lower ones by row: left at row 9, column 3 is index 183
    // and matches right at column 16, index 196.
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const float a = middle[i * n + j].a;
            EXPECT_NEAR(a, middle[(n - 1 - i) * n + (n - 1 - j)].a, 1e-4) << i << ", " << j;
            EXPECT_NEAR(a, middle[j * n + i].a, 1e-4) << i << ", " << j;
            EXPECT_NEAR(left[i * n + j].a, right[i * n + (n - 1 - j)].a, 1e-4) << i << ", " << j;
            EXPECT_NEAR(down[i * n + j].a, up[(n - 1 - i) * n + j].a, 1e-4) << i << ", " << j;
        }
    }
    // An unpainted layer would pass all the symmetry checks, so these two make sure that paint
    // landed. Column 3 lies at (3 - 9.5) * 0.35 = -2.275 from the middle, close to the left dab at
    // -2.2.
    EXPECT_GT(middle[9 * n + 9].a, 0);
    EXPECT_GT(left[9 * n + 3].a, 0);
}

// Icing and toppings pile up, so undoing one removes just that object. The first two undos cross
// from icing to topping, which shows that they follow the order of choice and not the category.
TEST_F(DonutMaker, UndoTakesTheNewestStepAndTrashTakesAll) {
    ASSERT_TRUE(Begin());
    const Ref<DonutGame4UI> stage = Scenes::Find<DonutGame4UI>(Inactive::Include);
    stage->object->SetActive(true);
    Step();
    const auto choose = [&](int category, int item) {
        stage->ToggleMainPopup(category);
        stage->ClickItem(item);
    };
    choose(0, 0);
    choose(1, 2);
    choose(0, 1);
    ASSERT_EQ(stage->icingObjects.size(), 2u);
    EXPECT_EQ(stage->icingObjects[0]->Find<MeshRenderer>()->order, 11);
    EXPECT_EQ(stage->icingObjects[1]->Find<MeshRenderer>()->order, 12);
    EXPECT_FLOAT_EQ(stage->icingObjects[1]->Position().z, -0.2f);
    const Ref<Object> first = stage->icingObjects[0];
    stage->Undo();
    EXPECT_EQ(stage->icingObjects.size(), 1u);
    EXPECT_EQ(stage->mesh, nullptr) << "the painted layer went with the undo";
    stage->Undo();
    EXPECT_TRUE(stage->addedItems.empty());
    EXPECT_EQ(stage->icingObjects.front(), first);
    // Sprinkles share one sprite instead of piling up. Undoing the second choice clears the sprite
    // and does not bring the first one back, and the next undo uses up the entry that is left.
    choose(2, 0);
    choose(2, 1);
    stage->Undo();
    EXPECT_FALSE(stage->sprinkle->Find<SpriteRenderer>()->GetSprite());
    stage->Undo();
    EXPECT_FALSE(stage->sprinkle->Find<SpriteRenderer>()->GetSprite());
    // With the icing that survived the undos, Trash now has an icing, a topping and a fun item to
    // remove at once.
    choose(1, 0);
    choose(3, 1);
    stage->Trash();
    Step();
    EXPECT_TRUE(stage->icingObjects.empty());
    EXPECT_TRUE(stage->addedItems.empty());
    EXPECT_TRUE(stage->undoLastActionList.empty());
    EXPECT_FALSE(stage->fun->Find<SpriteRenderer>()->GetSprite());
}

TEST_F(DonutMaker, ABiteCutsOnlyWhereTheFingerAte) {
    ASSERT_TRUE(Begin());
    const Ref<DonutGame4UI> stage = Scenes::Find<DonutGame4UI>(Inactive::Include);
    stage->object->SetActive(true);
    stage->donut->Parent()->SetActive(true);
    Step();
    stage->Eat();
    const Ref<Object> spot = stage->bitePositions[2];
    Tap(Of(spot));
    ASSERT_EQ(stage->biteCount, 1);
    EXPECT_FALSE(spot->Find<CircleCollider>()->IsEnabled());
    // A bite is a SpriteMask placed under bitesHolder at the spot. The donut's sprite is drawn
    // only outside such masks, which is why its masking mode is checked at the end.
    const std::vector<Ref<SpriteMask>> bites = stage->bitesHolder->FindAllInChildren<SpriteMask>();
    ASSERT_EQ(bites.size(), 1u);
    EXPECT_EQ(bites[0]->object->Position().XY(), Of(spot));
    for (const Ref<Object>& other : stage->bitePositions) {
        if (other == spot) continue;
        EXPECT_TRUE(other->Find<CircleCollider>()->IsEnabled()) << other->Path();
    }
    // The same place cannot be bitten twice, and one press takes one bite.
    Tap(Of(spot));
    EXPECT_EQ(stage->biteCount, 1);
    EXPECT_EQ(stage->donut->Find<SpriteRenderer>()->masking, Renderer::Masking::Outside);
}

}  // namespace
}  // namespace roam
