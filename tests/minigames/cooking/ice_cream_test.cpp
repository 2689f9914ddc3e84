/*
 * Plays the ice-cream game from the first ingredient to the reward screen with random touches,
 * then checks its contact, timing and topping rules directly. The helpers must run in order, since
 * each starts from the phase and itemIndex the one before leaves behind: filling the blender,
 * stopping it, then pouring and freezing. Choosing a cone leads on to the serving stage in
 * nextGame, which takes over the chosen cone and flavour. The later tests set phases, steps and
 * held objects by hand and call Collide or tap once, so they need none of the earlier play.
 */
#include <algorithm>

#include "minigames/cooking/ice_cream/ice_cream_cone.h"
#include "minigames/cooking/ice_cream/ice_cream_game.h"
#include "minigames/cooking/sweet_kitchen.h"
#include "minigames/framework/results/reward_screen.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scenes.h"
#include "platform/ui/button.h"

namespace roam {
namespace {

using Phase = IceCreamGame::DonutPhase;

class IceCreamMaker : public SweetKitchen {
protected:
    Ref<IceCreamGame> Begin() {
        LoadScene("main");
        LoadScene("ice_cream");
        return game = IceCreamGame::Instance();
    }

    // Takes the middle of the collider and not the object's position, as the two may differ. The
    // object must have a collider, because the result of Find is used unchecked.
    Vec2 Grip(const Ref<Object>& object) const { return object->Find<Collider>()->Bounds().Center(); }

    /// The thing in hand hangs above the finger, so the finger goes a little below the target.
    void DragInto(const Ref<Object>& thing, const Ref<Object>& target, float spread) {
        Drag(Grip(thing), Near(Grip(target) - Vec2(0, 1.2f), spread));
    }

    // Handles whichever phase the game is in on each turn: the flavour menu, a drag or the
    // cracking of an egg. It ends once itemIndex has passed kFlavorStep and the blender phase has
    // come.
    bool IntoBlender() {
        for (int guard = 0; guard < 40 && game->itemIndex <= IceCreamGame::kFlavorStep; ++guard) {
            if (game->currentPhase == Phase::OPENFLAVORS) {
                if (!RunUntil([&] { return game->flavorUI->StateName() == "shown"; }, 3)) return false;
                RunFor(0.5f);  // The menu pops in.
                const Ref<Button> flavor =
                    game->flavorButtons[Random::Int(0, static_cast<int>(game->flavorButtons.size()))];
                if (!TapButton(flavor->object)) return false;
            }
            // Running out of time is not a failure here. The next turn looks again, as the game
            // may have opened the flavour menu or gone past the last step in the meantime.
            if (!RunUntil([&] { return game->currentPhase == Phase::DRAG || game->currentPhase == Phase::EGGCRACK; },
                          5)) {
                continue;
            }
            if (game->currentPhase == Phase::DRAG) {
                DragInto(game->ingredients[game->itemIndex], game->targetZone, 0.8f);
                RunFor(0.1f);
                continue;
            }
            // Taps on the arrow come in any rhythm; too early ones are not counted.
            for (int tap = 0; tap < 30 && game->currentPhase == Phase::EGGCRACK; ++tap) {
                RunFor(Random::Real(0, 0.6f));
                Tap(Of(game->eggArrow));
            }
            RunFor(0.1f);
        }
        return RunUntil([&] { return game->currentPhase == Phase::MIXING; }, 5);
    }

    // The green button starts the blender and the red one stops it. Stops at random moments may
    // miss the band, so the red button is tapped until one counts and the game moves on to the
    // blender step.
    bool StopInTheGreen() {
        Tap(Grip(game->greenBtn));
        for (int tries = 0; tries < 100 && game->currentPhase == Phase::MIXING; ++tries) {
            RunFor(Random::Real(0.05f, 1.5f));
            Tap(Grip(game->redBtn));
        }
        return game->currentPhase == Phase::DRAG && game->itemIndex == IceCreamGame::kBlenderStep;
    }

