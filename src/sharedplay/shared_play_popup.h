#pragma once

#include <array>

#include "core/singleton.h"
#include "platform/math/color.h"

namespace roam {

class InputField;
class Label;
class prefixchatreceiver;

/// The one interface of shared play: hosting, joining, waiting and voting, and the coloured frame round the screen.
class SharedPlayPopup : public Singleton<SharedPlayPopup> {
public:
    /// UNREACHABLE: the room service does not answer.
    enum class PanelType { DEFAULT, LOADING, JOIN, CONNECTED, VOTE, INFO, UNREACHABLE };
    static constexpr int kPanelCount = static_cast<int>(PanelType::UNREACHABLE) + 1;

    static void Describe(Type<SharedPlayPopup>& type);

    std::array<Ref<Object>, kPanelCount> panels;
    Ref<Label> roomID;
    Ref<InputField> input;
    Ref<Label> connectedText;
    Ref<Object> wrongID;
    Ref<Object> multiEdges;
    Ref<Object> chatButton;  ///< The title has none.
    Ref<Label> voteInfoTxt;
    Ref<Object> voteBtnYes;
    Ref<Object> voteBtnNo;
    Ref<Object> voteBtnDisconnect;
    Ref<Object> loadingSpinner;
    Ref<Object> bg;  ///< The popup is open while this shows.
    Ref<Object> exitButton;
    Ref<prefixchatreceiver> ownBubble;
    Ref<prefixchatreceiver> otherBubble;
    bool voteActive = false;  ///< While set, only the vote panel can be switched.

    bool IsShowing(PanelType panel) const { return panels[static_cast<int>(panel)]->IsActive(); }
    /// Hides every other panel.
    void SetPanel(PanelType panel, bool active);
    /// `bRequester` is true on the side that is asked.
    void OpenVotePopup(bool bRequester, const std::string& sceneText);
    void CloseVotePopup();
    void OpenWaitPopup();
    void CloseWaitPopup();
    /// Tells the player that nobody can be played with just now.
    void ShowUnreachable();
    /// Shows its background, and holds the HUD and the scene still behind it.
    void Cover();
    void Uncover();
    /// The frame round the screen and the chat button.
    void ShowRoomControls(bool shown);
    /// Red edges and the invitation to share the code.
    void ShowInvitation();
    void MultiEdgesGreen();
    void MultiEdgesRed();

    // The buttons.
    void OnCreate();
    void OnJoin();
    void OnDigit(int digit);
    void OnErase();
    void OnConnect();
    void OnLeave();
    void OnWaitLeave();
    void SceneChangeAnswer(bool bChange);

private:
    void TintEdges(Color color);
};

}  // namespace roam
