#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/device/date_time.h"
#include "platform/math/vector.h"

namespace roam {

struct ItemDescriptor;
struct MissionDescriptor;

/// The steps of the town tutorial. The numbers are saved; those below 30 belong to no step.
enum class TutorialState {
    INIT = 30,
    CLOUD,
    WELCOME,
    ZOOM,
    COLLECTEDHEART,
    ENTERSTORE,
    HEART_A,
    STORE,
    STORECATALOGUE,
    SELECTITEM,
    BUYCATALOGUE,
    CLOSECATALOGUE,
    INVENTORY,
    SWITCHCLOTHING,
    CLOSEINVENTORY,
    EXITSTORE,
    HOME,
    BUILDMODE,
    GARDENAREA,
    BBQ,
    BBQOK,
    BUILDCLOSE,
    DOLLMENU,
    DOLLNEED,
    HEARTMETER,
    HEARTGIFT,
    TUTORIALENDTEXT,
    FINISHED,
    _COUNT
};

/// The step's name as written above.
const char* NameOf(TutorialState step);

/// The steps of the treehouse tutorial. The numbers are saved.
enum class TreehouseTutorialState {
    WELCOME,
    BUILDMODE,
    TAPONSOFA,
    SELECTSOFA,
    SOFAOK,
    BUILDCLOSE,
    TUTORIALENDTEXT,
    FINISHED,
    MULTI
};

/// The game state that outlives scenes, and the small things that this device remembers between runs.
class gin {
public:
    using TutorialState = roam::TutorialState;
    using TreehouseTutorialState = roam::TreehouseTutorialState;
    enum class ItemType { COLLECTIBLE, _COUNT };

    // Where the player is, and with whom.
    static inline std::string mainSceneName;    ///< The town or building to return to.
    static inline std::string parentSceneName;  ///< The scene that a minigame or sub-scene returns to.
    static inline std::string prevSceneName;    ///< The scene that the last load left.
    static inline Vec3 mainScenePosition;       ///< The camera's place in the main scene.
    static inline int useStartPos = 0;          ///< 1 when the door asked for the scene's start position.
    static inline std::string currentDoll;      ///< The doll last tapped or dragged.
    static inline std::string dollHeld;         ///< The doll being carried through a door.
    static inline std::string userID;
    static inline std::string countryCode;
    static inline bool multiAutoCreate = false;  ///< The next minigame hosts its room at once.
    static inline bool multiAutoJoin = false;    ///< The next minigame joins its room at once.

    // What one scene leaves for the next.
    static inline bool isNight = false;
    static inline bool isRobotAssembled = false;
    static inline bool bPostOfficePackageOpened = false;
    static inline bool bPostOfficePackageSpawned = false;
    static inline float danceTimer = 0;  ///< Seconds to the next beat.
    static inline float zoomLevel = 0.25f;
    static inline std::string competitionMinigame = "none";
    static inline int competitionScore = 0;
    static inline int customizationSetForCharacter = -1;  ///< A character whose saved look is still to be applied.
    static inline const ItemDescriptor* customizationToShow = nullptr;
    static inline std::array<int, 4> activityCounter{};

    // Which slot of the main doll skeletons an attachment goes in, by its name: -1 for none. Built by the first
    // character that lists its skins, and shared by all, since all have one front and one side layout.
    static inline std::unordered_map<std::string, int> frontTable;
    static inline std::unordered_map<std::string, int> sideTable;
    static inline std::unordered_map<std::string, int> frontSlotTable;  ///< By slot name.
    static inline std::unordered_map<std::string, int> sideSlotTable;
    static inline bool isCharacterFrontCreated = false;
    static inline bool isCharacterSideCreated = false;

    // Start-up.
    static inline bool initialized = false;
    static inline bool bLowRes = false;      ///< A low quality level was chosen for this device at its first start.
    static inline bool firstStartup = true;  ///< This run's first start-up flow has not finished.
    static inline bool showNews = false;
    static inline bool saveNeeded = false;  ///< The preferences were written since the last flush.
    /// A doll moved to another scene or to the bar since the scene was last saved. The scene's save goes to disk before
    /// the preference that names her scene, so that a kill between the two leaves her where she was.
    static inline bool dollSceneChanged = false;
    static inline bool isFirstLaunch = false;  ///< The three texts below are to be reported at sign-in.
    static inline std::string campaign;
    static inline std::string media_source;
    static inline std::string attribution_status;
    static inline std::string sMigrationURL;
    static inline std::string sUserPromoCode;
    static inline std::string passFormatString = "yyyy'##'MM'##'dd' 'HH'*'mm'*'ss";
    static inline std::string passEndTime = "2022##12##02 00*00*01";

