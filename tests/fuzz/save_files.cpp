// The files that the game writes in its data folder, read back as the game reads them: the records, the backend's and
// the configuration's local copies, the preferences and the sessions. The first byte of an input chooses the file, the
// rest is its content.

#include <array>
#include <functional>
#include <memory>

#include "core/catalogue/records.h"
#include "core/config/configuration.h"
#include "core/save_file.h"
#include "fuzz/fuzz_target.h"
#include "items/save_record.h"
#include "platform/backend/session.h"
#include "platform/engine.h"
#include "platform/storage/preferences.h"
#include "platform/storage/records.h"
#include "progression/needs/needs_manager.h"
#include "support/temp_folder.h"

namespace roam::fuzz {
namespace {

/// What was read is written, read again and found the same: a save that the game made must load.
template <class Record>
void ReadTyped(std::string_view name) {
    Record record{};
    if (Records::Read(name, record) != ReadStatus::Ok) return;
    const Json written = ToJson(record);
    Expect(static_cast<bool>(Records::Write(name, record)), "what was read cannot be written");
    Record again{};
    Expect(Records::Read(name, again) == ReadStatus::Ok, "what was written cannot be read");
    Expect(ToJson(again) == written, "a record changes when it is saved again");
}

void ReadObject(std::string_view name) {
    const std::optional<Json> object = SaveFile::Read(name);
    if (!object) return;
    SaveFile::Write(name, *object);
    Expect(SaveFile::Read(name) == object, "a backend copy changes when it is saved again");
}

void ReadPreferences() {
    Preferences::Load();
    Preferences::SetString("fuzz", "written");
    Expect(static_cast<bool>(Preferences::Flush()), "the preferences cannot be written");
    Preferences::Load();
    Expect(Preferences::GetString("fuzz") == "written", "the preferences lost a value");
}

void ReadSessions() {
    const auto session = BackendSession::Load("https://example.test");
    BackendSession::Save("https://other.test", session);
    Expect(BackendSession::Load("https://other.test").has_value() == session.has_value(), "a session was lost");
}

/// The configuration without the hub that it is a base of.
class Configuration : public RemoteConfiguration {
protected:
    int PlayerSeed() const override { return 1; }
    void RecheckServerTime() override {}
    void Analytics_LogError(const std::string&, const std::string&, const std::string&) override {}
};

struct Reader {
    const char* file;
    std::function<void()> read;
};

const std::array kReaders{
    Reader{"progress_yard.dat", [] { ReadTyped<saveData>("progress_yard.dat"); }},
    Reader{"progress_doll.dat", [] { ReadTyped<saveData>("progress_doll.dat"); }},
    Reader{"progress_transfer.dat", [] { ReadTyped<saveTransferData>("progress_transfer.dat"); }},
    Reader{"needs_manager.dat",
           [] { ReadTyped<std::array<NeedsManager::NeedsTask, NeedsManager::kSlotCount>>("needs_manager.dat"); }},
    Reader{"usagestats.dat", [] { ReadTyped<std::map<std::string, usageStat>>("usagestats.dat"); }},
    Reader{"mailsystem.dat", [] { ReadTyped<MailSystemState>("mailsystem.dat"); }},
    Reader{"missionsdata.dat", [] { ReadTyped<MissionsData>("missionsdata.dat"); }},
    Reader{"GameData.dat", [] { ReadObject("GameData.dat"); }},
    Reader{"preferences.json", ReadPreferences},
    Reader{"sessions.json", ReadSessions},
    Reader{"config-miniA.json", [] { Configuration().LoadCachedMiniConfig(RemoteConfiguration::kTuningName); }},
    Reader{"config-general.json", [] { Configuration().LoadGeneralConfigFromFile(); }},
};

/// A headless game, for the whole run: the configuration falls back on its packaged copies.
struct Game {
    Game() {
        engine = std::make_unique<Engine>(EngineSettings{.dataFolder = folder.Path()});
        FailOnLoggedErrors();
    }

    TempFolder folder;
    std::unique_ptr<Engine> engine;
};

}  // namespace
}  // namespace roam::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace roam::fuzz;
    // Never ended: the engine's ending would reach type tables that the exit has already freed.
    static const Game& game = *new Game;
    if (size == 0) return 0;
    const Reader& reader = kReaders[data[0] % kReaders.size()];
    game.folder.Clear();
    Expect(static_cast<bool>(roam::Files::Write(reader.file, Bytes(data + 1, size - 1))), "the file cannot be made");
    reader.read();
    return 0;
}