    bool PourAndFreeze() {
        // A pour that misses leaves itemIndex at kBlenderStep and is tried again. The pause after
        // each try gives a pour that landed time to move the step on.
        for (int tries = 0; tries < 10 && game->itemIndex == IceCreamGame::kBlenderStep; ++tries) {
            DragInto(game->blenderAnimator->object->FindChild("blender"), game->container, 0.5f);
            RunFor(1.3f);
        }
        for (int tries = 0; tries < 10 && game->currentPhase != Phase::FREEZER; ++tries) {
            if (game->currentPhase != Phase::DRAG) RunFor(0.5f);
            DragInto(game->container, game->freezerObj, 1.5f);
        }
        return RunUntil([&] { return game->currentPhase == Phase::CONESELECT; }, 5);
    }

    Ref<IceCreamGame> game;
};

TEST_F(IceCreamMaker, RandomHandsFinishEveryStepOverTwentySeeds) {
    for (int seed = 1; seed <= 20; ++seed) {
        Random::Seed(seed);
        ASSERT_TRUE(Begin()) << seed;
        ASSERT_TRUE(IntoBlender()) << "seed " << seed << " stopped at step " << game->itemIndex << " in phase "
                                   << static_cast<int>(game->currentPhase);
        ASSERT_TRUE(StopInTheGreen()) << "seed " << seed;
        ASSERT_TRUE(PourAndFreeze()) << "seed " << seed << " in phase " << static_cast<int>(game->currentPhase);
        const Ref<Object> cone = game->cones[Random::Int(0, static_cast<int>(game->cones.size()))];
        Tap(Grip(cone));
        const Ref<IceCreamGame2> serving = game->nextGame;
        ASSERT_TRUE(RunUntil([&] { return serving->object->IsActiveInHierarchy(); }, 3)) << seed;
        EXPECT_FLOAT_EQ(serving->flavorColor.a, 1);
        // What was chosen came in before the stage's first frame.
        EXPECT_EQ(serving->coneObj->Find<SpriteRenderer>()->GetSprite(), cone->Find<SpriteRenderer>()->GetSprite());
        EXPECT_EQ(serving->signObj->Find<SpriteRenderer>()->GetSprite(), game->selectedflavorSign);
        // Gives 0 to 3 scoops, so some rounds may eat a cone with nothing on it.
        const int wanted = Random::Int(0, 4);
        for (int tries = 0; tries < 20 && serving->ScoopsOnCone() < wanted; ++tries) {
            // One press carries the scooper through the container and on to the cone. Letting go
            // between the two would end the scoop, and a try that misses is made good by counting
            // the scoops again.
            Press(Grip(serving->scooperObj));
            MoveTo(Near(Grip(serving->container) - Vec2(0, 1.2f), 0.6f), Random::Int(8, 20));
            MoveTo(Near(Grip(serving->coneObj) - Vec2(0, 1.2f), 0.6f), Random::Int(8, 20));
            Release();
        }
        ASSERT_TRUE(TapButton(Scenes::FindByName("eat_button"))) << seed;
        ASSERT_TRUE(serving->eat) << seed;
        for (const Ref<Object>& place : serving->biteList) Tap(Of(place));
        ASSERT_TRUE(RunUntil([] { return RewardScreen::IsShown(); }, 5)) << "seed " << seed;
        EXPECT_EQ(RewardScreen::Instance()->screenType, RewardScreen::type::BUTTONS_ONLY);
        EXPECT_EQ(RewardScreen::Instance()->rewardCoin, 0) << "the ice-cream maker pays nothing";
    }
}

// One row of the contact table: the itemIndex to set, the scene name of the object touched and the
// phase expected afterwards. DRAG means that the contact was refused, since each case starts in
// that phase.
struct Contact {
    const char* what;
    int step;
    const char* target;
    Phase after;
};

TEST_F(IceCreamMaker, TheContainerTakesOnlyTheBlenderAndTheFreezerOnlyTheContainer) {
    ASSERT_TRUE(Begin());
    const Contact contacts[] = {
        {"the blender over the container", 5, "container", Phase::FALL},
        {"the container into the freezer", 6, "freezer", Phase::FREEZER},
        {"a first ingredient on the container", 0, "container", Phase::DRAG},
        {"an egg in the freezer", 2, "freezer", Phase::DRAG},
        {"the blender in the freezer", 5, "freezer", Phase::DRAG},
        {"the container on itself", 6, "container", Phase::DRAG},
        {"the flavour in the freezer", 4, "freezer", Phase::DRAG},
    };
    // A bare object stands for whatever is in hand, so the outcome rests on the step and the
    // target alone.
    const Ref<Object> held = Spawn("{name: held}");
    for (const Contact& contact : contacts) {
        // All three are set again for each case, because an accepted contact changes the phase and
        // would spoil the next one.
        game->currentPhase = Phase::DRAG;
        game->itemIndex = contact.step;
        game->draggedObject = held;
        game->Collide(held, Scenes::FindByName(contact.target, Inactive::Include));
        EXPECT_EQ(game->currentPhase, contact.after) << contact.what;
    }
}

TEST_F(IceCreamMaker, TheStopCountsInTheGreenBandWithItsEdges) {
    ASSERT_TRUE(Begin());
    struct Stop {
        float y;
        bool done;
    };
    // The band runs from -0.3 to 0.3 with both ends counted, so -0.31 is the nearest miss tried.
    const Stop stops[] = {{-0.3f, true}, {0.3f, true}, {0, true}, {-0.31f, false}, {1.5f, false}};
    for (const Stop& stop : stops) {
        game->currentPhase = Phase::MIXING;
        // Clears what the previous stop left behind, so that each result comes from its own tap.
        game->clicked = game->bDone = game->bFailed = false;
        game->blenderAnimator->SetEnabled(false);  // The pointer stays where the test puts it.
        game->shakePointer->SetLocalPosition({0, stop.y, 0});
        Tap(Grip(game->redBtn));
        EXPECT_TRUE(game->clicked) << stop.y;
        EXPECT_EQ(game->bDone, stop.done) << stop.y;
        EXPECT_EQ(game->bFailed, !stop.done) << stop.y;
    }
}

TEST_F(IceCreamMaker, FewerScoopsGiveFewerBitesAndToppingsStayOnlyOnTheTop) {
    ASSERT_TRUE(Begin());
    const Ref<IceCreamGame2> serving = game->nextGame;
    serving->object->SetActive(true);
    Step();
    // Makes one scoop without touches: the scooper meets the container to fill and then the cone
    // to empty, in that order.
    const auto scoopOn = [&] {
        serving->draggedObject = serving->scooperObj;
        serving->Collide(serving->scooperObj, serving->container);
        serving->Collide(serving->scooperObj, serving->coneObj);
    };
    scoopOn();
    scoopOn();
    EXPECT_EQ(serving->ScoopsOnCone(), 2);
    EXPECT_FALSE(serving->scoops[0]->Find<Collider>()->IsEnabled()) << "only the top scoop takes toppings";
    EXPECT_TRUE(serving->scoops[1]->Find<Collider>()->IsEnabled());
    const Ref<Object> piece = Spawn("{name: piece, IceCreamDraggable: {isGame2: true, isIns: true}}");
    serving->draggedObject = piece;
    serving->Collide(piece, serving->scoops[0]);
    EXPECT_FALSE(serving->draggableInCollider);
    serving->Collide(piece, serving->scoops[1]);
    EXPECT_TRUE(serving->draggableInCollider);
    // A null target means that the piece touches nothing, and it must clear the mark left by the
    // top scoop.
    serving->Collide(piece, nullptr);
    EXPECT_FALSE(serving->draggableInCollider);
    serving->draggedObject = nullptr;
    serving->Eat();
    // With two scoops on the cone the first two places are left out, so the list is two shorter
    // and starts with the place at index 2.
    EXPECT_EQ(serving->biteList.size(), serving->bitePositions.size() - 2);
    EXPECT_EQ(serving->biteList.front(), serving->bitePositions[2]);
}

}  // namespace
}  // namespace roam
