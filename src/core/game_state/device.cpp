// The device's set-up, its clock and its pointer.

#include "platform/device/device.h"

#include "core/game_state.h"
#include "core/player_data.h"
#include "platform/device/screen.h"
#include "platform/input/input.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/math/scalar.h"
#include "platform/storage/preferences.h"
#include "platform/ui/interface.h"

namespace roam {
namespace {

constexpr int kFullQuality = 0;
constexpr int kLowQuality = 1;
constexpr int kVeryLowQuality = 2;

constexpr int kTinyMemoryMb = 1536;
constexpr int kSmallMemoryMb = 2048;
constexpr int kAmpleMemoryMb = 3097;
constexpr int kAmpleGraphicsMb = 512;
constexpr int kNarrowScreen = 1280;

}  // namespace

// Two tests in falling order of hardship, the first match winning. Very low needs both memories to
// be short: 1400 MB with 600 MB of graphics memory goes on to the second test and gets low.
int gin::QualityLevelFor(int memoryMb, int graphicsMb, int screenWidth) {
    if (memoryMb < kTinyMemoryMb && graphicsMb < kAmpleGraphicsMb) {
        Log::Info("Very Low Resolution Mode");
        Log::Debug("(RAM<1536 and VRAM<512)");
        return kVeryLowQuality;
    }
    // Any one shortfall is enough here. The width test includes its bound, so a screen of 1280 is
    // low however much memory there is, and one of 1281 can be full.
    if (memoryMb < kAmpleMemoryMb || screenWidth <= kNarrowScreen || graphicsMb < kAmpleGraphicsMb) {
        Log::Info("Low Resolution Mode");
        if (memoryMb < kSmallMemoryMb) Log::Debug("(RAM<=2048)");
        if (screenWidth <= kNarrowScreen) Log::Debug("(Screen.Width<1280)");
        return kLowQuality;
    }
    Log::Info("Full Resolution Mode");
    return kFullQuality;
}

void gin::InitSystem() {
    // A second run would put the saved camera position over the one in use.
    if (initialized) return;
    Screen::KeepAwake(true);
    Log::Debug("SYSTEM MEMORY: ", Device::SystemMemoryMb());
    Log::Debug("GRAPHICS MEMORY: ", Device::GraphicsMemoryMb());

    // -1 stands for no saved level; only then is the device measured.
    int level = Preferences::GetInt("currQuality", -1);
    if (level == -1) {
        level = QualityLevelFor(Device::SystemMemoryMb(), Device::GraphicsMemoryMb(), Screen::Width());
        // A level saved by hand leaves both flags as they are.
        bLowRes = level != kFullQuality;
    } else {
        Log::Debug("Set saved quality level: ", level);
    }
    Device::SetQualityLevel(level);

    // `SaveMainScenePosition` keeps x and y only, so z starts at 0.
    mainScenePosition = {Preferences::GetFloat("posx"), Preferences::GetFloat("posy"), 0};
    initialized = true;
}

DateTime gin::GetServerBasedLocalTime() {
    // An offset of 5 hours 45 minutes counts as 6 hours.
    return PlayerData::UtcNow() + Duration::Hours(RoundToInt(Clock::UtcOffset().TotalHours()));
}

bool gin::IsPassFinished() {
    const std::optional<DateTime> end = DateTime::Parse(passEndTime, passFormatString);
    if (!end) Log::Error("The pass's end, ", passEndTime, ", does not fit ", passFormatString);
    // An end that does not parse counts as finished, and testing that first keeps the empty
    // optional from being read.
    return !end || *end < Clock::LocalNow();
}

void gin::ScoreCompetition(std::string_view minigame, int score) {
    // Keeps the best score: 40 followed by 25 stays 40. Scores of other minigames are ignored.
    if (minigame == competitionMinigame) competitionScore = std::max(competitionScore, score);
}

bool gin::IsPointerOverUI(int touchIndex) {
    const auto fingers = Input::Fingers();
    // The index is checked before the finger is read. After its landing frame a finger no longer
    // counts here, and the pointer is asked.
    const bool landed = HasIndex(fingers, touchIndex) && fingers[touchIndex].phase == FingerPhase::Began;
    return landed ? Interface::IsFingerOver(fingers[touchIndex].id) : Interface::IsPointerOver();
}

bool gin::IsPointerStayOverUI() {
    const auto fingers = Input::Fingers();
    const bool down = !fingers.empty() && fingers[0].phase != FingerPhase::Ended;
    return down ? Interface::IsFingerOver(fingers[0].id) : Interface::IsPointerOver();
}

}  // namespace roam