    // Developer switches.
    static inline bool cheat_show_all_items = false;
    static inline bool cheat_bypass_daily_limits = false;
    static inline bool allBuildingsUnlocked = false;

    // Kept in the preferences. Writes reach the disk at the next Save or SaveIfNeeded.
    static void Save();
    static void SaveIfNeeded();
    static void SaveMainScenePosition();
    static void SaveDollScene(std::string_view doll, std::string_view scene);
    /// "default" for a doll that was never left anywhere.
    static std::string GetDollScene(std::string_view doll);
    static void SetCharacterIndex(int index);
    static int GetCharacterIndex();
    static void VisitLocation(std::string_view location);
    static bool IsLocationVisited(std::string_view location);
    static void ClearComingSoonPlayed(std::string_view location);
    /// Also marks it as played: false the first time, true from then on.
    static bool IsComingSoonPlayed(std::string_view location);
    /// Only the last building is remembered.
    static bool IsBuildingShowed(std::string_view building);
    static void SetLastBuildingShowed(std::string_view building);
    static bool IsDollShowed(std::string_view doll);
    static void SetLastDollShowed(std::string_view doll);
    static void SaveNightState();
    static bool IsNight();
    static void IndicateFirstInstall();
    static bool IsFirstInstall();
    static void GenerateCode();
    static bool IsGeneratedCode();
    /// Whether the parental gate comes before a rewarded advert.
    static bool IsShowRewardedGate();
    static void DisableRewardedGate();
    static void EnableRewardedGate();
    static void AddToInventory(ItemType type, std::string_view name, int count);
    /// The count can go below 0.
    static void RemoveFromInventory(ItemType type, std::string_view name, int count);
    static int GetCountInInventory(ItemType type, std::string_view name);
    /// True once after an install or an update.
    static bool IsNewVersion();

    // Kept with the player's backend data. Without it, writes do nothing and reads give a new player's state.
    static void SetTutorialState(TutorialState state);
    static TutorialState GetTutorialState();
    static bool IsTutorialFinished();
    /// Whether the tutorial that belongs to the present scene is over: in the treehouse its own, elsewhere the town's.
    static bool IsFreePlay();
    static void SetTreehouseTutorialState(TreehouseTutorialState state);
    static TreehouseTutorialState GetTreehouseTutorialState();
    static void SetForcedMissionState(int state);
    static int GetForcedMissionState();
    /// The stored mission, or a blank one (type NONE) when none is stored or what is stored does not read.
    static MissionDescriptor GetMission(int index);
    static MissionDescriptor ParseMission(std::string_view saved);
    static void SetMission(int index, const MissionDescriptor& mission);
    static void IndicateNewMission();
    static void ClearNewMission();
    static bool IsNewMission();
    static void IndicateMissionComplete();
    static void ClearMissionComplete();
    static bool IsMissionComplete();
    /// The saved string of one part of the player's look; `part` is a CharacterPart's number.
    static void SetCustomization(int character, int part, std::string_view id);
    static std::string GetCustomization(int character, int part);

    // The device and the clock.
    /// Picks the quality level and restores the camera position. Only the first call does anything.
    static void InitSystem();
    /// 0 is full, 1 low and 2 very low.
    static int QualityLevelFor(int memoryMb, int graphicsMb, int screenWidth);
    /// UTC moved by the device's offset in whole hours.
    static DateTime GetServerBasedLocalTime();
    static bool IsPassFinished();
    /// Counts one activity of type 0 to 3, and answers how many more it takes: 0 earns a heart.
    static int UseActivityCounter(int type);
    static void ScoreCompetition(std::string_view minigame, int score);

    /// Whether a finger that has just landed, or else the pointer, is over the interface.
    static bool IsPointerOverUI(int touchIndex = 0);
    /// The same for the first finger for as long as it is down.
    static bool IsPointerStayOverUI();

    /// Cuts a table line at every semicolon and at every comma outside double quotes. The quotes stay.
    static std::vector<std::string> SplitCSV(std::string_view line);

private:
    static void WritePreference(std::string_view key, int value);
    static void WritePreference(std::string_view key, std::string_view value);
};

}  // namespace roam
