/*
 * Shows the newspaper button while the backend hub has news, and counts free play until the
 * newspaper opens by itself. The button and the timer both open it through Show, which goes back
 * to the first page once the popup is really up. ShowPage reads the hub's list afresh for each
 * page instead of keeping a copy.
 */
#include "app/news_panel.h"

#include "app/parental_gate.h"
#include "backend/backend_hub.h"
#include "core/audio/audio_system.h"
#include "core/game_state.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/ui/label.h"
#include "platform/ui/widget.h"
#include "player/hud_panel.h"

namespace roam {
namespace {

// Gives the hub's own list by reference. The static empty list stands in when there is no hub, so
// the reference still points at something after the return.
const std::vector<NewsItem>& News() {
    static const std::vector<NewsItem> none;
    const auto hub = BackendHub::Instance();
    return hub ? hub->news : none;
}

}  // namespace

ROAM_COMPONENT(newspanel);

void newspanel::Describe(Type<newspanel>& type) {
    type.Field("bgObject", &newspanel::bgObject).Required();
    type.Field("fxObject", &newspanel::fxObject).Required();
    type.Field("newsButton", &newspanel::newsButton).Required();
    type.Field("nextButton", &newspanel::nextButton).Required();
    type.Field("titleText", &newspanel::titleText).Required();
    type.Field("bodyText", &newspanel::bodyText).Required();
    type.Field("mainContent", &newspanel::mainContent).Required();
    type.Field("page", &newspanel::page).InspectOnly();
    type.Method("Show", &newspanel::Show);
    type.Method("CloseClick", &newspanel::CloseClick);
    type.Method("NextPage", &newspanel::NextPage);
    type.Method("OpenParentsMenu", &newspanel::OpenParentsMenu);
}

void newspanel::Update() {
    const bool any = !News().empty();
    newsButton->SetActive(any);
    fxObject->SetActive(any && !bgObject->IsActive());
    if (!gin::showNews || !any || !gin::IsTutorialFinished() || bgObject->IsActive()) return;
    // The timer stands still while a condition above fails, and is not reset. If Show(true) is
    // refused, showNews stays set and the timer stays past the delay, so the next frame tries
    // again.
    if ((timer += Time::UnscaledDelta()) > kAutomaticDelay) Show(true);
}

void newspanel::Show(bool automatic) {
    if (News().empty()) return;
    HudPanel::Open(bgObject);
    if (!bgObject->IsActive()) return;  // Not now: the tutorial or another popup is up.
    if (const auto hub = BackendHub::Instance())
        hub->Analytics_LogEvent(automatic ? "newspaper_auto" : "newspaper_button");
    AudioSystem::PlaySound(SoundEffect::UI_PANELOPEN);
    // Cleared only after the popup is up. An opening by the button uses up the automatic one too.
    gin::showNews = false;
    page = 0;
    ShowPage();
}

void newspanel::ShowPage() {
    const std::vector<NewsItem>& news = News();
    if (news.empty()) return;
    // Wraps past the last page: with three pieces, page 3 becomes 0. The check for an empty list
    // must come first, since a remainder by zero is undefined.
    page %= std::ssize(news);
    titleText->SetText(news[page].title);
    bodyText->SetText(news[page].text);
    nextButton->SetActive(news.size() > 1);
    Widget::Of(mainContent)->SetAnchoredPosition({0, 0});
}

void newspanel::NextPage() {
    AudioSystem::PlaySound(SoundEffect::UI_NOTIFICATION_PANEL);
    ++page;
    ShowPage();
}

void newspanel::CloseClick() {
    AudioSystem::PlaySound(SoundEffect::UI_PANELCLOSE);
    HudPanel::Close(bgObject);
}

void newspanel::OpenParentsMenu() {
    // Closed first, because HudPanel may refuse to open the gate while another popup is up.
    HudPanel::Close(bgObject);
    parentalgate::Ask(parentalgate::PARENTS_MENU);
}

}  // namespace roam
