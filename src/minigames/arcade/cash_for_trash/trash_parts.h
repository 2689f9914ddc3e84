#pragma once

#include "platform/math/vector.h"
#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class Template;
class TextRenderer;

/// The machine's payout: one coin for every piece fed since the last payout, a fifth of a second apart.
class TrashMachine : public Component {
public:
    static void Describe(Type<TrashMachine>& type);

    static constexpr float kCoinInterval = 0.2f;

    void Update() override;
    /// An event of the machine's "finished" animation.
    void SpawnCoins();
    /// An event of the machine's "finished" animation, as its shutter opens.
    void OpenShutterSound();

    Asset<Template> coinPrefab;
    Ref<Object> coinSpawnPos;
    Ref<Object> coinTarget;
    int coinCount = 0;
    bool bSpawnCoin = false;
    float timer = 0;
    int currentCoins = 0;  ///< Paid out since the scene started.
};

/// A coin that drops out of the machine and then flies to the scene's coin counter.
class TrashCoin : public Component {
public:
    static void Describe(Type<TrashCoin>& type);

    void Start() override;
    void Update() override;

    bool bDrop = true;
    Vec3 dropTarget;
    Ref<Object> flyTarget;
    float flySpeed = 20;  ///< Units a second.
};

/// A piece of trash falling into the machine.
class TrashDrop : public Component {
public:
    static void Describe(Type<TrashDrop>& type);

    void Update() override;
};

/// The machine's four-digit count of pieces.
class TrashCounter : public Component {
public:
    static void Describe(Type<TrashCounter>& type);

    /// Only the last four digits show.
    void SetCounterDisplay(int coins);

    Ref<TextRenderer> digit1000;
    Ref<TextRenderer> digit100;
    Ref<TextRenderer> digit10;
    Ref<TextRenderer> digit1;
};

}  // namespace roam
