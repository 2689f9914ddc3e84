#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/resources/asset.h"

namespace roam {

template <class T>
class Type;

/// Every sprite of one sheet of content/art, made together and let go of together: what a Material shows.
class SpritePage {
public:
    static constexpr const char* kKind = "sprite page";

    /// "a/b" is the sheet art/a/b.svg, or the recipes of art/a/b.yaml. Null when that holds no sprite.
    static std::shared_ptr<SpritePage> Load(const std::string& path);

    /// Makes the sprites, once; LoadAsync does it ahead of use.
    void Prepare();
    /// By its whole path, "a/b/id". Null when the page has no such sprite, or is not prepared.
    const Sprite* Find(std::string_view spritePath) const;

private:
    std::vector<std::string> paths;
    std::unordered_map<std::string_view, std::shared_ptr<Sprite>> sprites;  ///< Keys view `paths`.
    bool prepared = false;
};

/// What the pictures of one page are drawn from. Its page can be swapped while pictures are bound to it: they show the
/// new one from the next frame that is drawn. A copy is a material of its own.
class Material {
public:
    static void Describe(Type<Material>& type);

    std::string name;

    const Asset<SpritePage>& MainTexture() const { return mainTexture; }
    void SetMainTexture(Asset<SpritePage> page);
    /// Changes with every swap, so that what is bound to it can tell.
    int Serial() const { return serial; }

private:
    Asset<SpritePage> mainTexture;
    int serial = 0;
};

/// The page that a sprite belongs to: its path up to the last "/"; "" for one that has none, such as an emoji.
std::string_view PageOf(std::string_view spritePath);

}  // namespace roam
