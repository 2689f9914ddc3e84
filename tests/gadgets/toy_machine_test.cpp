// A new machine needs its own component and one line of a scene, and no change to shared code: it answers a press of
// its hotspot through the hotspot's hook, and what it shows is kept in the scene's save and shown again once read.

#include "platform/scene/type.h"
#include "player/hotspot.h"
#include "support/item_scenes_test.h"

namespace roam {
namespace {

/// A toy xylophone: each press plays the next of its bars, and the bar last played stays lit.
class ToyXylophone : public Component, public HotspotListener {
public:
    static constexpr int kBars = 5;

    static void Describe(Type<ToyXylophone>& type) {
        type.Field("bar", &ToyXylophone::bar).Saved(&ToyXylophone::LightBar);
        type.Field("lit", &ToyXylophone::lit).InspectOnly();
    }

    int bar = 0;
    int lit = -1;  ///< Which bar shows lit; -1 until it has been shown.
    int timesLit = 0;

    bool OnHotspotPressed(ActionIcon&) override {
        bar = (bar + 1) % kBars;
        LightBar();
        return true;
    }

    void LightBar() {
        lit = bar;
        ++timesLit;
    }
};
ROAM_COMPONENT(ToyXylophone);

class ToyMachineTest : public ItemScenesTest {
protected:
    ToyMachineTest() {
        AddContent(
            "scenes/playroom.yaml",
            "- {use: kit/stage}\n"
            "- {use: kit/doll, at: [3, -7]}\n"
            "- {name: xylophone, at: [2, -6], UniqueID: {}, BoxCollider: {}, ActionIcon: {}, ToyXylophone: {}}\n");
        Enter("playroom");
    }

    static ToyXylophone& Toy() { return *Scenes::Find<ToyXylophone>(); }
    static ActionIcon& Hotspot() { return *Toy().object->Find<ActionIcon>(); }
};

TEST_F(ToyMachineTest, AnswersATapThroughItsHotspotAndShowsItsSavedStateOnceItIsRead) {
    Hotspot().OnPress(Toy().object->Position(), false, false);
    Step();
    Hotspot().OnPress(Toy().object->Position(), false, false);
    Step();
    EXPECT_EQ(Toy().lit, 2);
    EXPECT_FALSE(Hotspot().isPressed) << "the press was the machine's alone";

    Room().SaveScene();
    Restart();
    Enter("playroom");
    EXPECT_EQ(Toy().bar, 2);
    EXPECT_EQ(Toy().lit, 2) << "shown as the save was read, with no frame of its own";
    EXPECT_EQ(Toy().timesLit, 1);
}

}  // namespace
}  // namespace roam
