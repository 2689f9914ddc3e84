// Pictures of wearables and dolls, composed from their skins so that they need no drawings of their own.

#include <algorithm>

#include "avatar/customization_matrix.h"
#include "avatar/skin_slots.h"
#include "core/catalogue/catalogue.h"
#include "core/character_part.h"
#include "platform/lists.h"
#include "platform/render/sprite.h"
#include "platform/resources/content_check.h"
#include "platform/scene/definition.h"
#include "platform/scene/values.h"
#include "platform/skeleton/skeleton_data.h"
#include "platform/text.h"

namespace roam {
namespace {

using Layers = std::vector<Sprite::Layer>;

constexpr std::string_view kGarmentTypes[] = {"clothing", "doll_clothing", "role_clothing"};
constexpr std::string_view kHairTypes[] = {"hair", "doll_hair"};
constexpr std::string_view kShoeTypes[] = {"shoe", "doll_shoes"};
constexpr std::string_view kTypesWithoutSkin[] = {"customization", "mission"};
constexpr std::string_view kShineSuffix = "_top";

/// Hair is shown around an empty head with this face.
constexpr std::string_view kWigHead = "BODY 1";
constexpr std::string_view kWigFace = "BOY 1 Smile";
constexpr Color kWigBackShade{0.88f, 0.88f, 0.88f, 1};
/// A pair of shoes stands as on a shelf, the second a little behind the first and in a darker tone, so that the picture
/// is not a thin strip as wide as a doll's stance.
constexpr std::string_view kLeftShoeSlot = "l shoe";
constexpr Vec2 kBackShoeOffset{0.45f, 0.4f};  ///< Of the front shoe's size.
constexpr Color kBackShoeShade{0.84f, 0.84f, 0.84f, 1};
/// Where a garment's motif goes on the folded one.
constexpr Rect kFoldedMotif{{-0.3f, 0.22f}, {0.3f, 0.55f}};
/// The lock's overlay shows a portrait at this scale, which must make it as large as the doll.
constexpr float kPortraitScale = 1.55f;
constexpr int kBabyHairWithBow = 4;

// Pictures are asked for also where no manager is awake, so the tables are read from their templates.
template <class Value>
Value TemplateField(const char* path, const char* component, const char* field) {
    return FromNode<Value>(FindTemplate(path)[component][field]);
}

Color TableColor(const char* table, int index) {
    const auto colors = TemplateField<std::vector<Color>>("avatar/managers", "CustomizationMatrix", table);
    return HasIndex(colors, index) ? colors[index] : kWhite;
}

Color SkinTint(const DollTierDescriptor& doll) {
    return TableColor("refSkinColors", doll.skin % CustomizationMatrix::kTints);
}

/// Skins put on the standing figure, as seen from the front.
class Figure {
public:
    Figure() { files.push_back(main); }

    /// False when there is no such skin.
    bool Wear(std::string_view name) {
        for (const Asset<SkeletonData>& file : files) {
            if (const Skin* skin = file->FindSkin(name)) {
                worn.Add(*skin);
                return true;
            }
        }
        return false;
    }

    const Rig& GetRig() const { return *main->rig; }

    /// Appends what a slot shows.
    void Draw(std::string_view slot, Layers& layers, Color tint = kWhite, const Affine& place = {}) const {
        const Attachment* attachment = worn.Find(GetRig().SlotIndex(slot), slot);
        if (!attachment) return;
        for (const Attachment::Picture& picture : attachment->pictures) {
            layers.push_back({Load<Sprite>(picture.sprite), place * picture.placement, picture.tint * tint});
        }
    }

private:
    using Files = std::vector<Asset<SkeletonData>>;

