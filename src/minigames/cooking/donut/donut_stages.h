#pragma once

#include <vector>

#include "core/singleton.h"
#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class DonutGame3;
class DonutGame4UI;
class Sprite;

/// The donut maker's second stage: the dough is rolled flat with the pin, then the cutter is turned on it.
class DonutGame2 : public Component {
public:
    static void Describe(Type<DonutGame2>& type);

    enum class DonutPhase { DOUGH, WAITFORCUT, CUT, NEXT };

    static constexpr float kRolled = 0.7f;  ///< Rolling progress at which the sheet is flat.
    static constexpr float kCutTurn = 540;  ///< Degrees the cutter turns to cut through.

    void Start() override;
    void Update() override;

    DonutPhase currentPhase = DonutPhase::DOUGH;
    float phaseTimer = 0;
    bool bDrag = false;
    Ref<Object> rollerObject;
    Ref<Object> shaperObject;
    Ref<Object> doughObject;
    Ref<Object> donutObject;
    std::vector<Asset<Sprite>> doughSprites;
    std::vector<Asset<Sprite>> cutoutSprites;
    float doughProgress = 0;
    float lastProgress = 0;
    float cutProgress = 0;
    Ref<DonutGame3> nextGame;
    int flavor = 0;

private:
    DonutPhase Roll();
    DonutPhase WaitForCut(float t);
    DonutPhase Cut(float t);
    void Next(float t);
};

/// The third stage: donuts are fried in the oil and three are laid on the tray.
class DonutGame3 : public Singleton<DonutGame3> {
public:
    static void Describe(Type<DonutGame3>& type);

    static constexpr int kOnTray = 3;

    void Update() override;

    std::vector<Ref<Object>> donuts;
    Ref<Object> frier;
    Ref<Object> tray;
    bool bEnded = false;
    Ref<Object> nextGame;
    Ref<DonutGame4UI> nextGameUI;
    float phaseTimer = 1;  ///< Seconds from the third donut on the tray to the last stage.
    int flavor = 0;
};

/// One donut of the third stage: raw, frying in the oil, ready, then on the tray for good.
class DonutCookable : public Component {
public:
    static void Describe(Type<DonutCookable>& type);

    void Start() override;
    void Update() override;

    bool bInFrier = false;
    bool bOnTray = false;
    float cookState = 0;
    Vec3 startPos;
    Vec3 targetPosition;
    std::vector<Asset<Sprite>> startFlavor, midFlavor, endFlavor;
    Ref<Object> midcookedObject;
    Ref<Object> cookedObject;
    Ref<Object> check;
    bool bDragged = false;

private:
    void Drop(Vec2 point);
    void Fry();
    void SetOrders(int own);
};

}  // namespace roam
