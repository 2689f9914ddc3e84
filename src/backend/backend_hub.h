#pragma once

#include <functional>
#include <optional>

#include "backend/backend_user.h"
#include "backend/game_analytics.h"
#include "backend/level_definition.h"
#include "core/config/configuration.h"
#include "core/player_data.h"
#include "core/singleton.h"
#include "platform/backend/auth.h"

namespace roam {

struct event_item;

enum class SignInEvent { None, Error, NewGuest, NewUser, User, Guest };

/// Owns the player's record and the configuration, and talks to the backend. It outlives scenes.
///
/// The files on the device are the primary copy, so the game starts without a network. An e-mail account's progress is
/// mirrored to the cloud, but only after its cloud save has been read and merged. The bodies are in backend/hub/.
class BackendHub : public Singleton<BackendHub>, public RemoteConfiguration, public GameAnalytics, public PlayerRecord {
public:
    using AuthenticationCallback = std::function<void(bool bSuccess, const std::string& sMessage)>;
    using FindUserCallback = std::function<void(const std::string& userID, const std::string& userName)>;
    using DataReadyCallback = std::function<void()>;
    using ProfileDataReadyCallback = std::function<void(const BackendUser&)>;
    using CharacterDataReadyCallback = std::function<void(const BackendCharacter&)>;

    static constexpr char kProfileFile[] = "Profile.dat";

    BackendUser user;
    BackendCharacter character;
    BackendFriends friends;
    std::vector<levelDefinition> levelDef;

    SignInEvent signin_event = SignInEvent::None;
    bool bBackendInitialized = false;
    bool bInternetAccess = false;  ///< The last request for the server's time was answered.
    bool bUserLoaded = false;
    bool bCharacterLoaded = false;
    bool bCloudProcessed = false;  ///< The present user's cloud save was read and merged.
    bool bFriendsRead = false;     ///< The present user's friend list has been read.

    BackendHub() : GameAnalytics(*this) {}
    static void Describe(Type<BackendHub>& type);
    void Wake() override;
    void Start() override;
    void Update() override;
    void OnFocus(bool focused) override;
    void OnPause(bool paused) override;
    void OnQuit() override;

    // Start-up.

    /// Loads everything from the device. Runs at every visit to the title.
    void LoadProgression();
    bool IsLoadingFinished() const;
    /// A letter for each thing still missing, once the load has taken five seconds.
    std::string GetLoadingState() const;
    /// Becomes a new guest, unless somebody is still signed in.
    void SignIn();
    bool IsUserSignedIn() const { return signin_event != SignInEvent::None && signin_event != SignInEvent::Error; }
    void SetPlayButtonPressed() { bPlayButtonPressed = true; }
    bool IsPlayButtonPressed() const { return bPlayButtonPressed; }
    void QuitApplication();

    // Levels.

    /// The experience at which `level` is reached; -1 when there is no such level.
    int GetXPForNextLevel(int level) const;

    // The profile, on the device and in the cloud.

    void PreloadProfileState();
    void LoadProfileFromFile();
    void SaveProfileToFile();
    void DatabaseWriteProfile() { SaveProfileToFile(); }
    void DatabaseWriteDailyGift() { SaveProfileToFile(); }
    void DatabaseWriteRegistrationRemainder() { SaveProfileToFile(); }
    /// A delayed save waits for two quiet seconds.
    void DatabaseWriteHearts(bool bDelayedSave);
    /// The character record is not stored.
    void DatabaseReadCharacter(int /*charID*/) { bCharacterLoaded = true; }
    void DatabaseWriteCharacter(int /*charID*/) {}
    /// Waits for `LoadProgression`, so that there is something to merge with.
    void LoadCloudSave();
    /// The larger value wins, when the cloud profile comes from another installation.
    void MergeCloudProfile();
    /// Whether another installation wrote the cloud profile, so that the two are merged.
    bool IsCloudProfileFromElsewhere() const;
    void SaveProfileToCloud(const Json& profile_data) { WriteToCloud("profile", profile_data); }
    void SaveInventoryToCloud(const Json& inventory_data) override { WriteToCloud("inventory", inventory_data); }
    const Json& GetCloudProfile() const { return cloud_data["profile"]; }
    const Json& GetCloudInventory() const { return cloud_data["inventory"]; }
    /// Never less than the default.
    int GetCloudIntValue(std::string_view sName, int iDefaultValue) const;
    std::string GetCloudStringValue(std::string_view sName, std::string_view sDefaultValue) const;
    static std::string GetLocalPath(std::string_view sFileName);