    Asset<SkeletonData> main =
        TemplateField<Asset<SkeletonData>>("avatar/managers", "CustomizationMatrix", "assetBody");
    Files files = TemplateField<Files>("avatar/character", "CharacterRenderer", "additionalFrontData");
    Skin worn;
};

Rect BoundsOf(const Sprite::Layer& layer) { return layer.place.Bounds(layer.sprite->Bounds()); }

std::shared_ptr<Sprite> ComposeMoved(Layers layers, const Affine& by) {
    for (Sprite::Layer& layer : layers) layer.place = by * layer.place;
    return Sprite::Compose(layers);
}

/// With the pivot at its foot, like any other item.
std::shared_ptr<Sprite> ComposeStanding(const Layers& layers) {
    if (layers.empty()) return nullptr;
    const Rect box = Sprite::Compose(layers)->Bounds();
    return ComposeMoved(layers, Affine::From({-box.Center().x, -box.min.y}));
}

const ItemDescriptor* FindWearable(std::string_view itemID) {
    for (const ItemDescriptor& row : LocalItemData::PackagedItemRows()) {
        if (row.itemID == itemID && !row.animationSkin.empty() && !Includes(kTypesWithoutSkin, row.type)) return &row;
    }
    return nullptr;
}

/// The hair in white, or only its highlights. Both have the same bounds, so that one can be laid over the other.
std::shared_ptr<Sprite> Wig(Figure& figure, bool highlights) {
    figure.Wear(kWigHead);
    figure.Wear(kWigFace);
    const Color hair = highlights ? kClear : kWhite;
    const Color shine = highlights ? kWhite : kClear;
    Layers layers;
    figure.Draw(kHeadSlot, layers, kClear);
    figure.Draw(kBackHairSlot, layers, hair * kWigBackShade);
    figure.Draw(kBackHairShineSlot, layers, shine);
    figure.Draw(kHeadSlot, layers);
    layers.back().erases = true;
    figure.Draw("face", layers, hair);
    figure.Draw(kHairSlot, layers, hair);
    figure.Draw(kHairShineSlot, layers, shine);
    return ComposeStanding(layers);
}

Rect BoundsOf(const Layers& layers) {
    Rect box = BoundsOf(layers.front());
    for (const Sprite::Layer& layer : layers) box = box.Including(BoundsOf(layer));
    return box;
}

/// Null unless the figure wears a left shoe. Both shoes of the pair face the same way, as on a shelf.
std::shared_ptr<Sprite> Pair(const Figure& figure) {
    Layers front;
    figure.Draw(kLeftShoeSlot, front);
    if (front.empty()) return nullptr;
    const Rect box = BoundsOf(front);
    const Affine behind = Affine::From({box.Width() * kBackShoeOffset.x, box.Height() * kBackShoeOffset.y});
    Layers layers;
    for (Sprite::Layer layer : front) {
        layer.place = behind * layer.place;
        layer.color = layer.color * kBackShoeShade;
        layers.push_back(layer);
    }
    layers.insert(layers.end(), front.begin(), front.end());
    return ComposeStanding(layers);
}

std::shared_ptr<Sprite> Icon(std::string_view name) {
    const ItemDescriptor* item = FindWearable(name);
    const bool highlights = !item && name.ends_with(kShineSuffix);
    if (highlights) item = FindWearable(name.substr(0, name.size() - kShineSuffix.size()));
    if (!item) return nullptr;

    Figure figure;
    if (!figure.Wear(item->animationSkin)) return nullptr;
    if (Includes(kHairTypes, item->type)) return Wig(figure, highlights);
    if (highlights) return nullptr;
    if (Includes(kShoeTypes, item->type)) {
        if (std::shared_ptr<Sprite> pair = Pair(figure)) return pair;
    }
    Layers layers;
    for (const Rig::Slot& slot : figure.GetRig().slots) figure.Draw(slot.name, layers);
    return ComposeStanding(layers);
}

/// Pieces of the top that cover the body; the rest (prints, stripes, ties, scarves) trims them.
constexpr std::string_view kCoveringPieces[] = {"tee",  "jumper", "hoodie", "dress",  "gown",
                                                "robe", "vest",   "coat",   "jacket", "bib"};
/// Pieces hung from the waist, folded with the trousers and shorts.
constexpr std::string_view kLowerPieces[] = {"skirt", "tutu"};
/// A white pile is drawn in this tone, so that it stands out on a white card.
constexpr Color kFoldedWhiteShade = Color::Rgb(0xDDE3EC);
constexpr float kNearWhite = 0.94f;

std::string PieceOf(const Sprite::Layer& layer) {
    const std::string name = layer.sprite.Name();
    return name.substr(0, name.find('-'));
}

bool IsCovering(const Sprite::Layer& layer) { return Includes(kCoveringPieces, PieceOf(layer)); }
bool IsLower(const Sprite::Layer& layer) { return Includes(kLowerPieces, PieceOf(layer)); }

Color OnCard(Color color) {
    return std::min({color.r, color.g, color.b}) > kNearWhite ? color * kFoldedWhiteShade : color;
}

/// A neat pile in the colour of the garment's outermost piece (the jacket, not the tee under it), its collar in the
/// colour of the piece beneath, and the trimmings of that outer piece on top.
std::shared_ptr<Sprite> Folded(std::string_view itemID) {
    const ItemDescriptor* item = FindWearable(itemID);
    if (!item || !Includes(kGarmentTypes, item->type)) return nullptr;
    Figure figure;
    figure.Wear(item->animationSkin);
    Layers top, bottom;
    figure.Draw("clothes", top);
    figure.Draw("hips", bottom);
    for (const Sprite::Layer& layer : top) {
        if (IsLower(layer)) bottom.push_back(layer);
    }
    std::erase_if(top, IsLower);
    if (top.empty()) return nullptr;

    const auto outer = std::find_if(top.rbegin(), top.rend(), IsCovering);
    const auto inner = std::find_if(top.begin(), top.end(), IsCovering);
    const Color color = OnCard(outer == top.rend() ? top.front().color : outer->color);
    const Color collar = inner == top.end() ? color : OnCard(inner->color);
    Layers layers{{Load<Sprite>("dolls/folded/under"), {}, bottom.empty() ? color : OnCard(bottom.back().color)},
                  {Load<Sprite>("dolls/folded/over"), {}, color},
                  {Load<Sprite>("dolls/folded/collar"), {}, collar}};

    // The trimmings of the outer piece: those after it, or, when a jacket covers them all, those before it.
    Layers trims(outer.base(), top.end());
    if (trims.empty() && outer != top.rend()) {
        for (auto it = std::next(outer); it != top.rend() && !IsCovering(*it); ++it) trims.insert(trims.begin(), *it);
    }
    std::erase_if(trims, IsCovering);
    if (outer == top.rend()) trims.assign(std::next(top.begin()), top.end());
    if (!trims.empty()) {
        const Rect motif = BoundsOf(trims);
        const float scale =
            std::min({1.0f, kFoldedMotif.Width() / motif.Width(), kFoldedMotif.Height() / motif.Height()});
        const Affine onPile = Affine::From(kFoldedMotif.Center() - motif.Center() * scale, 0, {scale, scale});
        for (Sprite::Layer trim : trims) {
            trim.place = onPile * trim.place;
            layers.push_back(trim);
        }
    }
    return Sprite::Compose(layers);
}

Color SlotTint(std::string_view slot, const DollTierDescriptor& doll) {
    if (Includes(kSkinSlots, slot)) return SkinTint(doll);
    if (slot == kHairSlot) return TableColor("refHairColors_Common", doll.hairColor);
    if (slot == kBackHairSlot) return TableColor("refHairColors_CommonBack", doll.hairColor);
    const bool shine = slot == kHairShineSlot || slot == kBackHairShineSlot;
    return shine ? TableColor("refHairColors_CommonHighlight", doll.hairColor) : kWhite;
}

Layers BabyLayers(const DollTierDescriptor& baby) {
    Layers layers;
    const auto add = [&](const std::string& path, Color tint = kWhite) {
        if (const Asset<Sprite> sprite = Load<Sprite>(path)) layers.push_back({sprite, {}, tint});
    };
    add("dolls/baby/body", SkinTint(baby));
    add("packages/images/" + baby.defaultClothing);
    add("dolls/baby/head", SkinTint(baby));
    add(Concat("dolls/baby/face_", baby.faceIndex, "_smile"));
    add(Concat("dolls/baby/hair_", baby.faceIndex), SlotTint(kHairSlot, baby));
    if (baby.faceIndex == kBabyHairWithBow) add("dolls/baby/bow");
    return layers;
}

Layers DollLayers(const DollTierDescriptor& doll) {
    Figure figure;
    for (const ItemDescriptor& row : LocalItemData::PackagedItemRows()) {
        if (row.dollID != doll.ID || !row.type.starts_with("doll_")) continue;
        if (row.type != "doll_face" || Contains(row.itemID, "Smile")) figure.Wear(row.animationSkin);
    }

    const Rig& rig = figure.GetRig();
    const int neck = rig.BoneIndex("neck");
    const Vec2 pivot = rig.bones.at(neck).standing.origin;
    const float scale = DollScale(AgeGroupOf(doll.ID));
    const float headScale = DollScale(AgeGroup::Teen) / scale;
    const Affine body = Affine::From({}, 0, {scale, scale});
    const Affine head = body * Affine::From(pivot * (1 - headScale), 0, {headScale, headScale});
    Layers layers;
    for (const Rig::Slot& slot : rig.slots) {
        const bool onHead = rig.bones[slot.bone].parent == neck;
        if (!slot.hidden) figure.Draw(slot.name, layers, SlotTint(slot.name, doll), onHead ? head : body);
    }
    return layers;
}

std::shared_ptr<Sprite> Portrait(std::string_view dollID) {
    const std::optional<DollTierDescriptor> doll = LocalItemData::FindPackagedDoll(dollID);
    if (!doll) return nullptr;
    return ComposeMoved(doll->isBaby ? BabyLayers(*doll) : DollLayers(*doll),
                        Affine::From({}, 0, Vec2{1, 1} / kPortraitScale));
}

const SpriteSource kPictures([](const std::string& path) -> std::shared_ptr<Sprite> {
    const size_t slash = path.rfind('/') + 1;
    const std::string folder = path.substr(0, slash);
    const std::string name = path.substr(slash);
    if (folder == "packages/images/") return Icon(name);
    if (folder == "packages/folded/") return Folded(name);
    if (folder == "dolls/" || folder == "packages/images/characters/") return Portrait(name);
    return nullptr;
});

/// The core check asks for the pictures of what is sold; this one covers the dolls' heads, faces and glasses too.
const ContentCheck kCheckSkins([](ContentReport& report) {
    report.place = "packages";
    Figure figure;
    for (const ItemDescriptor& row : LocalItemData::PackagedItemRows()) {
        if (!row.type.starts_with("doll_")) continue;
        const bool found =
            figure.Wear(row.animationSkin) && (row.type != "doll_face" || figure.Wear(row.animationSkin + " BLINK"));
        if (!found) report.Problem(Concat("item ", row.itemID, " lacks its skin, or that skin's blink"));
    }
});

}  // namespace
}  // namespace roam
