#pragma once

#include <string>

#include "platform/scene/component.h"

namespace roam {

class Animator;
class Image;
class Label;

/// The HUD's button of one kind of mission: it starts a round, or counts down to the next.
class MissionItemUI : public Component {
public:
    static void Describe(Type<MissionItemUI>& type);

    /// "garbage_truck_" and the two digits of the best truck the player owns; "" when none.
    static std::string GetMissionUpgradeName();

    void Update() override;
    void OnClick();
    void RefreshIcon();

    std::string missionType;
    Ref<Object> timePanel;
    Ref<Label> hoursText;
    Ref<Label> minutesText;
    Ref<Label> secondsText;
    Ref<Image> icon;
    bool iconLoaded = false;
};

/// The bar at the top of the screen during a round: bags in, of bags to collect.
class MissionBar : public Component {
public:
    static void Describe(Type<MissionBar>& type);

    static std::string GetMissionUpgradeName() { return MissionItemUI::GetMissionUpgradeName(); }

    void Start() override;
    void Update() override;
    void RefreshIcon();

    Ref<Image> icon;
    Ref<Image> bar;
    Ref<Label> collectText;
    Ref<Animator> animator;
    bool iconLoaded = false;
};

}  // namespace roam
