/*
 * Loads a skeleton's YAML file with its includes and finds bones, slots, animations and skins by
 * name. Load gathers and checks the files, then either shares the rig of another skeleton or
 * builds one from all of them. Skins come last, because their drawings are matched against the
 * rig's slots.
 */
#include "platform/skeleton/skeleton_data.h"

#include <algorithm>

#include "platform/resources/content.h"
#include "platform/resources/content_check.h"
#include "platform/scene/definition.h"
#include "platform/scene/values.h"
#include "platform/skeleton/rig_reader.h"

namespace roam {
namespace {

std::string FileOf(const std::string& path) { return "skeletons/" + path + ".yaml"; }

template <class Row>
int IndexByName(const std::vector<Row>& rows, std::string_view name) {
    // With equal names the first one wins.
    const auto found = std::ranges::find(rows, name, &Row::name);
    return found != rows.end() ? static_cast<int>(found - rows.begin()) : -1;
}

// Files with neither are only ever included.
const ContentCheck kCheckSkeletons([](ContentReport& report) {
    for (const std::string& name : YamlNamesIn("skeletons")) {
        report.Try([&] {
            const Node file = Content::Yaml(FileOf(name));
            if (file["rig"] || file["bones"]) Load<SkeletonData>(name);
        });
    }
});

}  // namespace

int Rig::BoneIndex(std::string_view name) const { return IndexByName(bones, name); }
int Rig::SlotIndex(std::string_view name) const { return IndexByName(slots, name); }

const Rig::Animation* Rig::FindAnimation(std::string_view name) const {
    const int index = IndexByName(animations, name);
    // Points into `animations`, so adding to that list can invalidate it.
    return index >= 0 ? &animations[index] : nullptr;
}

std::shared_ptr<SkeletonData> SkeletonData::Load(const std::string& path) {
    if (!Content::Exists(FileOf(path))) return nullptr;
    std::vector<Node> files{Content::Yaml(FileOf(path))};
    for (const Node& include : files[0]["include"].OneOrMany()) {
        // Includes are found beside the file that names them: "pets/cat" with the include "fur"
        // reads "pets/fur". Without a slash, npos + 1 wraps to 0 and the folder is empty.
        const std::string file = FileOf(path.substr(0, path.rfind('/') + 1) + include.AsText());
        if (!Content::Exists(file)) include.Fail("there is no " + file);
        files.push_back(Content::Yaml(file));
    }
    for (const Node& file : files)
        file.AllowOnly({"rig", "include", "bones", "slots", "art", "skins", "fade", "animations"});

    const auto data = std::make_shared<SkeletonData>();
    if (files[0]["rig"]) {
        // Shares the rig itself instead of copying it, so slot indices mean the same in both
        // skeletons.
        data->rig = FromNode<Asset<SkeletonData>>(files[0]["rig"])->rig;
    } else {
        const auto rig = std::make_shared<Rig>();
        // The main file goes first, so bones in an include can name parents from it, but not the
        // other way round.
        for (const Node& file : files) ReadRigSections(*rig, file);
        data->rig = rig;
    }
    for (const Node& file : files) ReadSkins(*data, file);
    return data;
}

const Skin* SkeletonData::FindSkin(std::string_view name) const {
    const auto found = std::ranges::find(skins, name, &Skin::Name);
    return found != skins.end() ? &*found : nullptr;
}

}  // namespace roam
