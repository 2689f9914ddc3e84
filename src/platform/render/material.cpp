/*
 * Gathers the sprites of one art sheet into a page, in two steps, and lets a material show such a
 * page. Load collects paths alone, so a sheet without sprites gives null before any is made;
 * Prepare turns the paths into sprites, and Find answers null until then. Swapping a material's
 * page raises its serial.
 */
#include "platform/render/material.h"

#include "platform/render/art/art_library.h"
#include "platform/render/sprite.h"
#include "platform/scene/type.h"

namespace roam {

std::shared_ptr<SpritePage> SpritePage::Load(const std::string& path) {
    const std::string prefix = path + "/";
    auto page = std::make_shared<SpritePage>();
    // For "a/b", the path "a/b/id" is kept, while "a/b/c/id" has a further slash and is left out.
    for (std::string& sprite : ArtLibrary::Current().Paths(prefix)) {
        // A sheet in a folder of the same name is a page of its own.
        if (sprite.find('/', prefix.size()) == std::string::npos) page->paths.push_back(std::move(sprite));
    }
    return page->paths.empty() ? nullptr : page;
}

void SpritePage::Prepare() {
    if (prepared) return;
    prepared = true;
    for (const std::string& path : paths) {
        // The key views the string in `paths`, which must therefore stay unchanged from here on.
        if (std::shared_ptr<Sprite> sprite = Sprite::Load(path)) sprites.emplace(path, std::move(sprite));
    }
}

const Sprite* SpritePage::Find(std::string_view spritePath) const {
    const auto found = sprites.find(spritePath);
    return found != sprites.end() ? found->second.get() : nullptr;
}

void Material::Describe(Type<Material>& type) {
    type.Field("name", &Material::name);
    type.Property(
        "mainTexture", +[](Material& material) { return material.mainTexture; },
        +[](Material& material, const Asset<SpritePage>& page) { material.SetMainTexture(page); });
}

void Material::SetMainTexture(Asset<SpritePage> page) {
    mainTexture = std::move(page);
    ++serial;
}

// The result views the argument, so it must not outlive that string.
std::string_view PageOf(std::string_view spritePath) {
    const size_t slash = spritePath.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : spritePath.substr(0, slash);
}

}  // namespace roam
