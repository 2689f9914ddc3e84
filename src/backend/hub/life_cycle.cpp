/*
 * Runs the hub from waking to quitting: it signs the player in, loads the local progress, counts
 * the timers down each frame and saves on pause and quit. Sign-in and loading proceed
 * independently, and whichever comes second starts the read of the cloud save. Callbacks that want
 * a sign-in raise bTriggerSignIn, which the next Update acts on. AdoptUser is the one place here
 * where the hub's per-user state moves to another user, and the order of its steps matters.
 */
#include <algorithm>
#include <array>

#include "backend/backend_hub.h"
#include "backend/event_inbox.h"
#include "core/backend_log.h"
#include "core/game_data_store.h"
#include "core/inventory_store.h"
#include "platform/backend/backend.h"
#include "platform/backend/database.h"
#include "platform/device/clock.h"
#include "platform/device/device.h"
#include "platform/device/terms.h"
#include "platform/math/random.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"

namespace roam {
namespace {

constexpr float kQuietLoadingSeconds = 5;
constexpr double kLongPauseSeconds = 60;

/// Counts a running timer down, and answers true in the frame in which it runs out.
bool RunsOut(float& timer) {
    // A stopped timer rests at 0 and answers false, so the end is reported once. With 0.01 left
    // and a frame of 0.016, the clamp gives exactly 0 and the answer is true; the next frame stops
    // here.
    if (timer <= 0) return false;
    timer = std::max(0.0f, timer - Time::Delta());
    return timer == 0;
}

bool IsInventoryLoaded() { return InventoryStore::Instance() && InventoryStore::Instance()->IsLoaded(); }

}  // namespace

ROAM_COMPONENT(BackendHub);

void BackendHub::Describe(Type<BackendHub>& type) {
    type.Order(-1000);
    type.Field("levelDef", &BackendHub::levelDef);
    type.Field("user", &BackendHub::user).InspectOnly();
    type.Field("bInternetAccess", &BackendHub::bInternetAccess).InspectOnly();
    type.Field("bUserLoaded", &BackendHub::bUserLoaded).InspectOnly();
    type.Field("bCloudProcessed", &BackendHub::bCloudProcessed).InspectOnly();
}

void BackendHub::Wake() {
    Singleton::Wake();
    // A second hub goes no further and does not become the current one. OnQuit makes the same
    // check, so that it saves nothing either.
    if (IsDuplicate()) return;
    object->KeepAcrossScenes();
    BecomeCurrent(*this);
}

void BackendHub::Start() {
    // Only a fallback: PreloadProfileState replaces it with the seed in the profile file if that
    // reads, which is why user.seed is set after that call.
    default_seed = Random::Int(1, 10000);
    ValidateServerTime();
    ResetConfiguration();
    StartPlayClock();
    PreloadProfileState();
    user.seed = default_seed;
    Auth::SessionEnded().Subscribe(this, [this] { bTriggerSignIn = true; });
    Database::ConnectionChanged().Subscribe(this, [this](bool connected) { OnConnectionStateChanged(connected); });
    CheckDependenciesAndSignIn();
}

void BackendHub::Update() {
    // The flag is cleared before the call, so a request raised during SignIn is kept for the next
    // frame.
    if (std::exchange(bTriggerSignIn, false)) SignIn();
    if (!bBackendConnected && RunsOut(fBackendConnectionTimeout)) {
        BackendLog::Info("The backend is out of reach.");
        ValidateServerTime();
    }
    if (RunsOut(fGetServerTime_RetryTimer)) ValidateServerTime({}, true);
    // The result is not needed; the timer only keeps GetLoadingState quiet while it runs.
    RunsOut(fLoadingTimeOut);
    // Each delayed save sets this timer back to its full 2 seconds, so a burst of heart changes
    // ends in one write.
    if (RunsOut(fHeartSaveDelayTime)) DatabaseWriteHearts(false);
    // PublishCharacter restarts this timer when it writes, which makes the card repeat every 30
    // seconds. If it returns early, the timer rests until something else publishes.
    if (RunsOut(fPresenceTimer)) PublishCharacter();
    TakeFriendEvents();
    CountWornItems();
}

void BackendHub::CheckDependenciesAndSignIn() {
    Backend::CheckDependencies().Then(this, [this](const Reply& reply) {
        if (!reply) return BackendLog::Warn("The backend's client cannot work: ", reply.error);
        bBackendInitialized = bTriggerSignIn = true;
        CrashReports::SetEnabled(true);
        Links::Received().Subscribe(
            this, [](const std::string& link) { BackendLog::Debug("DynamicLink: Received linnk: ", link); });
    });
}

void BackendHub::SignIn() {
    if (const std::optional<AuthUser> known = Auth::CurrentUser()) {
        AdoptUser(*known, known->IsAnonymous() ? SignInEvent::Guest : SignInEvent::User);
        Analytics_LogEvent("user_login");
        SyncConfigFromDatabase();
        LoadCloudSave();
        return;
    }
    // Lets one guest request run at a time; a second call meanwhile would ask for another guest.
    // The answer lowers the flag first, so a failed attempt can be repeated.
    if (std::exchange(signingIn, true)) return;
    Auth::SignInAnonymously().Then(this, [this](const Reply& reply) {
        signingIn = false;
        const std::optional<AuthUser> guest = Auth::CurrentUser();
        if (!reply || !guest) {
            // Playing offline was asked for, and is no fault: the game plays on with its own record.
            if (Backend::IsOffline()) {
                BackendLog::Info("Not signed in: ", reply.error);
            } else {
                BackendLog::Warn("Could not sign in: ", reply.error);
            }
            signin_event = SignInEvent::Error;
            return;
        }
        AdoptUser(*guest, SignInEvent::NewGuest);
        // Reported for the first guest of a first launch only; the exchange keeps later guests in
        // the same run from repeating it.
        if (std::exchange(gin::isFirstLaunch, false)) {
            Analytics_LogAttributionInstall(gin::campaign, gin::media_source, gin::attribution_status);
        }
        SyncConfigFromDatabase();
        Analytics_LogEvent("user_created");
    });
}

void BackendHub::AdoptUser(const AuthUser& signedIn, SignInEvent how) {
    BackendLog::Info("Signed in as ", signedIn.id);
    // Until this user's own record has been read, an account's saves must not reach the cloud, and
    // the previous user's cloud data must not be merged.
    bCloudProcessed = false;
    cloud_data = {};
    if (const auto inbox = EventInbox::Instance()) {
        if (!gin::userID.empty()) inbox->RemoveEventListener(gin::userID);
        inbox->SetEventListener(signedIn.id);
    }
    // Comes before gin::userID changes, because WatchFriends uses the old value to end the
    // previous user's watch, as the inbox listener above does.
    WatchFriends(signedIn.id);
    ReadPublicName(signedIn.id);
    gin::userID = signedIn.id;
    Analytics::SetUserId(signedIn.id);
    CrashReports::SetUserId(signedIn.id);
    signin_event = how;
    PublishCharacter();  // A guest's card; an account's follows its cloud save.
}

void BackendHub::LoadProgression() {
    // Saves first, because loading replaces the record in memory. Once bUserLoaded is lowered
    // below, this call would do nothing.
    SaveLoadedProfile();
    bPrefixMessagesLoaded = bConfigLoaded = bUserLoaded = bSetupLoaded = bMiniConfigLoaded = false;
    bCharacterLoaded = true;
    LoadGeneralConfigFromFile();
    fLoadingTimeOut = kQuietLoadingSeconds;
    SaveLastLocation("", false);
    LoadProfileFromFile();
    LoadSetupFromFile();
    Analytics_LogEvent("user_load");
    GameDataStore::Instance()->LoadGameDataFromFile();
    InventoryStore::Instance()->LoadInventoryFromFile();
    // Set before the call below: while it is false, LoadCloudSave only notes that it is wanted and
    // reads nothing.
    progressionLoaded = true;
    // Makes up for a sign-in that came before the local progress was loaded, so that the cloud
    // save merges into the loaded record and not into an empty one.
    if (std::exchange(cloudSaveWanted, false)) LoadCloudSave();
}

// Does not wait for bSetupLoaded, so it can be true while GetLoadingState still lists "S ".
bool BackendHub::IsLoadingFinished() const {
    return bConfigLoaded && bMiniConfigLoaded && bUserLoaded && bCharacterLoaded && bVersionChecked &&
           IsInventoryLoaded();
}

// Lists what is still missing, for example "C I " for the config and the inventory. An empty text
// does not prove that loading is done, as it is also returned during the quiet first seconds.
std::string BackendHub::GetLoadingState() const {
    if (fLoadingTimeOut > 0) return "";
    const auto unless = [](bool done, const char* tag) { return done ? "" : tag; };
    return Concat(unless(bSetupLoaded, "S "), unless(bConfigLoaded, "C "), unless(bMiniConfigLoaded, "M "),
                  unless(bUserLoaded, "U0 "), unless(bCharacterLoaded, "Ch "), unless(bVersionChecked, "V "),
                  unless(IsInventoryLoaded(), "I "));
}

int BackendHub::GetXPForNextLevel(int level) const {
    // Levels count from 1 and the table from 0. With three entries and a limit of 50, level 3
    // reads index 2, while levels 0 and 4 give -1.
    const bool exists = level > 0 && level <= cfg.level_limit && level <= std::ssize(cfg.xpPerLevel);
    return exists ? cfg.xpPerLevel[level - 1] : -1;
}

void BackendHub::OnFocus(bool focused) {
    // Focus that returns while the app is still paused is ignored; OnPause(false) resumes the game
    // then.
    if (!focused || !isAppPaused) ProcessPause(!focused);
}

void BackendHub::OnPause(bool paused) {
    // Skipped if a loss of focus has already paused the game.
    if (paused && !isPaused) Analytics_LogSceneStatIfNeeded();
    ProcessPause(paused);
    isAppPaused = paused;
}

void BackendHub::ProcessPause(bool bPaused) {
    // Losing focus and being paused often come together. Only a real change goes on, so the pause
    // is saved once and last_pausetime keeps its first moment.
    if (std::exchange(isPaused, bPaused) == bPaused) return;
    if (bPaused) {
        last_pausetime = Clock::UtcNow();
        PausePlayClock(bQuit);
        SaveLoadedProfile();
        return;
    }
    const double away = (Clock::UtcNow() - last_pausetime).TotalSeconds();
    BackendLog::Debug("Game is resumed after ", away, " sec");
    ResumePlayClock();
    if (away > kLongPauseSeconds) bVersionChecked = true;
    ValidateServerTime();
}

void BackendHub::OnQuit() {
    if (IsDuplicate()) return;
    Analytics_LogSessionEnd(false);
    SaveLoadedProfile();
}

void BackendHub::QuitApplication() {
    // Set before quitting, so that a pause on the way out passes it to PausePlayClock.
    bQuit = true;
    Device::Quit();
}

void BackendHub::SetSystemMessage(const std::string& header, const std::string& message, bool bCloseAble) {
    static constexpr std::array<std::pair<const char*, const char*>, 3> kTerms{
        {{"The email address is badly formatted", "ERROR_INVALIDUSER"},
         {"The email address is already in use by another account", "ERROR_USERNAMENA"},
         {"Empty email or password are not allowed", "ERROR_EMPTY"}}};
    // There is room for one message: a new one replaces one that has not been taken yet.
    systemMessage = SystemMessage{header, message, bCloseAble};
    for (const auto& [refusal, term] : kTerms) {
        // Matches a part of the text, so a known refusal is found inside a longer error too. The
        // header stays as given.
        if (Contains(message, refusal)) systemMessage->text = Terms::Get(term);
    }
}

// Hands the message over and clears it, so it is shown once. The three outputs are overwritten
// even when the answer is false, with the values of an empty SystemMessage.
bool BackendHub::HasSystemMessage(std::string& header, std::string& message, bool& bCloseable) {
    const SystemMessage taken = systemMessage.value_or(SystemMessage());
    header = taken.header;
    message = taken.text;
    bCloseable = taken.closeable;
    return std::exchange(systemMessage, std::nullopt).has_value();
}

}  // namespace roam
