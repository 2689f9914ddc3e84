#pragma once

#include <map>
#include <memory>
#include <unordered_map>

#include "platform/render/art/emoji_set.h"
#include "platform/render/art/svg_sheet.h"
#include "platform/render/sprite.h"
#include "platform/resources/node.h"

namespace roam {

/// Knows where each sprite of content/art is written. A sheet is read when one of its sprites is first asked for.
class ArtLibrary {
public:
    static ArtLibrary& Current();
    /// Forgets the files, for when the content has changed.
    static void Reset();
    /// Reads every sheet now, and measures their drawings on other threads, so that a scene that loads later finds them
    /// measured: measuring means parsing, about half a millisecond a drawing. Harmless when called again.
    static void MeasureAhead();

    /// Null when no file has it. A sprite is made once: scenes that load it again find it parsed, measured and with
    /// the places where the atlas holds its rasters, so that it is painted again only if the atlas has let them go.
    std::shared_ptr<Sprite> Make(const std::string& path);
    /// The paths of the drawn and derived sprites that begin so.
    std::vector<std::string> Paths(std::string_view prefix);

private:
    class Measurer;

    /// Either a group of a sheet or a recipe.
    struct Source {
        std::string place;
        std::shared_ptr<const SvgSheet> sheet;
        SvgSheet::Group group;
        Node recipe;
    };
    /// The files that supply one prefix.
    struct Shelf {
        std::vector<std::string> unread;
        std::map<std::string, Source> sources;
    };

    ArtLibrary();
    static Shelf& Read(Shelf& shelf);
    std::shared_ptr<Sprite> MakeNew(const std::string& path);
    std::shared_ptr<Sprite> FromGroup(const Source& source) const;

    std::map<std::string, Shelf> shelves;
    std::unordered_map<std::string, std::shared_ptr<Sprite>> made;
    std::optional<EmojiSet> emoji;
    std::unique_ptr<Measurer> measurer;  ///< Declared last: its threads stop before the rest goes.
};

}  // namespace roam