    // The clock and the connection.

    /// The clock of every daily rule. It is the device's: the server's offset is measured, but not applied.
    DateTime GetValidServerDateTimeUTC() const;
    static std::string FormatDateTimeTo_yyyyMMddHHmmss(DateTime input) { return input.Format("yyyyMMddHHmmss"); }
    /// Asks for the server's time, and goes on asking until it answers.
    void ValidateServerTime(DataReadyCallback callback = {}, bool bRetry = false);
    bool IsConnecting() const;
    bool HaveInternetAccess() const { return bInternetAccess; }
    void OnConnectionStateChanged(bool connected);

    // Accounts. A guest proves an address with a mailed code, and then becomes, or signs in to, its account.

    bool IsUserRegistered() const;
    /// The account's public name, which the server made and other players find it by; "" for a guest, and until the
    /// server has told it. Never the address.
    std::string GetCurrentUserName() const;
    void SendRegistrationToken(const std::string& sEmail, AuthenticationCallback callback);
    void RegisterUserWithToken(const std::string& sToken, AuthenticationCallback callback);
    /// The progress on the device stays, and a new guest plays on with it.
    void Logout();
    void DeleteAccount(AuthenticationCallback callback);
    void ReloadUser() { SignIn(); }
    bool IsNeedRegisterGift() { return std::exchange(bRegistrationGift, false); }
    /// No device holds a token yet, so only "" is this one's.
    bool CheckSessionToken(const std::string& sToken) const { return sToken.empty(); }
    /// Links the guest to an address, and reports through the system message. `ticket` is the proof of the address.
    void CreateAccount(const std::string& sEmail, const std::string& ticket);
    void FindUserID(const std::string& userName, FindUserCallback callback);
    /// Asks the server whether an account goes by that name: `answer` hears true for taken, false for free, and
    /// nothing when the server could not say.
    void CheckUserName(const std::string& userName, std::function<void(std::optional<bool> taken)> answer);
    void SendPasswordReset(const std::string& sUserName);
    /// To the signed-in account's own address.
    void SendActivationEmail();
    static std::string FormatToEmail(const std::string& username);
    static std::string StripEmail(const std::string& email) { return email.substr(0, email.find('@')); }

    // Services. The backend knows the sender from the session.

    void SendBugReport(const std::string& sReportText);
    void SendFeedbackByMail(const std::string& sFeedbacktext);
    void RefreshUserReportCounter();
    void ReadUserPromoCode();
    void MarkPromoCodeAsGenerated() override;
    /// The callback runs only when there is something to show.
    void GetUserProfileByUserID(const std::string& userID, ProfileDataReadyCallback callback);
    void GetCharacterByUserID(const std::string& userID, int iChar, CharacterDataReadyCallback callback);
    std::string GetFriendStatus(const std::string& userID) const;
    bool IsFriend(const std::string& userID) const { return GetFriendStatus(userID) == "active"; }
    /// True once after each change of the friend list.
    bool IsFriendsDataChanged() { return std::exchange(bFriendsChanged, false); }
    /// Grows with each change of the friend list, for those that only redraw it.
    int FriendsVersion() const { return friendsVersion; }

    // Friends (hub/friends.cpp). Each player keeps their own list; requests and answers travel through the inbox, so
    // that nobody changes another player's list.

    /// Asks another player to be friends. Only an account may ask, and be asked.
    void SendFriendRequest(const std::string& userID, const std::string& userName);
    /// The answer to a request that the other player sent.
    void AnswerFriendRequest(const std::string& userID, bool bAccept);
    /// Also withdraws a request not yet answered.
    void RemoveFriend(const std::string& userID);
    /// Changes one entry of the list; "" removes it. `bLocalOnly` changes only the copy in memory.
    void SetFriendStatus(const std::string& userID, const std::string& status, bool bLocalOnly = false);
    /// Shows the player's look to others, and keeps the player shown as online.
    void PublishCharacter();
    void Analytics_LogError(const std::string& source, const std::string& text, const std::string& info) override;

    // The record as the rules of core read and change it (hub/record.cpp).

