#pragma once

#include <vector>

#include "platform/math/color.h"
#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class Sprite;
class SpriteRenderer;

namespace icee {
/// Fill levels a flavour has, from a first drop to a cup filled to the brim.
constexpr int kFillLevels = 15;
/// The entry of a flavour's fill sprites that shows `level`, kept within that flavour's own.
int FillEntry(int flavor, int level);
}  // namespace icee

/// What a touch on the drink maker can take: a cup or a lid from the shelf (also the machine's lid), the ice scoop or
/// the dispenser's tap.
class IceeScrollItem : public Component {
public:
    static void Describe(Type<IceeScrollItem>& type);

    enum : int { CUP = 0, LID = 1, SCOOP = 2, TAP = 3 };
    int type = CUP;
};

/// The cup on its holder: it fills as the dispenser pours, and empties sip by sip while the child holds a finger on it.
/// The last sip pays the reward and opens the results screen.
class IceeMainCup : public Component {
public:
    static void Describe(Type<IceeMainCup>& type);
    void Update() override;

    // Animation events of the holder.
    void FillCup();
    void DrinkState();
    void Drink();
    void CompletedSound();
    void CupSlideSound();
    /// The end of the last animation: nothing more happens.
    void Finished() {}

    std::vector<Color> drinkColors;                       ///< One per flavour.
    std::vector<Asset<Sprite>> flavorColoredSprites;      ///< kFillLevels per flavour, in flavour order.
    std::vector<Asset<Sprite>> flavorBackColoredSprites;  ///< As many, seen through the cup.
    Ref<SpriteRenderer> filler;
    Ref<SpriteRenderer> fillerBack;
    Ref<SpriteRenderer> strawDrink;
    Ref<SpriteRenderer> strawSprinkle;
    Ref<SpriteRenderer> cupFront;  ///< The cup chosen from the shelf.
    int drinkLeft = -1;            ///< The fill level shown; below 0 the cup is empty.
    float timer = 1;
    bool bEnd = false;
    bool bFade = false;

private:
    void ShowLevel(int level);
    void Emptied();
};

/// The machine's animations play their sounds from the game's list through it.
class IceeMachine : public Component {
public:
    static void Describe(Type<IceeMachine>& type);
    void PlayMinigameAudio(int sound);
};

}  // namespace roam
