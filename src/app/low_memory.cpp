/*
 * Answers the device's memory warnings by counting those that come far enough apart and acting on
 * every fifth.
 */
#include "backend/backend_hub.h"
#include "platform/device/device.h"
#include "platform/log.h"
#include "platform/resources/asset.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"

namespace roam {

/// Frees what it can, and once lowers the quality, when the device keeps warning that memory is short.
class LowMemoryTrigger : public Component {
public:
    void Update() override { cooldown -= Time::Delta(); }

    void OnLowMemory() override {
        // Warnings within 3 seconds of the last counted one are ignored, so a burst counts as one.
        if (cooldown > 0) return;
        cooldown = kSecondsBetweenWarnings;
        Log::Warn("Low memory! #", ++count);
        // Acts at counts 5, 10, 15 and so on; the fifth comes some 12 seconds after the first at
        // the earliest.
        if (count % kWarningsPerRelief != 0) return;

        // Only level 0 is changed, so later rounds just release assets.
        if (Device::QualityLevel() == 0) {
            if (const auto hub = BackendHub::Instance()) hub->Analytics_LogEvent("warning_reducequality");
            Log::Warn("Reducing quality to half...");
            Device::SetQualityLevel(1);
        }
        Assets::ReleaseUnused();
    }

private:
    static constexpr float kSecondsBetweenWarnings = 3;
    static constexpr int kWarningsPerRelief = 5;

    int count = 0;
    float cooldown = 0;
};

ROAM_COMPONENT(LowMemoryTrigger);

}  // namespace roam