    const BackendConfiguration& Balance() const override { return cfg; }
    DateTime UtcNow() const override { return GetValidServerDateTimeUTC(); }
    int Level() const override { return user.level; }
    int DailyItemDropsLeft() const override { return user.GetDailyItemDropRemain(); }
    void UseDailyItemDrop() override { user.ProcessDailyItemDrop(); }
    int DailyGiftsReceived() const override { return user.daily_gift_received; }
    bool ReceiveDailyGift() override { return user.IsDailyGiftReceived(); }
    int HeartsToday() const override { return user.daily_hearts; }
    int TutorialStep() const override { return user.tutorial_state; }
    void SetTutorialStep(int step) override { user.tutorial_state = step; }
    void ReachTreehouseTutorialStep(int step) override;
    std::string LookPart(int part) const override;
    void SetLookPart(int part, std::string_view id) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override {
        Analytics_LogEvent(name, parameters);
    }
    void LogHeartGift(const std::string& scene, const ItemDescriptor& item) override {
        Analytics_LogHeartGift(scene, item);
    }
    void LogDailyGift(const std::string& scene, int day, const DollTierDescriptor& doll) override {
        Analytics_LogDailyGift(scene, day, doll);
    }
    void LogItemEarned(const std::string& source, const ItemDescriptor& item, int boxID) override {
        Analytics_LogItemEarned(source, item, boxID);
    }
    void LogLevelUp(int level, int itemCount, int coins) override { Analytics_LogLevelUP(level, itemCount, coins); }
    void CountActivity() override { Analytics_IncActivityCount(); }

    // The one message for the dialog panel. A newer one replaces it, and reading takes it.

    void SetSystemMessage(const std::string& header, const std::string& message, bool bCloseAble);
    bool HasSystemMessage(std::string& header, std::string& message, bool& bCloseable);
    bool HasPendingOperation() { return std::exchange(bPending, false); }
    /// An account operation has begun and not yet been answered: the dialog panel waits while it runs.
    bool IsOperationRunning() const { return bOperationRunning; }
    void BeginOperation() { bPending = bOperationRunning = true; }
    void EndOperation() { bOperationRunning = false; }

private:
    struct SystemMessage {
        std::string header;
        std::string text;
        bool closeable = true;
    };

    int PlayerSeed() const override { return user.seed; }
    void RecheckServerTime() override { ValidateServerTime(); }

    void CheckDependenciesAndSignIn();
    /// Whatever was known of an earlier user's cloud save is forgotten.
    void AdoptUser(const AuthUser& signedIn, SignInEvent how);
    void ProcessPause(bool bPaused);
    /// Some awards do not save at once.
    void SaveLoadedProfile();
    void OnCloudSaveRead(const Reply& reply);
    void WriteToCloud(const std::string& node, const Json& value);
    void GetTimeFromServer(DataReadyCallback callback);

    void OnTokenSent(const std::string& handle);
    void OnTokenChecked(const std::string& answer);
    void SignInOrLink(const std::string& email, const std::string& ticket);
    void FinishRegistration(const Reply& reply, const std::string& successMessage);
    /// Reads the account's public name from its card.
    void ReadPublicName(const std::string& userID);
    /// Hands on the reply of a request that succeeded. A failure is logged after `failureText`, and reported.
    void WhenAnswered(const Request& request, const std::string& failureText, const std::string& errorSource,
                      std::function<void(const Reply&)> onSuccess, std::function<void()> onFailure = {});

    bool bTriggerSignIn = false;
    bool signingIn = false;
    bool progressionLoaded = false;
    bool cloudSaveWanted = false;
    Json cloud_data;
    float fLoadingTimeOut = 0;
    float fHeartSaveDelayTime = 0;

    bool bBackendConnected = false;
    float fBackendConnectionTimeout = 0;
    float fGetServerTime_RetryTimer = 0;
    int iGetServerTimeRetryCount = 0;
    DateTime last_servertime_request;
    Duration serverTimeOffset;

    bool isPaused = false;     ///< Out of focus or in the background.
    bool isAppPaused = false;  ///< In the background.
    bool bQuit = false;
    DateTime last_pausetime;

    std::string publicName;
    AuthenticationCallback sendtoken_callback;
    AuthenticationCallback registration_callback;
    bool bPending = false;
    bool bOperationRunning = false;
    bool bRegistrationGift = false;

    // hub/friends.cpp
    void WatchFriends(const std::string& userID);
    void ReadFriends();
    void TakeFriendEvents();
    void TakeFriendEvent(const event_item& event);
    void FriendsChanged() {
        bFriendsChanged = true;
        ++friendsVersion;
    }
    bool bFriendsChanged = false;
    int friendsVersion = 0;
    float fPresenceTimer = 0;
    std::optional<SystemMessage> systemMessage;
};

}  // namespace roam
