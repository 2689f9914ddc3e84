/*
 * Runs the tablet's pages, from opening and closing to the account forms and the bug report. A tab
 * click sets currentPage, and Update then shows that page and refreshes whatever on it can change.
 * Pages for grown-ups go through the parental gate first: the tablet closes, and the gate's answer
 * opens it again and repeats the click. The registration form is driven by
 * currentRegistrationStep, which the field handlers and Next work with, while AnimateForm moves
 * the strip and progress marks towards it. Both account forms end by closing the tablet and
 * handing an address to the parental gate.
 */
#include "app/tablet.h"

#include <algorithm>
#include <cmath>

#include "app/cheat_panel.h"
#include "app/hud.h"
#include "app/parental_gate.h"
#include "avatar/customization_matrix.h"
#include "backend/backend_hub.h"
#include "core/audio/audio_system.h"
#include "core/game_state.h"
#include "core/scene_loader.h"
#include "core/scene_names.h"
#include "core/shared_room.h"
#include "platform/animation/animator.h"
#include "platform/device/clock.h"
#include "platform/device/device.h"
#include "platform/device/screen.h"
#include "platform/device/terms.h"
#include "platform/math/scalar.h"
#include "platform/scene/template.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/text.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/widget.h"
#include "player/hud_panel.h"
#include "player/player_controller.h"
#include "progression/mission_system.h"

