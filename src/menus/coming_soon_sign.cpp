/*
 * Runs the sign in front of a building that is yet to open. While time is left, `Update` redraws
 * the countdown; afterwards the sign either shrinks away and opens the building, when `bUpdated`
 * is set, or offers the store page. The start and end times come from the backend hub in `Start`.
 */
#include "menus/coming_soon_sign.h"

#include "backend/backend_hub.h"
#include "backend/open_address.h"
#include "core/build_settings.h"
#include "core/game_state.h"
#include "platform/device/device.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/text.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "player/dynamic_content.h"

namespace roam {

namespace {

constexpr float kLightStartAngle = -85;
constexpr float kWhiteTip = 0.01f;  ///< The share of the ring by which the white fill is ahead of the green.
constexpr float kShrinkSeconds = 1;

std::string TwoDigits(int value) { return ZeroPadded(value, 2); }

}  // namespace

ROAM_COMPONENT(comingsoonUI);

void comingsoonUI::Describe(Type<comingsoonUI>& type) {
    type.Field("storeName", &comingsoonUI::storeName).Required();
    type.Field("bUpdated", &comingsoonUI::bUpdated);
    type.Field("locationReference", &comingsoonUI::locationReference);
    type.Field("greenIndicator", &comingsoonUI::greenIndicator).Required();
    type.Field("whiteIndicator", &comingsoonUI::whiteIndicator).Required();
    type.Field("lightIndicator", &comingsoonUI::lightIndicator).Required();
    type.Field("daysText", &comingsoonUI::daysText).Required();
    type.Field("daysTxt", &comingsoonUI::daysTxt).Required();
    type.Field("hoursMinutesText", &comingsoonUI::hoursMinutesText).Required();
    type.Field("secondsText", &comingsoonUI::secondsText).Required();
    type.Field("UpdateText", &comingsoonUI::UpdateText).Required();
    type.Method("OnUpdatePressed", &comingsoonUI::OnUpdatePressed);
}

void comingsoonUI::Start() {
    const auto hub = BackendHub::Instance();
    // Without a hub, or without dates for this store, the sign is hidden.
    if (!hub || !hub->GetComingSoonConfig(storeName, dateTimeStart, dateTimeComing)) object->SetActive(false);
    // If the time had already passed before the sign started, the building opens at once, without
    // the shrinking.
    if (bUpdated && dateTimeComing <= gin::GetServerBasedLocalTime()) return OpenBuilding();
    // Forgets an earlier showing, so that `OpenBuilding` does not take this opening for one
    // already seen.
    gin::ClearComingSoonPlayed(storeName);
}

void comingsoonUI::Update() {
    // `hours` moves the present forward and so shortens the wait: with an opening at 18:00, a time
    // of 12:00 and `hours` at 2, four hours are left.
    const Duration left = dateTimeComing - (gin::GetServerBasedLocalTime() + Duration::Hours(hours));
    if (left > Duration()) return ShowCountdown(left);
    bUpdated ? ShrinkAway() : OfferUpdate();
}

void comingsoonUI::ShowCountdown(Duration left) {
    const std::string clock = Concat(TwoDigits(left.HoursPart()), ":", TwoDigits(left.MinutesPart()));
    daysText->SetText(TwoDigits(left.DaysPart()));
    hoursMinutesText->SetText(clock);
    secondsText->SetText(clock);
    // The seconds have a label of their own, which must be on the first child of `secondsText`.
    secondsText->object->Child(0)->Find<Label>()->SetText(TwoDigits(left.SecondsPart()));
    // One turn for each second, running backwards as the time left shrinks: 250 ms over a whole
    // second give 90 - 85 = 5 degrees.
    lightIndicator->SetLocalAngle(static_cast<float>(left.TotalMilliseconds() % 1000) * 360 / 1000 + kLightStartAngle);
    // On the last day the label with the seconds replaces the number of days.
    if (left.DaysPart() == 0) {
        daysText->object->SetActive(false);
        secondsText->object->SetActive(true);
    }
    if (left.DaysPart() == 1) daysTxt->SetText("day");

    const double whole = (dateTimeComing - dateTimeStart).TotalMinutes();
    // The share of the wait that is still left: 4 days out of 10 fill 0.4 of the ring in white and
    // 0.39 in green. Equal or reversed dates give a full ring instead of a division by zero.
    const float share = whole > 0 ? static_cast<float>(left.TotalMinutes() / whole) : 1;
    greenIndicator->SetFillAmount(share - kWhiteTip);
    whiteIndicator->SetFillAmount(share);
}

void comingsoonUI::ShrinkAway() {
    timer += Time::Delta();
    // Tested before the size is worked out, which therefore never falls below zero. After 0.25 s
    // the sign is at 0.75 of its size.
    if (timer > kShrinkSeconds) return OpenBuilding();
    const float size = 1 - timer / kShrinkSeconds;
    object->SetLocalScale({size, size, 1});
}

void comingsoonUI::OpenBuilding() {
    const bool seenBefore = gin::IsComingSoonPlayed(storeName);
    // A sign without a `locationReference` just disappears.
    if (locationReference) locationReference->ComingSoonAnim(seenBefore);
    object->SetActive(false);
}

void comingsoonUI::OfferUpdate() {
    // This runs in every update once the time is up, so each step only sets a state and can be
    // repeated.
    for (const auto& part : {lightIndicator, secondsText->object, daysText->object}) part->SetActive(false);
    // Without a store page to open, the sign offers no update that a tap could not bring.
    const bool canUpdate = Device::IsOpenableAddress(globalconfig::storePageAddress);
    object->Find<Button>()->interactable = canUpdate;
    UpdateText->SetActive(canUpdate);
}

void comingsoonUI::OnUpdatePressed() { OpenAddressOrSay(globalconfig::storePageAddress); }

}  // namespace roam
