// A scene's save file, the dolls' and the transfers', read as a scene is entered: the records are applied to the
// scene's items, and whatever they name is made again. The scene is then saved, the files it wrote must read back as
// the records it held, and they are read as the scene is entered again. An input holds the three files, parted by NUL
// bytes.

#include <memory>
#include <optional>
#include <string>

#include "fuzz/fuzz_target.h"
#include "items/item/item_state.h"
#include "items/room_manager.h"
#include "items/unique_id.h"
#include "platform/engine.h"
#include "platform/scene/scenes.h"
#include "platform/storage/files.h"
#include "platform/storage/records.h"
#include "support/item_scenes.h"
#include "support/temp_folder.h"

namespace roam::fuzz {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kMostFramesToLoad = 600;
constexpr const char* kFiles[] = {"progress_den.dat", "progress_doll.dat", "progress_transfer.dat"};

/// A headless game with the small item scenes, for the whole run.
class Game {
public:
    Game() {
        for (const auto& [path, text] : kItemScenes) content.Write(path, text);
        engine = std::make_unique<Engine>(EngineSettings{.dataFolder = data.Path(), .extraContent = {content.Path()}});
        FailOnLoggedErrors();
    }

    /// As the loading screen does it.
    void Enter(const std::string& scene) {
        const auto load = Scenes::Load(scene);
        for (int frame = 0; !load->isDone; ++frame) {
            Expect(frame < kMostFramesToLoad, "the scene does not load");
            engine->Step(kFrame);
        }
        engine->Step(kFrame);
        NetworkRoomManager::Instance()->LoadFromFile();
        if (const auto doll = UniqueID::Get("doll_tot")) item_state::ForceOutOfLimbo(*doll);
        engine->Step(kFrame);
        engine->Step(kFrame);
    }

    TempFolder data;
    TempFolder content;
    std::unique_ptr<Engine> engine;
};

/// What a save file holds must be what was written: read as the next entry would read it, it gives the record again.
template <class Record>
void ExpectReadBack(const std::string& file, const Record& written) {
    Record read;
    Expect(Records::Read(file, read) == ReadStatus::Ok, file + " does not read back");
    Expect(ToJson(read) == ToJson(written), file + " reads back as another record");
}

template <class Record>
void ExpectReadBack(const std::string& file, const std::optional<Record>& written) {
    Expect(written.has_value(), "nothing was saved to " + file);
    ExpectReadBack(file, *written);
}

}  // namespace
}  // namespace roam::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace roam;
    // Never ended: the engine's ending would reach type tables that the exit has already freed.
    static fuzz::Game& game = *new fuzz::Game;
    game.data.Clear();
    std::string_view rest = fuzz::Bytes(data, size);
    for (const char* file : fuzz::kFiles) {
        const size_t end = std::min(rest.find('\0'), rest.size());
        if (end > 0) game.data.Write(file, std::string(rest.substr(0, end)));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    game.Enter("den");
    // What the game made of the files is saved, reads back, and loads again: by now the game remembers its dolls in
    // this scene, so that their own records apply too, as they would on a player's next visit.
    NetworkRoomManager& manager = *NetworkRoomManager::Instance();
    manager.SaveScene();
    fuzz::ExpectReadBack("progress_den.dat", manager.saveCurrentState);
    fuzz::ExpectReadBack("progress_doll.dat", manager.dollCurrentState);
    fuzz::ExpectReadBack("progress_transfer.dat", manager.transferCurrentState);
    game.Enter("den");
    return 0;
}
