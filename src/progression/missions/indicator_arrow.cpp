// The arrow at the edge of the screen, which leads to the town's markers and, during the garbage round, to its bins.

#include "core/hud_state.h"
#include "items/doll_menu.h"
#include "menus/indicator.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scenes.h"
#include "platform/scene/type.h"
#include "progression/missions/town_mission_system.h"

namespace roam {

/// Points from the edge of the screen to the nearest marker that is shown, or during a mission to the nearest bin.
/// Its sprite is drawn pointing left.
class indicatorarrow : public Component {
public:
    static void Describe(Type<indicatorarrow>& type) {
        type.Field("bMissionArrow", &indicatorarrow::bMissionArrow);
        type.Field("missionIcon", &indicatorarrow::missionIcon);
    }

    void Start() override {
        if (bMissionArrow) {
            items = Scenes::FindAll<MissionItem>();
        } else {
            inds = Scenes::FindAll<indicator>();
        }
    }

    // Late, so that it does not trail behind the camera.
    void LateUpdate() override {
        const auto camera = Camera::Main();
        const Ref<Object> target = camera && IsWanted() ? Nearest(camera->object->Position().XY()) : nullptr;
        const bool shown = target && PointAt(*camera, target->Position().XY());
        object->Find<SpriteRenderer>()->SetEnabled(shown);
        if (!missionIcon) return;
        missionIcon->SetActive(shown && bMissionArrow);
        missionIcon->SetAngle(0);
    }

private:
    static constexpr float kEdgeReach = 1 / 2.05f;  ///< From the middle of the viewport.

    bool IsWanted() const {
        const auto hud = HudState::Current();
        const auto menu = dollmenu::Instance();
        return hud && hud->bMissionMode == bMissionArrow && !(menu && menu->isOpened);
    }

    Ref<Object> Nearest(Vec2 from) const {
        Ref<Object> nearest;
        const auto distance = [&](Ref<Object> target) { return (target->Position() - Vec3(from)).SquaredLength(); };
        const auto consider = [&](Ref<Object> target) {
            if (!nearest || distance(target) < distance(nearest)) nearest = target;
        };
        for (const auto& bin : items) {
            if (bin && bin->bActive) consider(bin->object);
        }
        for (const auto& marker : inds) {
            if (marker && marker->IsShown()) consider(marker->object);
        }
        return nearest;
    }

    /// False for a target that is on the screen.
    bool PointAt(const Camera& camera, Vec2 target) {
        constexpr Vec2 kMiddle{0.5f, 0.5f};
        const Vec2 offset = camera.WorldToViewport(target) - kMiddle;
        const float reach = std::max(std::abs(offset.x), std::abs(offset.y));
        if (reach <= 0.5f) return false;
        object->SetPosition(camera.ViewportToWorld(kMiddle + offset * (kEdgeReach / reach)));
        object->SetAngle((target - camera.object->Position().XY()).Angle() + 180);
        return true;
    }

    bool bMissionArrow = false;
    Ref<Object> missionIcon;
    std::vector<Ref<indicator>> inds;
    std::vector<Ref<MissionItem>> items;
};

ROAM_COMPONENT(indicatorarrow);

}  // namespace roam
