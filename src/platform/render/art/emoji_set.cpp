#include "platform/render/art/emoji_set.h"

#include <algorithm>
#include <string_view>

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
EmojiSet::EmojiSet() : file(Content::Locate(kFile), std::ios::binary) {
    constexpr std::string_view kBodyKey = "\"body\": ";
    // Read in one go and indexed; only the places are kept, and the file stays open for the drawings.
    std::string text;
    if (file.seekg(0, std::ios::end); file) {
        text.resize(static_cast<size_t>(file.tellg()));
        file.seekg(0).read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<size_t>(std::max<std::streamsize>(file.gcount(), 0)));
    }
    const std::string_view all = text;
    std::string_view previous;
    for (size_t offset = 0; offset < all.size();) {
        const size_t end = std::min(all.find('\n', offset), all.size());
        const std::string_view line = all.substr(offset, end - offset);
        const size_t key = line.find_first_not_of(" \t");
        if (key != line.npos && line.substr(key).starts_with(kBodyKey)) {
            const size_t name = previous.find('"') + 1;
            const size_t begin = key + kBodyKey.size();
            bodies[std::string(previous.substr(name, previous.rfind('"') - name))] = {offset + begin,
                                                                                      line.rfind('"') + 1 - begin};
        }
        previous = line;
        offset = end + 1;
    }
}

std::shared_ptr<Picture> EmojiSet::Find(const std::string& name) const {
    const auto found = bodies.find(name);
    if (found == bodies.end()) return nullptr;
    std::string quoted(found->second.size, '\0');
    {
        const std::lock_guard lock(reading);
        file.clear();
        file.seekg(static_cast<std::streamoff>(found->second.begin))
            .read(quoted.data(), static_cast<std::streamsize>(quoted.size()));
    }
    const auto picture = std::make_shared<SvgPicture>(Json::Parse(quoted).value_or(Json()).AsText());
    picture->Move(Affine::From({}, 0, {kScale, kScale}));
    picture->Move(Affine::From({-picture->Bounds().Center().x, -picture->Bounds().min.y}));
    return picture;
}

}  // namespace roam
