/*
 * Turns the `skins` section of a file into skins. Each written skin is expanded over its `for`
 * loops, filling placeholders in its texts, and each result starts from the skins it is `like` and
 * stacks its drawings on top. Drawings are matched to slots by sprite name, so the rig must be set
 * beforehand. Finished skins are appended at once, which lets later ones build on them.
 */
#include <algorithm>

#include "platform/animation/keys.h"
#include "platform/lists.h"
#include "platform/render/art/art_library.h"
#include "platform/skeleton/rig_reader.h"
#include "platform/text.h"

namespace roam {
namespace {

/// Pairs of "{name}" and its value, in the order in which they were given.
using Variables = std::vector<std::pair<std::string, std::string>>;

// Variables are applied in order, so a value that contains the placeholder of a later variable is
// filled too.
std::string Filled(std::string text, const Variables& variables) {
    for (const auto& [name, value] : variables) {
        if (Contains(text, name)) text = Replace(text, name, value);
    }
    return text;
}

class SkinReader {
public:
    SkinReader(SkeletonData& data, std::string folder) : data(data), folder(std::move(folder)) {}

    /// Makes a skin for every combination of the variables from `next` on.
    void Expand(const std::string& name, const Node& skin, int next, const Variables& variables) {
        const Node loops = skin["for"];
        // All loops have a value now. A skin without `for` gets here on the first call and is
        // added once.
        if (next == Count(loops.Entries())) return Add(Filled(name, variables), skin, variables);
        // One key may set several variables: with the key "size hue", the row [big, red] gives
        // {size} = big and {hue} = red.
        const std::vector<std::string> names = Words(loops.Entries()[next].key);
        for (const Node& row : loops.Entries()[next].value.Items()) {
            const std::vector<Node> values = row.OneOrMany();
            if (values.size() != names.size()) row.Fail(Concat("expected ", names.size(), " values"));
            // A copy for each row, so that one row's values do not reach the next.
            Variables inner = variables;
            for (int i = 0; i < Count(names); ++i)
                inner.emplace_back("{" + names[i] + "}", Filled(values[i].AsText(), variables));
            // Two loops of 2 and 3 rows make 6 skins. The name has to tell them apart, because Add
            // refuses a name that exists.
            Expand(name, skin, next + 1, inner);
        }
    }

private:
    struct Piece {
        int slot;
        Attachment::Picture picture;
    };

    void Add(const std::string& name, const Node& node, const Variables& variables) {
        node.AllowOnly({"for", "like", "art"});
        if (data.FindSkin(name)) node.Fail("there is a skin \"" + name + "\" already");
        Skin skin(name);
        for (const Node& like : node["like"].OneOrMany()) {
            const Skin* earlier = data.FindSkin(Filled(like.AsText(), variables));
            if (!earlier) like.Fail("unknown skin \"" + like.AsText() + "\"");
            skin.Add(*earlier);
        }
        for (const Node& drawing : node["art"].OneOrMany())
            AddDrawing(skin, Filled(drawing.AsText(), variables), drawing);
        data.skins.push_back(std::move(skin));
    }

    /// `text` is "drawing" or "drawing#RRGGBB".
    void AddDrawing(Skin& skin, const std::string& text, const Node& where) {
        // "cape#FF0000" splits into the drawing "cape" and the colour "#FF0000", with its hash
        // sign. Without one, npos makes the later substr take the whole text.
        const size_t hash = text.find('#');
        const Color tint = hash == text.npos ? kWhite : where.MakeScalar(text.substr(hash)).AsColor();
        // Each piece is copied, since the list is kept for further skins and must not take on this
        // tint.
        for (Piece piece : PiecesOf(text.substr(0, hash), where)) {
            const std::string& slotName = data.rig->slots[piece.slot].name;
            const Attachment* beneath = skin.Find(piece.slot, slotName);
            // An attachment may be shared with the skin it came from through `like`, so the new
            // picture goes on top of a copy and the other skin stays as it is.
            const auto attachment = std::make_shared<Attachment>(beneath ? *beneath : Attachment{});
            piece.picture.tint = tint;
            attachment->pictures.push_back(std::move(piece.picture));
            skin.Set({piece.slot, slotName, attachment});
        }
    }

    const std::vector<Piece>& PiecesOf(const std::string& drawing, const Node& where) {
        // The reference that is returned stays valid while other drawings are added, because a
        // std::map does not move its elements.
        const auto [known, isNew] = pieces.try_emplace(drawing);
        if (!isNew) return known->second;
        // A name without a slash is looked up in the file's `art` folder: "pets/" and "cat" give
        // "pets/cat-".
        const std::string prefix = (Contains(drawing, "/") ? drawing : folder + drawing) + "-";
        const std::vector<std::string> sprites = ArtLibrary::Current().Paths(prefix);
        if (sprites.empty()) where.Fail("no sprite begins with \"" + prefix + "\"");
        for (int slot = 0; slot < Count(data.rig->slots); ++slot) {
            const auto& parts = data.rig->slots[slot].parts;
            // The first part whose sprite exists wins, so a slot takes at most one picture from a
            // drawing. Slots without a match are left out.
            const auto part =
                std::ranges::find_if(parts, [&](const auto& each) { return Includes(sprites, prefix + each.suffix); });
            if (part != parts.end()) known->second.push_back({slot, {prefix + part->suffix, part->placement}});
        }
        return known->second;
    }

    SkeletonData& data;
    std::string folder;
    std::map<std::string, std::vector<Piece>> pieces;
};

}  // namespace

// One reader serves the whole file, so its skins share the matched drawings. A skin that is not a
// map is short for its `art`.
void ReadSkins(SkeletonData& data, const Node& file) {
    SkinReader reader(data, file["art"] ? file["art"].AsText() : "");
    for (const auto& [name, node] : file["skins"].Entries())
        reader.Expand(name, node.IsMap() ? node : node.MakeMap({{"art", node}}), 0, {});
}

}  // namespace roam
