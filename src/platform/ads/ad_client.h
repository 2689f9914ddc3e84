#pragma once

#include <string>

#include "platform/scene/signal.h"

namespace roam {

enum class AdKind { Interstitial, Banner, Video };

enum class AdEvent { Ready, LoadFailed, NoOffers, Opened, ShowFailed, Rewarded, Closed };

/// What an ad network is told as it starts.
struct AdSettings {
    std::string appKey;
    int interstitialPlacement = 0;
    int videoPlacement = 0;
    bool childDirected = true;  ///< The user is age-restricted, also for every network that this one mediates.
};

/// The connection to one ad network. This base is the form that ships: it never has an advert. A build for a platform
/// with a network derives from it, shows adverts in landscape and banners at the top, and reports on the main thread.
class AdClient {
public:
    virtual ~AdClient() = default;

    Signal<> initialised;
    /// The text is the network's own account of a failure.
    Signal<AdKind, AdEvent, std::string> reported;

    virtual void Initialise(const AdSettings&) {}
    virtual bool IsInitialised() const { return false; }
    /// Loads one without showing it.
    virtual void Request(AdKind) {}
    virtual bool IsReady(AdKind) const { return false; }
    virtual void Show(AdKind) {}
    virtual void HideBanner() {}
    virtual void SetPaused(bool) {}
};

}  // namespace roam
