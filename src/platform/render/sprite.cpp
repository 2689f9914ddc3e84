/*
 * Finds, composes and paints sprites. Load asks the art library first and then the sources that
 * code has registered; Compose nests the layers' pictures into a single one, which becomes an
 * ordinary sprite; Paint fits a picture's bounds to a grid of pixels.
 */
#include "platform/render/sprite.h"

#include <utility>

#include "platform/render/art/art_library.h"
#include "platform/render/art/picture.h"
#include "platform/render/art/stack_picture.h"

namespace roam {
namespace {

std::vector<std::shared_ptr<Sprite> (*)(const std::string&)>& Sources() {
    // Made on first use, because sources register during static initialisation, whose order across
    // .cpp files is not fixed.
    static std::vector<std::shared_ptr<Sprite> (*)(const std::string&)> sources;
    return sources;
}

}  // namespace

SpriteSource::SpriteSource(std::shared_ptr<Sprite> (*make)(const std::string&)) { Sources().push_back(make); }

Sprite::Sprite(std::shared_ptr<const Picture> picture, std::optional<Rect> middle)
    : picture(std::move(picture)), middle(middle) {}

std::shared_ptr<Sprite> Sprite::Load(const std::string& path) {
    std::shared_ptr<Sprite> sprite = ArtLibrary::Current().Make(path);
    // The first answer wins, so a source cannot replace a sprite that the library has.
    for (const auto make : Sources()) {
        if (!sprite) sprite = make(path);
    }
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Compose(const std::vector<Layer>& layers) {
    if (layers.empty()) return nullptr;
    auto stack = std::make_shared<StackPicture>();
    for (const Layer& layer : layers) {
        const auto placed = std::make_shared<StackPicture>();
        placed->Add(layer.sprite->picture);
        placed->Tint(layer.color);
        placed->Move(layer.place);
        if (layer.erases) {
            stack->Erase(placed);
            // The cut stack becomes one picture in a fresh stack, so later layers are not cut: A,
            // an erasing B, then C end up as A without B, with C over it.
            const auto erased = std::exchange(stack, std::make_shared<StackPicture>());
            stack->Add(erased);
        } else {
            stack->Add(placed);
        }
    }
    return std::make_shared<Sprite>(stack);
}

const Rect& Sprite::Bounds() const { return picture->Bounds(); }

std::shared_ptr<Bitmap> Sprite::Paint(int width, int height) const {
    auto bitmap = std::make_shared<Bitmap>(width, height);
    const Rect& bounds = Bounds();
    // Bounds from (-1, -0.5) to (1, 0.5) on 200 by 100 pixels give a scale of 100 and a shift of
    // (100, 50). The axes scale separately, so another aspect ratio stretches the picture.
    const Vec2 scale{width / bounds.Size().x, height / bounds.Size().y};
    picture->Paint(*bitmap, Affine::From({-bounds.min.x * scale.x, -bounds.min.y * scale.y}, 0, scale));
    return bitmap;
}

}  // namespace roam
