#pragma once

#include "platform/device/date_time.h"
#include "platform/scene/component.h"

namespace roam {

class DynamicContent;
class Image;
class Label;

/// Counts down to the configured day on which a building opens. If this build lacks the building, it then becomes a
/// button that leads to the update.
class comingsoonUI : public Component {
public:
    static void Describe(Type<comingsoonUI>& type);

    float hours = 0;  ///< For developers: added to the time.

    void OnUpdatePressed();

    void Start() override;
    void Update() override;

private:
    void ShowCountdown(Duration left);
    void ShrinkAway();
    void OpenBuilding();
    void OfferUpdate();

    std::string storeName;  ///< The building's key in the configuration.
    bool bUpdated = false;  ///< This build has the building.
    Ref<DynamicContent> locationReference;
    Ref<Image> greenIndicator;
    Ref<Image> whiteIndicator;
    Ref<Object> lightIndicator;
    Ref<Label> daysText;
    Ref<Label> daysTxt;  ///< The word beside the number of days.
    Ref<Label> hoursMinutesText;
    Ref<Label> secondsText;  ///< Hours and minutes on the last day; its first child has the seconds.
    Ref<Object> UpdateText;

    DateTime dateTimeStart;
    DateTime dateTimeComing;
    float timer = 0;  ///< Seconds since the opening.
};

}  // namespace roam
