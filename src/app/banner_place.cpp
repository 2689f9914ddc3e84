#include <algorithm>

#include "app/loading_screen.h"
#include "backend/ad_system.h"
#include "core/game_state.h"
#include "core/hud_state.h"
#include "core/layers.h"
#include "items/item/item_state.h"
#include "items/room_manager.h"
#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/ui/widget.h"
#include "player/hotspot.h"

namespace roam {

/// Marks the banner's place in the HUD, and keeps the banner away while anything that can be played with lies there.
class BannerCollider : public Component {
public:
    static void Describe(Type<BannerCollider>& type) { type.Field("showTimer", &BannerCollider::showTimer); }

    void Wake() override { box = object->Find<BoxCollider>(); }

    void Update() override {
        const Rect area = Widget::Of(object)->LocalRect();
        if (box->Size() != area.Size()) box->SetSize(area.Size());
        if (box->Offset() != area.Center()) box->SetOffset(area.Center());
    }

    void FixedUpdate() override {
        const auto ads = AdSystem::Instance();
        if (!ads || !NetworkRoomManager::Instance() || NetworkRoomManager::IsOutdoors()) return;
        if (IsObstructed()) {
            if (!ads->IsBannerVisible()) return;
            ads->HideBanner();
            return Log::Info("BannerHide");
        }
        if (ads->IsBannerVisible() || !IsPlaying()) return;
        if (showTimer <= 0) {
            // A banner that is switched off is not asked for; the place looks again now and then, quietly.
            if (ads->ShowBanner()) Log::Info("BannerShow");
            showTimer = kRetrySeconds;
        }
        if (!ads->IsBannerVisible()) showTimer -= Time::Delta();
    }

private:
    static constexpr float kRetrySeconds = 15;

    static bool IsPlaying() {
        const auto hud = HudState::Current();
        return hud && hud->isDollHouse && gin::IsTutorialFinished() && loadingscreen::IsSceneReady();
    }

    bool IsObstructed() const {
        constexpr LayerMask kPlaythings =
            LayerBit(kDefaultLayer) | LayerBit(kTouchZoneLayer) | LayerBit(kItemLayer) | LayerBit(kDollLayer);
        return std::ranges::any_of(Physics::InBox(box->Bounds(), kPlaythings), [](const Ref<Collider>& hit) {
            const auto hotspot = hit->object->Find<ActionIcon>();
            return item_state::IsItem(*hit->object) || (hotspot && !hotspot->lightSource);
        });
    }

    Ref<BoxCollider> box;
    float showTimer = 10;  ///< Seconds of free space until the banner is asked for.
};

ROAM_COMPONENT(BannerCollider);

}  // namespace roam
