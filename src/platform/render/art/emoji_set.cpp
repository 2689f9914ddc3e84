#include "platform/render/art/emoji_set.h"

#include <fstream>

#include "platform/render/art/svg_picture.h"
#include "platform/resources/content.h"
#include "platform/storage/json.h"

namespace roam {
namespace {

constexpr const char* kFile = "emoji/icons.json";
/// The drawings fill about 28 of their 32 pixels, and a sheet has 100 pixels to the unit.
constexpr float kScale = 100.0f / 28;

}  // namespace

// The file has one member a line, each drawing as   "name": {   followed by   "body": "<svg elements>"
EmojiSet::EmojiSet() {
    constexpr std::string_view kBodyKey = "\"body\": ";
    std::ifstream file(Content::Locate(kFile));
    std::string previous;
    size_t offset = 0;
    for (std::string line; std::getline(file, line); line.swap(previous)) {
        const size_t key = line.find_first_not_of(" \t");
        if (key != line.npos && line.compare(key, kBodyKey.size(), kBodyKey) == 0) {
            const size_t name = previous.find('"') + 1;
            const size_t begin = key + kBodyKey.size();
            bodies[previous.substr(name, previous.rfind('"') - name)] = {offset + begin, line.rfind('"') + 1 - begin};
        }
        offset += line.size() + 1;
    }
}

std::shared_ptr<Picture> EmojiSet::Find(const std::string& name) const {
    const auto found = bodies.find(name);
    if (found == bodies.end()) return nullptr;
    std::string quoted(found->second.size, '\0');
    std::ifstream(Content::Locate(kFile)).seekg(found->second.begin).read(quoted.data(), quoted.size());
    const auto picture = std::make_shared<SvgPicture>(Json::Parse(quoted).value_or(Json()).AsText());
    picture->Move(Affine::From({}, 0, {kScale, kScale}));
    picture->Move(Affine::From({-picture->Bounds().Center().x, -picture->Bounds().min.y}));
    return picture;
}

}  // namespace roam
