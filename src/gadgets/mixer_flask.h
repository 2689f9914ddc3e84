#pragma once

#include <array>
#include <vector>

#include "items/hooks.h"
#include "platform/math/color.h"
#include "platform/rooms/listeners.h"
#include "platform/scene/component.h"

namespace roam {

class Animator;
class SpriteRenderer;

/// A laboratory flask with three layers of liquid, 0 at the bottom. Held under the source bottles it takes a layer
/// from each bottle that is clicked; two still layers side by side mix; the apparatus pours them out from the top.
///
/// Only the first stream that a device receives is taken: from then on each device runs its flask by itself.
class DollhouseMixerFlask : public Component, public ItemListener, public StreamListener {
public:
    static void Describe(Type<DollhouseMixerFlask>& type);

    enum class LevelState { OFF, FILLING, WAITING, MIXING, POURING, DONE };
    static constexpr int kLevels = 3;
    static constexpr int kBottles = 3;
    static constexpr int kColors = 7;         ///< The bottles' three liquids and their four mixtures.
    static constexpr float kFadeTime = 0.5f;  ///< Seconds that filling, mixing and pouring take.

    Ref<Object> targetPosition;               ///< The filling spot under the bottles.
    std::vector<Ref<Animator>> sourceFluids;  ///< The bottles; their bools "click" and "handled".
    std::vector<Ref<SpriteRenderer>> insideFluids;
    std::vector<Color> colorVariants;

    /// The colour of the topmost layer that holds something; -1 when it is empty.
    int GetColorIndex() const;
    /// Starts pouring out the top layer, if it stands still.
    void Pour();
    /// Empties every layer at once.
    void ResetFlask();

    /// The colour that two layers mix into.
    static int MixedColor(int lower, int upper);
    /// Whether a stream's twelve values make a flask that can run: known states, colours that exist where they are
    /// used, finite timers.
    static bool IsValidStream(const std::vector<Json>& values);

    LevelState StateOf(int level) const { return levelStates[level]; }
    int ColorOf(int level) const { return levelColorIndices[level]; }
    int MixedColorOf(int level) const { return levelMixedColorIndices[level]; }
    float TimerOf(int level) const { return levelTimers[level]; }
    bool IsInitialised() const { return bInitOK; }

    void Start() override;
    void Update() override;
    void OnItemReset(DollhouseItem& item) override;
    void WriteStream(NetworkValues& stream) override;
    void ReadStream(NetworkValues& stream) override;

private:
    LevelState NextState(int level);
    LevelState Off(int level);
    LevelState Waiting(int level);
    void Show(int level, Color color);
    Color Variant(int index) const;
    void Empty();

    std::array<LevelState, kLevels> levelStates{};
    std::array<float, kLevels> levelTimers{};
    std::array<int, kLevels> levelColorIndices{-1, -1, -1};
    std::array<int, kLevels> levelMixedColorIndices{-1, -1, -1};
    bool bInitOK = false;
};

}  // namespace roam
