/*
 * Drives the shared play popup: which panel shows, what lies still behind it, and what its buttons
 * ask of NetSystem. SetPanel is the centre, as the open and close methods go through it and then
 * adjust the buttons it has set. Cover and Uncover are a pair that must balance, or the HUD stays
 * hidden and the controls locked. The voteActive flag lets a pending vote hold its panel against
 * other requests. The button handlers mostly set a flag or a state on NetSystem, which does the
 * connecting.
 */
#include "sharedplay/shared_play_popup.h"

#include "app/hud.h"
#include "app/title.h"
#include "avatar/popup_backdrop.h"
#include "core/hud_state.h"
#include "platform/animation/animator.h"
#include "platform/lists.h"
#include "platform/scene/type.h"
#include "platform/text.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "sharedplay/chat_bubble.h"
#include "sharedplay/net_system.h"
#include "sharedplay/room_hub.h"

namespace roam {

ROAM_COMPONENT(SharedPlayPopup);

void SharedPlayPopup::Describe(Type<SharedPlayPopup>& type) {
    type.Field("panels", &SharedPlayPopup::panels).Required();
    type.Field("roomID", &SharedPlayPopup::roomID).Required();
    type.Field("input", &SharedPlayPopup::input).Required();
    type.Field("connectedText", &SharedPlayPopup::connectedText).Required();
    type.Field("wrongID", &SharedPlayPopup::wrongID).Required();
    type.Field("multiEdges", &SharedPlayPopup::multiEdges).Required();
    // The one field that is not required, which is why ShowRoomControls tests it before use.
    type.Field("chatButton", &SharedPlayPopup::chatButton);
    type.Field("voteInfoTxt", &SharedPlayPopup::voteInfoTxt).Required();
    type.Field("voteBtnYes", &SharedPlayPopup::voteBtnYes).Required();
    type.Field("voteBtnNo", &SharedPlayPopup::voteBtnNo).Required();
    type.Field("voteBtnDisconnect", &SharedPlayPopup::voteBtnDisconnect).Required();
    type.Field("loadingSpinner", &SharedPlayPopup::loadingSpinner).Required();
    type.Field("bg", &SharedPlayPopup::bg).Required();
    type.Field("exitButton", &SharedPlayPopup::exitButton).Required();
    type.Field("ownBubble", &SharedPlayPopup::ownBubble).Required();
    type.Field("otherBubble", &SharedPlayPopup::otherBubble).Required();
    type.Method("OnCreate", &SharedPlayPopup::OnCreate);
    type.Method("OnJoin", &SharedPlayPopup::OnJoin);
    type.Method("OnDigit", &SharedPlayPopup::OnDigit);
    type.Method("OnErase", &SharedPlayPopup::OnErase);
    type.Method("OnConnect", &SharedPlayPopup::OnConnect);
    type.Method("OnLeave", &SharedPlayPopup::OnLeave);
    type.Method("OnWaitLeave", &SharedPlayPopup::OnWaitLeave);
    type.Method("SceneChangeAnswer", &SharedPlayPopup::SceneChangeAnswer);
}

// The two buttons follow the panel that is named, even when active is false. A caller that wants
// them otherwise has to set them after this call, as OpenVotePopup and OpenWaitPopup do.
void SharedPlayPopup::SetPanel(PanelType panel, bool active) {
    if (voteActive && panel != PanelType::VOTE) return;
    voteBtnDisconnect->SetActive(panel == PanelType::LOADING);
    exitButton->SetActive(panel != PanelType::LOADING);
    // With active false no index matches, so every panel is hidden and not just the one named.
    for (int i = 0; i < kPanelCount; ++i) panels[i]->SetActive(active && i == static_cast<int>(panel));
}

void SharedPlayPopup::ShowUnreachable() {
    // Cleared first, since SetPanel would otherwise refuse to leave the vote panel.
    voteActive = false;
    Cover();
    SetPanel(PanelType::UNREACHABLE, true);
}

void SharedPlayPopup::Cover() {
    bg->SetActive(true);
    HideHudAndReminder(true);
    StopCameraScroll();
    DimScene(true);
    LockControls(true);
}

void SharedPlayPopup::Uncover() {
    bg->SetActive(false);
    HideHudAndReminder(false);
    StopCameraScroll();
    DimScene(false);
    LockControls(false);
}

// The asked side gets the yes and no buttons, the waiting side a spinner. The flag is set only
// after the panel has been switched, and from then on other panels are refused until
// CloseVotePopup or ShowUnreachable clears it.
void SharedPlayPopup::OpenVotePopup(bool bRequester, const std::string& sceneText) {
    Cover();
    SetPanel(PanelType::VOTE, true);
    voteActive = true;
    // SetPanel has just shown this button for the vote panel, so it is hidden again here.
    exitButton->SetActive(false);
    voteBtnYes->SetActive(bRequester);
    voteBtnNo->SetActive(bRequester);
    loadingSpinner->SetActive(!bRequester);
    voteInfoTxt->SetText(bRequester ? "The other player wants to go to the " + sceneText
                                    : "Waiting for other player to respond...");
}

void SharedPlayPopup::CloseVotePopup() {
    voteActive = false;
    CloseWaitPopup();
}

// Borrows the vote panel but leaves voteActive alone, so another panel can replace the wait
// without closing it first.
void SharedPlayPopup::OpenWaitPopup() {
    Cover();
    SetPanel(PanelType::VOTE, true);
    for (const Ref<Object>& hidden : {exitButton, voteBtnYes, voteBtnNo}) hidden->SetActive(false);
    // SetPanel hides this button for any panel but LOADING, so it is shown again as the way out of
    // the wait.
    voteBtnDisconnect->SetActive(true);
    loadingSpinner->SetActive(true);
    voteInfoTxt->SetText("Connecting to room...");
}

void SharedPlayPopup::CloseWaitPopup() {
    SetPanel(PanelType::VOTE, false);
    Uncover();
}

void SharedPlayPopup::ShowRoomControls(bool shown) {
    multiEdges->SetActive(shown);
    if (chatButton) chatButton->SetActive(shown);
}

void SharedPlayPopup::ShowInvitation() {
    MultiEdgesRed();
    connectedText->SetText("Share this code to invite your friend.");
}

void SharedPlayPopup::MultiEdgesGreen() { TintEdges({0, 1, 0}); }
void SharedPlayPopup::MultiEdgesRed() { TintEdges({1, 0, 0}); }

void SharedPlayPopup::TintEdges(Color color) {
    for (const Ref<Image>& edge : multiEdges->FindAllInChildren<Image>()) edge->color = color;
}

// On the title it sets bCreate and plays the animation without connecting. Elsewhere it connects
// at once and shows the loading panel.
void SharedPlayPopup::OnCreate() {
    NetSystem::Instance()->bCreate = true;
    if (title_ui::Instance()) {
        // Start-up loads the town, and hosts there.
        title_ui::Instance()->object->Find<Animator>()->SetBool("play", true);
        return bg->SetActive(false);
    }
    NetSystem::Instance()->Connect(false);
    SetPanel(PanelType::LOADING, true);
}

void SharedPlayPopup::OnJoin() {
    NetSystem::Instance()->bJoin = true;
    SetPanel(PanelType::LOADING, true);
    NetSystem::Instance()->Connect(false);
}

void SharedPlayPopup::OnDigit(int digit) {
    // A code that was refused makes way for the next.
    input->SetText(Concat(wrongID->IsActive() ? "" : input->Text(), digit));
    wrongID->SetActive(false);
}

void SharedPlayPopup::OnErase() {
    const std::string code = input->Text();
    // The test for an empty code matters: size() - 1 would wrap round, and substr would return the
    // empty text unchanged only by luck of its clamping.
    if (!code.empty()) input->SetText(code.substr(0, code.size() - 1));
    wrongID->SetActive(false);
}

void SharedPlayPopup::OnConnect() {
    NetSystem& net = *NetSystem::Instance();
    // Only the length is checked here. A code of the wrong length is reported as a failed
    // connection, and roomName keeps its former value.
    if (Count(input->Text()) != NetSystem::kRoomCodeLength)
        return net.SetMultiConnection(NetSystem::MultiConnection::FAILED);
    net.roomName = input->Text();
    net.SetMultiState(NetSystem::MultiStates::JOIN, 0);
}

void SharedPlayPopup::OnLeave() {
    NetSystem::Instance()->LeaveRoom(true, false);
    main_ui::Instance()->OnSharedPlayClose();
    SetPanel(PanelType::DEFAULT, true);
}

void SharedPlayPopup::OnWaitLeave() {
    NetSystem::Instance()->GiveUp();
    CloseWaitPopup();
}

void SharedPlayPopup::SceneChangeAnswer(bool bChange) {
    // Without an RPC object no answer is sent, but the vote is still closed so that the controls
    // are released.
    if (const auto hub = NetSystem::Instance()->netRPCManager) hub->AnswerSceneChange(bChange);
    CloseVotePopup();
}

}  // namespace roam
