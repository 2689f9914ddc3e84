/*
 * Turns the traits in a scene's file into a SceneTraits. Of logs a content error and falls back to
 * the defaults, while the content check runs the same Read over all scenes and gathers the errors
 * in its report.
 */
#include "core/scene_traits.h"

#include "platform/log.h"
#include "platform/resources/content_check.h"
#include "platform/resources/node.h"
#include "platform/scene/scenes.h"

namespace roam {
namespace {

SceneTraits::Music MusicOf(const Node& node) {
    if (!node) return SceneTraits::Music::None;
    const std::string& music = node.AsText();
    if (music == "title") return SceneTraits::Music::Title;
    if (music == "own") return SceneTraits::Music::Own;
    if (music != "none") node.Fail("music is title, own or none, not \"" + music + "\"");
    return SceneTraits::Music::None;
}

SceneTraits Read(const std::string& scene) {
    const Node node = Scenes::Traits(scene);
    node.AllowOnly({"music", "dollMenu", "ground", "gameEnteredAgain", "roomTitle", "danceFloor"});
    SceneTraits traits;
    traits.music = MusicOf(node["music"]);
    // A trait left out keeps the struct's default, so the doll menu stays on unless the file says
    // false.
    if (node["dollMenu"]) traits.hasDollMenu = node["dollMenu"].AsBool();
    if (node["ground"]) traits.hasGround = node["ground"].AsBool();
    if (node["gameEnteredAgain"]) traits.isGameEnteredAgain = node["gameEnteredAgain"].AsBool();
    if (node["roomTitle"]) traits.roomTitle = node["roomTitle"].AsText();
    if (node["danceFloor"]) traits.isDanceFloor = node["danceFloor"].AsBool();
    return traits;
}

const ContentCheck kCheckSceneTraits([](ContentReport& report) {
    for (const std::string& scene : Scenes::AllNames()) {
        report.place = "scenes/" + scene + ".yaml";
        // Read rather than Of, which would catch the error itself and leave the report without it.
        report.Try([&] { Read(scene); });
    }
});

}  // namespace

SceneTraits SceneTraits::Of(const std::string& scene) {
    try {
        return Read(scene);
    } catch (const ContentError& error) {
        Log::Error(error.what());
        // Traits read before the error are dropped too: a good `music: own` beside a wrong
        // `ground` still gives None.
        return {};
    }
}

}  // namespace roam
