/*
 * Draws a contact sheet of sprites into one PNG. The prefixes given on the command line are
 * expanded through the art library, the paths found fix the grid and image size, and each path
 * then becomes a scaled picture with a caption. A cell is one world unit, so column and row
 * numbers serve directly as positions, with rows running downwards.
 */
#include <CLI/CLI.hpp>
#include <filesystem>

#include "platform/device/screen.h"
#include "platform/engine.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/render/art/art_library.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_renderer.h"

namespace roam {
namespace {

constexpr int kWidth = 1800;
constexpr float kPictureShare = 0.72f;  ///< Of a cell, which is one unit.

void AddCell(const std::string& path, Vec2 center) {
    const Asset<Sprite> sprite = Load<Sprite>(path);
    // A missing sprite leaves its cell empty; the sheet is still written, but the logged error
    // makes the exit code 1.
    if (!sprite) return Log::Error("There is no sprite ", path);
    const Rect& bounds = sprite->Bounds();
    // The longer side fills the share: 2 x 1 units gives 0.36, so it is drawn 0.72 x 0.36.
    const float scale = kPictureShare / std::max(bounds.Width(), bounds.Height());
    const Ref<Object> picture = Object::Create(path);
    picture->SetLocalScale(kUnitScale * scale);
    // Subtracting the scaled centre keeps sprites centred even when their bounds are not around
    // the origin.
    picture->SetPosition(center + Vec2{0, 0.1f} - bounds.Center() * scale);
    picture->Add<SpriteRenderer>()->SetSprite(sprite);

    const Ref<TextRenderer> caption = Object::Create("caption")->Add<TextRenderer>();
    caption->object->SetPosition(center - Vec2{0, 0.38f});
    caption->text = Concat(sprite.Name(), "\n", RoundToInt(bounds.Width() * 10) / 10.0f, " x ",
                           RoundToInt(bounds.Height() * 10) / 10.0f);
    caption->fontSize = 0.09f;
    caption->box = {0.98f, 0.24f};
}

bool WriteSheet(const std::string& file, const std::vector<std::string>& paths, Color background) {
    // 20 paths give ceil(sqrt(34)) = 6 columns, hence 4 rows and an image of 1800 x 1200.
    const int columns = std::max(4, CeilToInt(std::sqrt(Count(paths) * 1.7)));
    const int rows = std::max(1, (Count(paths) + columns - 1) / columns);
    Screen::Resize(kWidth, kWidth * rows / columns);
    const Ref<Camera> camera = Object::Create("camera")->Add<Camera>();
    camera->size = rows / 2.0f;
    camera->background = background;
    // Cell centres start at 0, so a 6 x 4 grid has its middle at (2.5, -1.5).
    camera->object->SetPosition({(columns - 1) / 2.0f, (1 - rows) / 2.0f, -20});
    for (int i = 0; i < Count(paths); ++i)
        AddCell(paths[i], {static_cast<float>(i % columns), static_cast<float>(-(i / columns))});
    const bool written = Graphics::StartOffscreen() && Graphics::SaveScreenshot(file);
    Graphics::Stop();
    return written;
}

}  // namespace
}  // namespace roam

int main(int argc, char** argv) {
    using namespace roam;
    CLI::App options("Draws sprites side by side, with their names and their sizes in world units.");
    std::string file;
    std::vector<std::string> prefixes;
    options.add_option("file", file, "The PNG to write")->required();
    options.add_option("sprites", prefixes, "Sprite paths, or how they begin")->required();
    uint32_t background = 0xBFE8FF;
    options.add_option("--background", background,
                       "The colour behind them, as 0xRRGGBB; 0xFFFFFF shows them as on a card");
    CLI11_PARSE(options, argc, argv);

    const Engine engine({.dataFolder = std::filesystem::temp_directory_path() / "roam-sheet"});
    std::vector<std::string> paths;
    for (const std::string& prefix : prefixes) {
        const std::vector<std::string> found = ArtLibrary::Current().Paths(prefix);
        paths.insert(paths.end(), found.begin(), found.end());
        // Kept as a literal path, so that AddCell reports it if it cannot be loaded.
        if (found.empty()) paths.push_back(prefix);
    }
    return WriteSheet(file, paths, Color::Rgb(background)) && Log::ErrorCount() == 0 ? 0 : 1;
}
