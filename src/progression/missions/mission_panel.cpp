// The mission card: what today's mission asks, how far it has got, and the button that collects its reward.
// Only content refers to it, so it needs no header.

#include "core/game_state.h"
#include "core/results_screen.h"
#include "platform/animation/animator.h"
#include "platform/log.h"
#include "platform/render/sprite.h"
#include "platform/resources/content.h"
#include "platform/scene/type.h"
#include "platform/text.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/widget.h"
#include "player/hud_panel.h"
#include "progression/mission_system.h"

namespace roam {

/// The card in the HUD's mission panel; the panel's `HudPanel` calls `Refresh` as it opens.
class missionpanel : public Component {
public:
    /// The progress bar's width at no progress, and what it gains over the whole mission.
    static constexpr float kBarStart = 64;
    static constexpr float kBarSpan = 765;

    static void Describe(Type<missionpanel>& type) {
        type.Field("coinAmount", &missionpanel::coinAmount).Required();
        type.Field("xpAmount", &missionpanel::xpAmount).Required();
        type.Field("titleText", &missionpanel::titleText).Required();
        type.Field("descText", &missionpanel::descText).Required();
        type.Field("progressText", &missionpanel::progressText).Required();
        type.Field("progressBar", &missionpanel::progressBar).Required();
        type.Field("collectButton", &missionpanel::collectButton).Required();
        type.Field("iconObject", &missionpanel::iconObject).Required();
        type.Field("iconTopObject", &missionpanel::iconTopObject);
        type.Field("details", &missionpanel::details).Required();
        type.Field("emptyNote", &missionpanel::emptyNote);
        type.Field("panel", &missionpanel::panel);
        type.Field("missionIndex", &missionpanel::missionIndex).InspectOnly();
        type.Method("Refresh", &missionpanel::Refresh);
        type.Method("SetMission", &missionpanel::SetMission);
        type.Method("onCollectRewardClick", &missionpanel::onCollectRewardClick);
    }

    void SetMission(int index) {
        missionIndex = index;
        Refresh();
    }

    void Refresh() {
        const auto missions = MissionSystem::Instance();
        std::vector<MissionDescriptor> current =
            missions ? missions->GetCurrentMissions() : std::vector<MissionDescriptor>{};
        const bool shown = missionIndex >= 0 && missionIndex < static_cast<int>(current.size());
        if (emptyNote) emptyNote->SetActive(!shown);
        details->SetActive(shown);
        collectButton->SetActive(false);
        iconObject->SetActive(false);
        if (iconTopObject) iconTopObject->SetActive(false);
        if (!shown) return;

        const MissionDescriptor& m = current[missionIndex];
        descText->SetText(m.descText);
        titleText->SetText(m.titleText);
        xpAmount->SetText(Concat(m.rewardXP));
        coinAmount->SetText(Concat(m.rewardCoins));
        progressText->SetText(Concat(m.progress, "/", m.parameterCount));
        if (!m.targetItemID.empty()) {
            const std::string path = "packages/images/" + m.targetItemID;
            if (Content::Exists(path)) {
                iconObject->SetActive(true);
                iconObject->Find<Image>()->sprite = Load<Sprite>(path);
            } else {
                Log::Warn("NOT FOUND: ", path);
            }
        }
        collectButton->SetActive(m.progress == m.parameterCount);
        const float width =
            static_cast<float>(m.progress) * kBarSpan / static_cast<float>(m.parameterCount) + kBarStart;
        progressBar->SetSize({width, progressBar->Size().y});
    }

    void onCollectRewardClick() {
        const auto missions = MissionSystem::Instance();
        ResultsScreen* const results = ResultsScreen::Current();
        if (!missions || !results) return;
        std::vector<MissionDescriptor> current = missions->GetCurrentMissions();
        if (missionIndex < 0 || missionIndex >= static_cast<int>(current.size())) return;
        MissionDescriptor m = current[missionIndex];
        if (m.progress < m.parameterCount) return;  // A stale tap on a card that no longer offers it.

        // The mission is given up before anything is paid: a second tap, even in the same frame, finds none, and a
        // game that dies between the two writes has paid nothing rather than twice.
        MissionDescriptor done = m;
        done.type = MissionType::NONE;
        gin::SetMission(missionIndex, done);
        gin::ClearMissionComplete();

        HudPanel::Close(panel ? panel : object);
        const MissionSystem::BoxChances chances = MissionSystem::ChancesOf(m);
        results->ShowMissionReward(m.rewardCoins, m.rewardXP, chances.common, chances.rare, chances.epic);

        if (gin::GetForcedMissionState() <= 2) {
            missions->GetCurrentMissions();
            missions->GenerateMissionsIfNeeded(false);
        }
    }

private:
    Ref<Label> coinAmount, xpAmount, titleText, descText, progressText;
    Ref<Widget> progressBar;
    Ref<Object> collectButton, iconObject, iconTopObject;
    Ref<Object> details;    ///< All that shows a mission.
    Ref<Object> emptyNote;  ///< Shown instead when there is no mission today.
    Ref<Object> panel;      ///< The panel that holds the card; it is closed as the reward shows.
    int missionIndex = 0;
};
ROAM_COMPONENT(missionpanel);

/// The card's corner button: it shows when a mission's reward waits to be collected.
class MissionButton : public Component {
public:
    static void Describe(Type<MissionButton>&) {}
    void Start() override { animator = object->Find<Animator>(); }
    void Update() override {
        if (animator) animator->SetBool("complete", gin::IsMissionComplete());
    }

private:
    Ref<Animator> animator;
};
ROAM_COMPONENT(MissionButton);

}  // namespace roam
