/*
 * Lets an action go ahead when there is internet access, and otherwise shows a popup with a retry
 * button. A retry is a state that Update polls: it ends in Close once the connection is back, or
 * gives up after a few seconds offline. The ad check stores its callback for that moment, and then
 * a video must be available too.
 */
#include "app/network_popup.h"

#include <utility>

#include "backend/ad_system.h"
#include "backend/backend_hub.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/ui/canvas.h"

namespace roam {

namespace {

constexpr float kRetrySeconds = 4;
// Ten steps make a full turn, so the hourglass goes round once in 20 frames.
constexpr float kHourglassStep = -36;  ///< Degrees, every second frame.

bool IsOnline() { return BackendHub::Instance() && BackendHub::Instance()->bInternetAccess; }

bool HasVideo() { return AdSystem::Instance() && AdSystem::Instance()->IsAdAvailable(); }

}  // namespace

ROAM_COMPONENT(networkpopup);

void networkpopup::Describe(Type<networkpopup>& type) {
    type.Field("imgHourGlass", &networkpopup::imgHourGlass).Required();
    type.Field("btnRetry", &networkpopup::btnRetry).Required();
    type.Field("bRetry", &networkpopup::bRetry).InspectOnly();
    type.Method("OnClose", &networkpopup::Close);
    type.Method("OnRetry", &networkpopup::OnRetry);
}

// Online, the callback runs at once, before this returns. Offline it is kept, and replaces one
// that was waiting.
void networkpopup::CheckNetworkForAdSystem(std::function<void()> callback) {
    if (IsOnline()) return callback();
    network_ready_callback_ads = std::move(callback);
    ShowOffline("Advert");
}

void networkpopup::CheckNetworkForMulti(std::function<void()> callback) {
    if (IsOnline()) return callback();
    ShowOffline("Multi");
}

void networkpopup::ShowOffline(const char* source) {
    Show();
    if (const auto hub = BackendHub::Instance()) hub->Analytics_LogOffline(source, "");
}

void networkpopup::Show() { SetShown(true); }

// Drops the waiting callback, so an advert the player has turned away from does not start later.
void networkpopup::Close() {
    SetShown(false);
    network_ready_callback_ads = nullptr;
}

void networkpopup::SetShown(bool shown) {
    if (const auto canvas = object->Parent() ? object->Parent()->Find<Canvas>() : nullptr)
        canvas->catchesTouches = shown;
    object->Child(0)->SetActive(shown);
    StopRetry();
}

void networkpopup::SetRetrying(bool retrying) {
    imgHourGlass->SetActive(retrying);
    btnRetry->SetActive(!retrying);
    bRetry = retrying;
    // Cleared on every change, so each retry gets its full 4 seconds.
    fRetryTimer = 0;
}

void networkpopup::Update() {
    if (!bRetry) return;
    if (IsOnline() && (!network_ready_callback_ads || HasVideo())) {
        // The exchange empties the field before the call, so the callback cannot run a second
        // time.
        if (const auto callback = std::exchange(network_ready_callback_ads, nullptr)) callback();
        return Close();
    }
    if (++iAnimStep % 2 == 0) imgHourGlass->SetLocalAngle(imgHourGlass->LocalAngle() + kHourglassStep);
    fRetryTimer += Time::Delta();
    // The limit applies only while offline. Once online, a retry that waits for a video goes on
    // until one is available or the popup is closed.
    if (!IsOnline() && fRetryTimer > kRetrySeconds) StopRetry();
}

}  // namespace roam
