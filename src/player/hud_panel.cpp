/*
 * Opens and closes panels and remembers the order in which they were opened, so that the latest
 * can be closed first. All panels share one list, and a panel counts as open only while it is
 * listed and its object is active. Open makes its checks before it changes anything, so a refused
 * panel leaves no event, cover or list entry behind.
 */
#include "player/hud_panel.h"

#include <algorithm>

#include "avatar/popup_backdrop.h"
#include "backend/backend_hub.h"
#include "core/game_state.h"
#include "core/hud_state.h"
#include "platform/scene/type.h"
#include "platform/ui/pointer.h"

namespace roam {
namespace {

/// The panels that are open, the last opened last.
std::vector<Ref<HudPanel>>& OpenPanels() {
    static std::vector<Ref<HudPanel>> panels;
    return panels;
}

void LogEvent(const std::string& name) {
    if (const auto hub = BackendHub::Instance()) hub->Analytics_LogEvent(name);
}

/// Without a HUD nothing says that the game is offline, and the panel opens.
bool RequireConnection() {
    HudState* const hud = HudState::Current();
    return !hud || hud->RequireConnection();
}

// Also drops references that have gone empty, so Forget(nullptr) does nothing but tidy the list.
void Forget(const HudPanel* panel) {
    std::erase_if(OpenPanels(), [&](const Ref<HudPanel>& open) { return !open || open.Get() == panel; });
}

}  // namespace

ROAM_COMPONENT(HudPanel);

void HudPanel::Describe(Type<HudPanel>& type) {
    type.Field("cover", &HudPanel::cover);
    type.Field("onlyInFreePlay", &HudPanel::onlyInFreePlay);
    type.Field("needsConnection", &HudPanel::needsConnection);
    type.Field("openEvent", &HudPanel::openEvent);
    type.Field("closeEvent", &HudPanel::closeEvent);
    type.Field("onOpen", &HudPanel::onOpen);
    type.Field("onClose", &HudPanel::onClose);
    // The cast picks the overload without parameters, since the static Open that takes an object
    // has the same name.
    type.Method("Open", static_cast<void (HudPanel::*)()>(&HudPanel::Open));
    type.Method("Close", static_cast<void (HudPanel::*)()>(&HudPanel::Close));
}

void HudPanel::Open(Ref<Object> panel) {
    if (!panel) return;
    if (const auto own = panel->Find<HudPanel>()) return own->Open();
    panel->SetActive(true);
}

void HudPanel::Close(Ref<Object> panel) {
    if (!panel) return;
    if (const auto own = panel->Find<HudPanel>()) return own->Close();
    panel->SetActive(false);
}

bool HudPanel::CloseTopmost() {
    Forget(nullptr);
    for (auto open = OpenPanels().rbegin(); open != OpenPanels().rend(); ++open) {
        // A panel whose object was switched off directly can still be listed, and is passed over
        // for the one below it.
        if (!(*open)->IsOpen()) continue;
        (*open)->Close();
        // The loop must end here, because Close has erased from the list and the iterator is no
        // longer valid.
        return true;
    }
    return false;
}

void HudPanel::Open() {
    if (IsOpen() || (onlyInFreePlay && !gin::IsFreePlay())) return;
    if (needsConnection && !RequireConnection()) return;
    if (!openEvent.empty()) LogEvent(openEvent);
    SetCover(true);
    if (const auto hud = HudState::Current()) hud->SetFlag("toggle", false);
    object->SetActive(true);
    // An old entry may remain if the object was switched off directly. Removing it first prevents
    // a duplicate and puts the panel last.
    Forget(this);
    OpenPanels().push_back(this);
    InvokeAll(onOpen);
}

void HudPanel::Close() {
    if (!IsOpen()) return;
    if (!closeEvent.empty()) LogEvent(closeEvent);
    SetCover(false);
    object->SetActive(false);
    Forget(this);
    // Runs last, so a call that opens another panel finds this one already gone from the list.
    InvokeAll(onClose);
}

bool HudPanel::IsOpen() const {
    return std::ranges::any_of(OpenPanels(), [&](const Ref<HudPanel>& open) { return open.Get() == this; }) &&
           object->IsActive();
}

void HudPanel::End() { Forget(this); }

void HudPanel::SetCover(bool on) const {
    if (cover == Cover::None) return;
    if (cover == Cover::Scene) return SetModal(on);
    PlayPanelSound(on);
    SetAvatarModal(on);
}

}  // namespace roam
