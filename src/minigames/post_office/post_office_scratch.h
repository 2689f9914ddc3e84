#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "gadgets/graffiti_render.h"
#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class Animator;
class Sound;
class SoundSource;

/// A card with scratch places, each under a cover. Three places hide the winning symbol and the rest fillers; once
/// the three winning covers are scratched free the others fade, the winners light up one by one with a rising note,
/// the card leaves, and its exit pays the winning symbol's prize.
class PostOfficeScratch : public Component, public ScratchCard {
public:
    static void Describe(Type<PostOfficeScratch>& type);

    static constexpr int kWinningPlaces = 3;
    static constexpr float kLightInterval = 0.4f;  ///< Seconds between the winners lighting up.
    static constexpr float kFadeBeforeLights = 0.5f;

    /// The prize of a winning symbol, for a card of eight symbols.
    struct Prize {
        int coins = 0;
        int heartDrops = 0;
        bool giftHearts = false;
    };
    static Prize PrizeOf(int symbol);
    /// The winning symbol for a roll of 0..99 among `symbols`, given the even draw `even` from 0 to `symbols` - 4.
    static int WinningSymbol(int roll, int even, int symbols);

    std::vector<Ref<Object>> overlayObjects;  ///< One cover for each place, by the same index.
    std::vector<Ref<Object>> symbolObjects;   ///< Children 1 and 2 light a winner; a particle system sits among them.
    std::vector<Asset<Sprite>> symbolSprites;
    std::vector<int> winnableSymbolSprites;
    int winSymbol = 0;
    std::array<int, kWinningPlaces> winSymbolPlaces{-1, -1, -1};
    int prevSymb = -1;  ///< Kept from card to card, so that a filler never follows itself.
    std::vector<bool> bCleared;
    bool completed = false;
    float winLayerTimer = 0;
    float faderTimer = 0;
    Asset<Sound> letterAppearAudio;
    Asset<Sound> letterOpenAudio;
    Asset<Sound> letterDisappearAudio;
    Ref<SoundSource> winAudio;
    Ref<Object> outCollider;

    void Wake() override;
    void Update() override;

    /// Deals a new card.
    void Reset();
    bool IsCompleted() const override { return completed; }
    Ref<Object> OutCollider() const override { return outCollider; }
    void ClearedSymbol(const Ref<Object>& overlay) override;
    void CheckCompletion();
    /// The places that hold `symbol`, for tests and for the play-through's record.
    int SymbolAt(int place) const { return place < static_cast<int>(shown.size()) ? shown[place] : -1; }

    // Animation events
    void StartAnim() {}
    void AppearLetter();
    void OpenLetter();
    void DisappearLetter();
    /// Pays the prize and closes the letter.
    void ShowReward();
    void EndAnim();
    void Kill();

private:
    int Draw(int min, int max);
    void Celebrate();

    /// The card's own chance, so that dealing a card leaves the game's stream as it was.
    std::mt19937 generator;
    std::vector<int> shown;  ///< The symbol of each place.
    bool rewardPaid = false;
    bool exiting = false;
};

}  // namespace roam
