#include "platform/math/random.h"
#include "platform/scene/type.h"
#include "support/engine_test.h"

namespace roam {
namespace {

/// Draws as it wakes and at each update, as a machine that picks what to do next.
class Gambler : public Component {
public:
    std::vector<int> draws;
    int extraDraws = 0;  ///< More draws than the others at each update, as a busier part makes.

    static void Describe(Type<Gambler>& type) { type.Field("extraDraws", &Gambler::extraDraws); }

    void Wake() override { draws.push_back(Random::Int(0, 1 << 30)); }
    void Update() override {
        draws.push_back(Random::Int(0, 1 << 30));
        for (int i = 0; i < extraDraws; ++i) Random::Real();
    }
};
ROAM_COMPONENT(Gambler);

class Chance : public EngineTest {
protected:
    /// What `watched` draws in a few frames, with whatever else the scene holds beside it.
    std::vector<int> DrawsOf(const std::string& watched, const std::vector<std::string>& others) {
        Restart();
        for (const std::string& other : others) Spawn(other);
        const Ref<Gambler> gambler = Spawn(watched)->Find<Gambler>();
        Step(5);
        return gambler->draws;
    }
};

TEST_F(Chance, APartDrawsTheSameWhateverElseIsThereOrDraws) {
    const std::string lamp = "{name: lamp, Gambler: {}}";
    const std::vector<int> alone = DrawsOf(lamp, {});
    EXPECT_EQ(DrawsOf(lamp, {"{name: kiosk, Gambler: {extraDraws: 3}}"}), alone);
    EXPECT_EQ(DrawsOf(lamp, {"{name: kiosk, Gambler: {}}", "{name: bench, children: [{name: pigeon, Gambler: {}}]}"}),
              alone);
}

TEST_F(Chance, PartsOfOtherNamesOrSeedsDrawOtherwise) {
    const std::vector<int> lamp = DrawsOf("{name: lamp, Gambler: {}}", {});
    EXPECT_NE(DrawsOf("{name: kiosk, Gambler: {}}", {}), lamp);
    settings.seed = 7;
    EXPECT_NE(DrawsOf("{name: lamp, Gambler: {}}", {}), lamp);
}

TEST_F(Chance, CopiesSideBySideDrawApart) {
    Restart();
    const Ref<Gambler> first = Spawn("{name: duck, Gambler: {}}")->Find<Gambler>();
    const Ref<Gambler> second = Spawn("{name: duck, Gambler: {}}")->Find<Gambler>();
    Step(3);
    EXPECT_NE(first->draws, second->draws);
}

// A play-through that seeds the game again gets the draws of a fresh start, whatever was drawn before.
TEST_F(Chance, SeedingAgainStartsEveryPartAfresh) {
    Restart();
    const Ref<Gambler> lamp = Spawn("{name: lamp, Gambler: {}}")->Find<Gambler>();
    Step(3);
    Random::Seed(settings.seed);
    lamp->draws.clear();
    Step(4);
    const std::vector<int> again = lamp->draws;
    const std::vector<int> fresh = DrawsOf("{name: lamp, Gambler: {}}", {});
    EXPECT_EQ(again, std::vector<int>(fresh.begin(), fresh.begin() + 4));
}

}  // namespace
}  // namespace roam