namespace roam {
namespace {

constexpr std::string_view kForbiddenInNames = "@,#$%^&*()\"'/\\|?";
// Both minimum lengths are compared with std::ssize, which counts bytes and not letters.
constexpr int kShortestName = 3;
constexpr int kShortestPassword = 6;
constexpr float kHighlightWhiteness = 0.3f;
constexpr float kWidescreen = 1.6f;
// Adds 45 to the angle every quarter of a second, which is 180 a second.
constexpr float kHourglassTurn = 45, kHourglassTick = 0.25f;
constexpr float kAgeEasing = 2;          ///< Of the distance left, a second.
constexpr float kPhaseSpeed = 0.5f;      ///< Steps a second.
constexpr float kStepSlideSpeed = 3000;  ///< Units a second.
constexpr float kTutorialDelaySeconds = 2;
constexpr float kGlowAlpha = 0.7f;
constexpr char kDatePattern[] = "dd.MM.yyyy";

// Accepts an empty reference, which Update relies on when settingsButtons has fewer than two
// entries.
void Show(const Ref<Object>& part, bool shown) {
    if (part) part->SetActive(shown);
}

bool IsRegistered() {
    const auto hub = BackendHub::Instance();
    return hub && hub->IsUserRegistered();
}

// Clamping lets AnimateForm pass a plain linear ramp that runs below 0 and above 1. A part without
// an Image is left alone.
void SetAlpha(const Ref<Object>& part, float alpha) {
    if (const Ref<Image> image = part ? part->Find<Image>() : Ref<Image>())
        image->color.a = std::clamp(alpha, 0.0f, 1.0f);
}

}  // namespace

ROAM_COMPONENT(tablet_ui);

// The strings are the names by which fields and methods are bound, so they must stay as they are
// when a member is renamed. Fields not marked as required need a null test where they are used, as
// editLoginPassword has.
void tablet_ui::Describe(Type<tablet_ui>& type) {
    type.Field("handImage", &tablet_ui::handImage).Required();
    type.Field("handHighlightImage", &tablet_ui::handHighlightImage).Required();
    type.Field("pages", &tablet_ui::pages).Required();
    type.Field("settingsButtons", &tablet_ui::settingsButtons).Required();
    type.Field("nameText", &tablet_ui::nameText).Required();
    type.Field("accountButtonText", &tablet_ui::accountButtonText).Required();
    type.Field("signInButtonText", &tablet_ui::signInButtonText).Required();
    type.Field("missionText", &tablet_ui::missionText).Required();
    type.Field("noMission", &tablet_ui::noMission).Required();
    type.Field("dateText", &tablet_ui::dateText).Required();
    type.Field("editRegUsername", &tablet_ui::editRegUsername).Required();
    type.Field("editRegPassword", &tablet_ui::editRegPassword).Required();
    type.Field("editParentEmail", &tablet_ui::editParentEmail).Required();
    type.Field("regUserNameOK", &tablet_ui::regUserNameOK).Required();
    type.Field("regUserNameError", &tablet_ui::regUserNameError).Required();
    type.Field("regUserNameHourGlass", &tablet_ui::regUserNameHourGlass).Required();
    type.Field("regUserNameTakenText", &tablet_ui::regUserNameTakenText).Required();
    type.Field("regPasswordOK", &tablet_ui::regPasswordOK).Required();
    type.Field("regPasswordError", &tablet_ui::regPasswordError).Required();
    type.Field("regEmailOK", &tablet_ui::regEmailOK).Required();
    type.Field("regEmailError", &tablet_ui::regEmailError).Required();
    type.Field("GenderBoySelected", &tablet_ui::GenderBoySelected).Required();
    type.Field("GenderGirlSelected", &tablet_ui::GenderGirlSelected).Required();
    type.Field("regNextButton", &tablet_ui::regNextButton).Required();
    type.Field("regScrolledArea", &tablet_ui::regScrolledArea).Required();
    type.Field("regRefNumber", &tablet_ui::regRefNumber).Required();
    type.Field("regRefAgeContent", &tablet_ui::regRefAgeContent).Required();
    type.Field("regProgressPhases", &tablet_ui::regProgressPhases).Required();
    type.Field("regProgressGlows", &tablet_ui::regProgressGlows).Required();
    type.Field("regLightBlue", &tablet_ui::regLightBlue);
    type.Field("closeButton", &tablet_ui::closeButton).Required();
    type.Field("versionText", &tablet_ui::versionText).Required();
    type.Field("cheatButton", &tablet_ui::cheatButton).Required();
    type.Field("createNewButton", &tablet_ui::createNewButton).Required();
    type.Field("editLoginUsername", &tablet_ui::editLoginUsername).Required();
    type.Field("editLoginPassword", &tablet_ui::editLoginPassword);
    type.Field("editBugReport", &tablet_ui::editBugReport).Required();
    type.Field("btnBugReportSend", &tablet_ui::btnBugReportSend).Required();
    type.Field("bugReportFieldBg", &tablet_ui::bugReportFieldBg).Required();
    type.Field("bugReportThanks", &tablet_ui::bugReportThanks).Required();
    type.Field("currentPage", &tablet_ui::currentPage).InspectOnly();
    type.Field("currentRegistrationStep", &tablet_ui::currentRegistrationStep).InspectOnly();
    type.Field("age", &tablet_ui::age).InspectOnly();
    type.Field("bBoy", &tablet_ui::bBoy).InspectOnly();
    type.Method("onOpen", &tablet_ui::onOpen);
    type.Method("onClose", &tablet_ui::onClose);
    type.Method("onClickTab", &tablet_ui::onClickTab);
    type.Method("onClickButton", &tablet_ui::onClickButton);
    type.Method("onClickNext", &tablet_ui::onClickNext);
    type.Method("onRegisterClick", &tablet_ui::onRegisterClick);
    type.Method("OnRegUsernameEndEdit", &tablet_ui::OnRegUsernameEndEdit);
    type.Method("OnRegPasswordChanged", &tablet_ui::OnRegPasswordChanged);
    type.Method("OnRegEmailChanged", &tablet_ui::OnRegEmailChanged);
    type.Method("onBoyClick", &tablet_ui::onBoyClick);
    type.Method("onGirlClick", &tablet_ui::onGirlClick);
    type.Method("onSendReport", &tablet_ui::onSendReport);
    type.Method("onLoginClick", &tablet_ui::onLoginClick);
    type.Method("onStartNewClick", &tablet_ui::onStartNewClick);
    type.Method("ResetTutorial", &tablet_ui::ResetTutorial);
}

bool tablet_ui::IsUserNameValid(const std::string& name) {
    return std::ssize(name) >= kShortestName && name.find_first_of(kForbiddenInNames) == std::string::npos;
}

bool tablet_ui::IsPasswordValid(const std::string& password) { return std::ssize(password) >= kShortestPassword; }

bool tablet_ui::IsEmailValid(const std::string& email) {
    const size_t at = email.find('@');
    const size_t dot = email.find('.');
    return at != std::string::npos && at > 0 && dot != std::string::npos && dot > 0;
}

// Number n is centred when the strip lies at (1 - n) * 128, and the added half spacing rounds to
// the nearest number. At -384 this gives (64 + 384) / 128 = 3.5, so index 3 and age 4. The clamp
// keeps a strip dragged past either end within 1 to 99.
int tablet_ui::AgeAt(float x) {
    const int index = static_cast<int>(std::floor((kAgeSpacing / 2 - x) / kAgeSpacing));
    return std::clamp(index, 0, kAges - 1) + 1;
}

bool tablet_ui::IsForGrownUps(int page) {
    return page == kRegistrationPage || page == kBugReportPage || page == kAccountPage;
}

// The form starts with its fields marked as errors, since nothing has been checked yet, and the
// gender marks are drawn from bBoy.
void tablet_ui::Wake() {
    Show(cheatButton, cheatpanel::IsAllowed());
    ColourHands();
    ShowNameMarks(false, true, false, false);
    Show(regPasswordOK, false);
    Show(regPasswordError, true);
    Show(regEmailOK, false);
    Show(regEmailError, true);
    if (const auto hub = BackendHub::Instance()) editLoginUsername->SetText(hub->GetCurrentUserName());
    BuildAges();
    Show(GenderBoySelected, bBoy);
    Show(GenderGirlSelected, !bBoy);
}

// Uses the reference number as age 1 and copies it for 2 to 99, so that regNumbers[i] holds age i
// + 1. AnimateForm counts on that order when it colours the chosen number.
void tablet_ui::BuildAges() {
    regNumbers = {regRefNumber->FindInChildren<Label>(Inactive::Include)};
    regNumbers.front()->SetText("1");
    const Vec3 first = regRefNumber->LocalPosition();
    for (int n = 2; n <= kAges; ++n) {
        const Ref<Object> copy = Instantiate(regRefNumber, {.parent = regRefAgeContent->object});
        copy->name = Concat("age_", n);
        copy->SetLocalPosition(first + Vec3{(n - 1) * kAgeSpacing, 0, 0});
        regNumbers.push_back(copy->FindInChildren<Label>(Inactive::Include));
        regNumbers.back()->SetText(std::to_string(n));
    }
    // Starts the strip with the default age in the middle: age 4 puts it at -384, the place that
    // AgeAt reads back as 4.
    regRefAgeContent->SetAnchoredPosition({(1 - age) * kAgeSpacing, regRefAgeContent->object->LocalPosition().y});
}

// The highlight is the same skin colour moved 30 percent towards white. Without a customization
// matrix both start from white.
void tablet_ui::ColourHands() {
    const auto looks = CustomizationMatrix::Instance();
    const Color skin = looks ? looks->GetSkinColor(-1) : kWhite;
    handImage->color = skin;
    handHighlightImage->color = Lerp(skin, kWhite, kHighlightWhiteness);
}

void tablet_ui::onOpen() {
    if (const auto player = PlayerControlMain::Local()) {
        player->noControl = true;
        // Makes the player's own position the target, so that a walk already under way does not go
        // on behind the tablet.
        player->targetPosition = player->object->Position();
    }
    gin::ClearNewMission();
    const auto missions = MissionSystem::Instance();
    const std::vector<MissionDescriptor> current =
        missions ? missions->GetCurrentMissions() : std::vector<MissionDescriptor>{};
    // The mission text and the "no mission" part exclude each other, and only the first current
    // mission is shown.
    Show(missionText->object, !current.empty());
    Show(noMission, current.empty());
    if (!current.empty()) missionText->SetText(Concat(current.front().titleText, "\n", current.front().descText));
    dateText->SetText(Clock::LocalNow().Format(kDatePattern));
    // Page 2 is kept, while a tablet closed on settings, page 3, opens at home, page 7.
    // AskGrownUpFor therefore has to choose its page after opening the panel, not before.
    if (currentPage >= kKeptPages) currentPage = kHomePage;
    Show(cheatButton, cheatpanel::IsAllowed());
    ColourHands();
    ShowPage();
    AudioSystem::PlaySound(SoundEffect::UI_PANELOPEN);
}

// Undoes what onOpen did to the player's controls and forgets the grown-up's answer, so the next
// opening asks again.
void tablet_ui::onClose() {
    bGrownUpAnswered = false;
    if (const auto player = PlayerControlMain::Local()) player->noControl = false;
    if (const auto animator = object->Find<Animator>()) animator->SetBool("on", false);
    AudioSystem::PlaySound(SoundEffect::UI_PANELCLOSE);
}

void tablet_ui::onClickTab(int page) {
    if (page < 0 || page >= kPageCount) return;
    // The test comes before currentPage changes, so if the gate is not passed the tablet never
    // moves to the guarded page.
    if (IsForGrownUps(page) && !bGrownUpAnswered) return AskGrownUpFor(page);
    AudioSystem::PlaySound(SoundEffect::UI_CHARACTER_TAB);
    currentPage = page;
    if (page == kRegistrationPage) ShowNext(false);
    // Puts back the report form that onSendReport replaced with the thanks, and starts it empty.
    if (page == kBugReportPage) {
        Show(btnBugReportSend, true);
        Show(bugReportFieldBg, true);
        Show(editBugReport->object, true);
        Show(bugReportThanks, false);
        editBugReport->SetText("");
    }
    if (page == kAccountPage) Show(createNewButton, true);
    Show(closeButton, true);
    ShowPage();
}

void tablet_ui::AskGrownUpFor(int page) {
    HudPanel::Close(object);
    // Feedback has a purpose of its own at the gate; registration and the account page share the
    // parents' one.
    const parentalgate::ParentalGateID purpose =
        page == kBugReportPage ? parentalgate::FEEDBACK : parentalgate::PARENTS_MENU;
    // The answer arrives later, when the tablet may no longer exist, so the callback holds a Ref
    // and tests it before use.
    parentalgate::AskThen(purpose, [self = Ref<tablet_ui>(this), page] {
        if (!self) return;
        HudPanel::Open(self->object);
        // Goes on only if the tablet really opened.
        if (!self->object->IsActive()) return;
        // Must be set after the panel opens and before the click is repeated: onClose clears it,
        // and without it onClickTab would ask the grown-up again.
        self->bGrownUpAnswered = true;
        self->onClickTab(page);
    });
}

// The account choices go through onClickTab and so meet the gate. Index 0 leads a registered
// player to the account page and a guest to the form, and any index not listed does nothing.
void tablet_ui::onClickButton(int index) {
    switch (index) {
        case 0: return onClickTab(IsRegistered() ? kAccountPage : kRegistrationPage);
        case 1: return onClickTab(kAccountPage);
        case 2:
            HudPanel::Close(object);
            if (const auto hud = main_ui::Instance()) hud->onDevMenuClick();
            return;
        default: return;
    }
}

// Shows the page whose index is currentPage and hides the rest. If currentPage lies past the end
// of the list, all of them are hidden.
void tablet_ui::ShowPage() {
    for (int i = 0; i < std::ssize(pages); ++i) Show(pages[i], i == currentPage);
}

void tablet_ui::Update() {
    if (const auto animator = object->Find<Animator>()) {
        animator->SetBool("widescreen", Screen::Aspect() > kWidescreen);
        // Pages above settings, that is from registration (4) up, use the centred pose.
        animator->SetBool("center", currentPage > kSettingsPage);
    }
    ShowPage();
    if (currentPage == kAccountPage) bLoggedIn = IsRegistered();
    if (currentPage == kSettingsPage) {
        // Read anew in each update, so the labels follow a sign-in or sign-out while the settings
        // page is open.
        const bool registered = IsRegistered();
        accountButtonText->SetText(Terms::Get(registered ? "GUI_SIGNOUT" : "GUI_REGISTER"));
        // The second settings button is offered to guests only.
        Show(settingsButtons.size() > 1 ? settingsButtons[1] : Ref<Object>(), !registered);
        signInButtonText->SetText(Terms::Get("GUI_SIGNIN"));
        const auto hub = BackendHub::Instance();
        nameText->SetText(registered && hub ? hub->GetCurrentUserName() : Terms::Get("GUI_GUEST"));
        versionText->SetText("v" + Device::AppVersion());
    }
    if (currentPage == kRegistrationPage) AnimateForm();
}

void tablet_ui::AnimateForm() {
    // Unscaled time keeps the form moving when the game's time is slowed or stopped.
    const float dt = Time::UnscaledDelta();
    if (regUserNameHourGlass->IsActive() && (regHourGlassTimer += dt) >= kHourglassTick) {
        // Subtracting the tick, not zeroing the timer, carries the remainder over and keeps the
        // average pace even.
        regHourGlassTimer -= kHourglassTick;
        regUserNameHourGlass->SetLocalAngle(regUserNameHourGlass->LocalAngle() + kHourglassTurn);
    }
    // On the last step the strip's place decides the age, and the strip then eases towards that
    // number's centre. At -400 the age is (64 + 400) / 128 = 3.625, so 4, and the target is -384;
    // a frame of 1/60 second covers 2/60 of the 16 units left, about 0.5.
    if (currentRegistrationStep == kSteps - 1) {
        const float x = regRefAgeContent->object->LocalPosition().x;
        age = AgeAt(x);
        for (int i = 0; i < std::ssize(regNumbers); ++i) regNumbers[i]->color = i + 1 == age ? kWhite : regLightBlue;
        const Vec3 at = regRefAgeContent->object->LocalPosition();
        const float target = (1 - age) * kAgeSpacing;
        regRefAgeContent->SetAnchoredPosition({at.x + (target - at.x) * kAgeEasing * dt, at.y});
    }
    // At half a step a second, the progress marks take two seconds to follow one press of Next.
    regPhase = MoveTowards(regPhase, static_cast<float>(currentRegistrationStep), kPhaseSpeed * dt);
    for (int i = 0; i < kSteps && i < std::ssize(regProgressPhases) && i < std::ssize(regProgressGlows); ++i) {
        // Glow i is brightest when regPhase is i - 0.25 and gone half a step to either side. For i
        // = 1 it rises from 0.25, peaks at 0.75 and ends at 1.25. At rest on 1, g is 0.5 and the
        // alpha is 0.7 * 0.25 = 0.175.
        const float g = std::max(0.0f, 1 - std::abs(2 * regPhase + 0.5f - 2 * i));
        SetAlpha(regProgressGlows[i], kGlowAlpha * g * g);
        // Mark i fades in while regPhase goes from i - 1 to i, then stays full: at 1.5, mark 2 is
        // half visible and mark 1 is solid.
        SetAlpha(regProgressPhases[i], regPhase + 1 - i);
    }
    const Vec3 strip = regScrolledArea->object->LocalPosition();
    // Each step lies 2000 units further left, so step 2 rests at -4000 and one slide takes two
    // thirds of a second.
    regScrolledArea->SetAnchoredPosition(
        {MoveTowards(strip.x, -kStepSpacing * currentRegistrationStep, kStepSlideSpeed * dt), strip.y});
}

// Sets all four marks at once, so that none is left over from an earlier check.
void tablet_ui::ShowNameMarks(bool ok, bool error, bool waiting, bool taken) {
    Show(regUserNameOK, ok);
    Show(regUserNameError, error);
    Show(regUserNameHourGlass, waiting);
    Show(regUserNameTakenText, taken);
}

void tablet_ui::ShowNext(bool shown) { Show(regNextButton, shown); }

// Checks the form of the name locally, then asks the server whether it is taken. Next stays hidden
// meanwhile, and the hourglass shows for a valid name. The name travels with the request so that
// the answer can be matched against what the field holds by then.
void tablet_ui::OnRegUsernameEndEdit(const std::string& name) {
    const bool valid = IsUserNameValid(name);
    ShowNameMarks(false, !valid, valid, false);
    ShowNext(false);
    const auto hub = BackendHub::Instance();
    if (!valid || !hub) return;
    hub->CheckUserName(name, [self = Ref<tablet_ui>(this), name](std::optional<bool> taken) {
        if (!self) return;
        if (taken) return self->OnUserNameChecked(name, *taken);
        // The server could not say: the name is not passed, and the player may try again.
        if (name == self->editRegUsername->Text()) self->ShowNameMarks(false, true, false, false);
    });
}

// A taken name gets both the error mark and the explaining text, and a free one only the OK mark.
void tablet_ui::OnUserNameChecked(const std::string& name, bool taken) {
    if (name != editRegUsername->Text()) return;  // An answer for a name that has since been changed.
    ShowNameMarks(!taken, taken, false, taken);
    ShowNext(!taken && currentRegistrationStep == 0);
}

// The marks follow the text on any step, but Next is touched only while the password step is
// current, as it belongs to whichever step is showing.
void tablet_ui::OnRegPasswordChanged(const std::string& password) {
    const bool valid = IsPasswordValid(password);
    Show(regPasswordOK, valid);
    Show(regPasswordError, !valid);
    if (currentRegistrationStep == 1) ShowNext(valid);
}

void tablet_ui::OnRegEmailChanged(const std::string& email) {
    const bool valid = IsEmailValid(email);
    Show(regEmailOK, valid);
    Show(regEmailError, !valid);
    if (currentRegistrationStep == 2) ShowNext(valid);
}

// On the last step Next submits the form. Before that it advances one step, and Next then stays
// visible only if the new step is already complete.
void tablet_ui::onClickNext() {
    AudioSystem::PlaySound(SoundEffect::UI_CLICK);
    if (currentRegistrationStep == kSteps - 1) return onRegisterClick();
    ++currentRegistrationStep;
    // The age step always has a value, so Next shows there at once. On the two steps before it,
    // the handlers below decide.
    ShowNext(currentRegistrationStep == kSteps - 1);
    // A step filled in before is ready at once.
    if (currentRegistrationStep == 1) OnRegPasswordChanged(editRegPassword->Text());
    if (currentRegistrationStep == 2) OnRegEmailChanged(editParentEmail->Text());
}

void tablet_ui::onRegisterClick() {
    AudioSystem::PlaySound(SoundEffect::UI_CLICK);
    currentRegistrationStep = 0;
    // The form is back at the name step, so Next follows the name's mark again.
    ShowNext(regUserNameOK->IsActive());
    // The account is made by the code that the server mails to the parent, who types it in behind the grown-ups'
    // question.
    const std::string address = Trim(editParentEmail->Text());
    // Copied before the tablet closes, because onClose clears the flag and the gate is to be told
    // whether a grown-up has already answered.
    const bool answered = bGrownUpAnswered;
    HudPanel::Close(object);
    parentalgate::AskForAccount(address, true, answered);
}

void tablet_ui::onBoyClick() {
    bBoy = true;
    Show(GenderBoySelected, true);
    Show(GenderGirlSelected, false);
}

void tablet_ui::onGirlClick() {
    bBoy = false;
    Show(GenderBoySelected, false);
    Show(GenderGirlSelected, true);
}

// A report of nothing but spaces is ignored and leaves the form in place. Otherwise the thanks
// take the form's place until onClickTab brings the form back.
void tablet_ui::onSendReport() {
    const std::string text = Trim(editBugReport->Text());
    if (text.empty()) return;
    if (const auto hub = BackendHub::Instance()) hub->SendBugReport(text);
    Show(editBugReport->object, false);
    Show(bugReportFieldBg, false);
    Show(btnBugReportSend, false);
    Show(bugReportThanks, true);
}

// Ends like onRegisterClick, but passes false as the second argument, which sets this request
// apart from that of a new account.
void tablet_ui::onLoginClick() {
    if (HudState* hud = HudState::Current()) hud->tutorialDelay = kTutorialDelaySeconds;
    const std::string address = Trim(editLoginUsername->Text());
    // Read before closing, for the same reason as in onRegisterClick.
    const bool answered = bGrownUpAnswered;
    HudPanel::Close(object);
    parentalgate::AskForAccount(address, false, answered);
}

// Empties the login fields, leaves a shared room if there is one, asks for the title scene and has
// ResetTutorial set the progress back.
void tablet_ui::onStartNewClick() {
    editLoginUsername->SetText("");
    if (editLoginPassword) editLoginPassword->SetText("");
    HudPanel::Close(object);
    if (SharedRoom* const net = SharedRoom::Current()) net->LeaveRoom(true, false);
    if (const auto loading = SceneLoader::Current()) loading->Load(kTitleScene);
    ResetTutorial();
}

// Content can also call this directly, so it closes the panel itself, although onStartNewClick has
// already done so.
void tablet_ui::ResetTutorial() {
    gin::SetForcedMissionState(0);
    gin::SetTutorialState(TutorialState::INIT);
    if (HudState* hud = HudState::Current()) hud->tutorialDelay = kTutorialDelaySeconds;
    HudPanel::Close(object);
}

}  // namespace roam
