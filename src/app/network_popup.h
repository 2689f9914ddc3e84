#pragma once

#include "platform/scene/component.h"

namespace roam {

/// Tells the player that the device is offline, and offers to try again. Its first child is what shows.
class networkpopup : public Component {
public:
    static void Describe(Type<networkpopup>& type);

    /// These two run the callback at once when online, and else show the popup. That of a video also runs after a
    /// retry that finds one.
    void CheckNetworkForAdSystem(std::function<void()> callback);
    void CheckNetworkForMulti(std::function<void()> callback);

    bool IsShown() const { return object->Child(0)->IsActive(); }
    void Show();
    void Close();
    void OnRetry() { SetRetrying(true); }
    void StopRetry() { SetRetrying(false); }

    void Update() override;

private:
    void ShowOffline(const char* source);
    void SetShown(bool shown);
    void SetRetrying(bool retrying);

    Ref<Object> imgHourGlass;
    Ref<Object> btnRetry;

    std::function<void()> network_ready_callback_ads;  ///< Set while a video is what the player asked for.
    bool bRetry = false;
    float fRetryTimer = 0;
    int iAnimStep = 0;
};

}  // namespace roam
