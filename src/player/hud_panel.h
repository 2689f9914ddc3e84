#pragma once

#include <string>
#include <vector>

#include "platform/scene/call.h"
#include "platform/scene/component.h"

namespace roam {

/// A panel that opens over a scene: the friendship pass, the registration screen, whatever a scene's content adds. It
/// sits on the panel's root and opens and closes it as every panel of the HUD does; what the panel shows is the
/// business of the components beside it, which hear of it through `onOpen` and `onClose`. The back key closes the
/// panel opened last. Nothing in the HUD names a panel: a button calls `pass/HudPanel.Open`.
class HudPanel : public Component {
public:
    /// What stands still while the panel is up.
    enum class Cover {
        Scene,   ///< The scene is dimmed and takes no touch.
        Avatar,  ///< The avatar and the view stand still; indoors the scene stays bright.
        None,    ///< The scene goes on under it, for a panel that works on the scene, such as build mode.
    };

    static void Describe(Type<HudPanel>& type);

    /// Opens the panel on `panel`, or only shows it when it has none.
    static void Open(Ref<Object> panel);
    static void Close(Ref<Object> panel);
    /// The back key: closes the panel opened last; false when none is open.
    static bool CloseTopmost();

    void Open();
    void Close();
    bool IsOpen() const;

    void End() override;

private:
    void SetCover(bool on) const;

    Cover cover = Cover::Scene;
    bool onlyInFreePlay = true;    ///< Not while the scene's tutorial runs.
    bool needsConnection = false;  ///< Offline, the network popup says why it does not open.
    std::string openEvent;         ///< Analytics events.
    std::string closeEvent;
    std::vector<Call> onOpen;
    std::vector<Call> onClose;
};

}  // namespace roam
