// The store panel's other mode: the five pages on which an avatar is made.

#include "avatar/character_renderer.h"
#include "avatar/customization_matrix.h"
#include "avatar/panels/dressing_room.h"
#include "avatar/panels/item_tile.h"
#include "avatar/panels/store_panel.h"
#include "backend/backend_hub.h"
#include "core/audio/audio_system.h"
#include "core/catalogue/catalogue.h"
#include "core/scene_loader.h"
#include "core/scene_names.h"
#include "platform/input/input.h"
#include "platform/lists.h"
#include "platform/math/random.h"
#include "platform/render/sprite.h"
#include "platform/scene/type.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace roam {

namespace {

// The order counts: ClickNext steps through it by adding one, and the values index both pages and
// kCaptions.
enum CreationPage { kBodyPage, kFacePage, kHairPage, kOutfitPage, kNamePage };
enum OutfitList { kClothingList, kShoeList };

constexpr const char* kCaptions[] = {"GU_CREATECHARACTER_TITLE", "GU_CREATECHARACTER_LOOK", "GU_CREATECHARACTER_LOOK",
                                     "GU_CREATECHARACTER_CLOTHING", "GU_CREATECHARACTER_NAME"};
constexpr int kHeadShapes = CustomizationMatrix::kSkinColors / CustomizationMatrix::kTints;
constexpr int kFirstChoices = 16;  ///< The hair and the clothes at the start are among the first so many.

CustomizationMatrix& Tables() { return *CustomizationMatrix::Instance(); }

// An index outside the list hides them all.
void ShowOnly(const std::vector<Ref<Object>>& objects, int shown) {
    for (int j = 0; j < Count(objects); ++j) objects[j]->SetActive(j == shown);
}

}  // namespace

void character_uiext::DescribeCreation(Type<character_uiext>& type) {
    type.Field("pages", &character_uiext::pages);
    type.Field("caption", &character_uiext::caption);
    type.Field("girlBoySelectFrames", &character_uiext::girlBoySelectFrames);
    type.Field("skinToneFrames", &character_uiext::skinToneFrames);
    type.Field("skinTones", &character_uiext::skinTones);
    type.Field("headTypeFrames", &character_uiext::headTypeFrames);
    type.Field("headTypes", &character_uiext::headTypes);
    type.Field("faceTypeFrames", &character_uiext::faceTypeFrames);
    type.Field("faceTypes", &character_uiext::faceTypes);
    type.Field("girlFaces", &character_uiext::girlFaces);
    type.Field("boyFaces", &character_uiext::boyFaces);
    type.Field("subCategoryButtons", &character_uiext::subCategoryButtons);
    type.Field("subCategoryButtonGlows", &character_uiext::subCategoryButtonGlows);
    type.Field("prevButton", &character_uiext::prevButton);
    type.Field("buttonArrow", &character_uiext::buttonArrow);
    type.Field("buttonCheck", &character_uiext::buttonCheck);
    type.Field("hairContent", &character_uiext::hairContent);
    type.Field("faceContent", &character_uiext::faceContent);
    type.Field("currentName", &character_uiext::currentName);
    type.Field("finished", &character_uiext::finished).InspectOnly();
    type.Method("ClickNext", &character_uiext::ClickNext);
    type.Method("ClickBack", &character_uiext::ClickBack);
    type.Method("ClickSubCategory", &character_uiext::ClickSubCategory);
    type.Method("ClickGender", &character_uiext::ClickGender);
    type.Method("ClickSkinTone", &character_uiext::ClickSkinTone);
    type.Method("ClickHead", &character_uiext::ClickHead);
    type.Method("ClickFace", &character_uiext::ClickFace);
}

// Draws a starting index for each choice and puts tint, head and face into the shared tables. The
// hair and clothing indices are drawn before their lists exist, so ListChoices draws again if one
// turns out too high.
void character_uiext::DrawRandomChoices(int shoeCount) {
    iSkinTone = Random::Int(0, CustomizationMatrix::kTints);
    iFace = Random::Int(0, CustomizationMatrix::kFaceTypes);
    iHead = Random::Int(0, kHeadShapes);
    iHair = Random::Int(0, kFirstChoices);
    iShoe = Random::Int(0, shoeCount);
    iClothing = Random::Int(0, kFirstChoices);
    for (int j = 0; j < Count(skinTones); ++j) skinTones[j]->color = Tables().GetSkinColor(j);
    // Tint and head shape are two parts of one skin colour. Each setter leaves the other part
    // alone, so both calls are needed.
    Tables().SetSkinColor(static_cast<CustomizationMatrix::SkinColor>(iSkinTone));
    Tables().SetHeadShape(iHead);
    Tables().SetFaceType(iFace);
}

// Builds the shoes and then the clothing, because each pass also puts the chosen item on the
// character. Both share clothingItems and subPage, so clothing has to come last to be the list
// left on show.
void character_uiext::RefreshLists() {
    RefreshHair();
    for (const int list : {kShoeList, kClothingList}) {
        subPage = list;
        RefreshClothing();
    }
}

void character_uiext::RefreshHair() { ListChoices(hairItems, hairContent, "hair", iHair); }

void character_uiext::RefreshClothing() {
    const bool shoes = subPage == kShoeList;
    ListChoices(clothingItems, clothingContent, shoes ? "shoe" : "clothing", shoes ? iShoe : iClothing);
}

// Replaces the tiles with the common items of one type for the current gender, then wears and
// scrolls to the chosen one. It takes the choice by reference, so an index that is drawn again
// here is kept in iHair, iShoe or iClothing.
void character_uiext::ListChoices(Tiles& tiles, Ref<Object> content, std::string_view type, int& chosen) {
    ClearTiles(tiles);
    const auto gender = bBoy ? ItemDescriptor::Gender::BOY : ItemDescriptor::Gender::GIRL;
    for (const ItemDescriptor* item : LocalItemData::Instance()->GetItems(1, kRarityCommon, gender)) {
        // Hair is listed whatever its availability; shoes and clothing must be marked
        // StoreClothing.
        if (item->type != type || (type != "hair" && item->availability != "StoreClothing")) continue;
        AddTile(tiles, content, item, nullptr);
    }
    // The list may be shorter than the one the index came from, for instance after a change of
    // gender: index 14 among 10 tiles is drawn again. With no tiles, Wear finds no such index and
    // leaves the character alone.
    if (chosen >= Count(tiles)) chosen = Random::Int(0, Count(tiles));
    Wear(tiles, chosen);
    ScrollTo(content, chosen);
}

// Marks the tile and dresses the character, with the item's own type deciding which setter is
// used. An index without a tile changes nothing.
void character_uiext::Wear(const Tiles& tiles, int chosen) {
    if (!HasIndex(tiles, chosen)) return;
    SelectOnly(tiles, chosen);
    const ItemDescriptor& item = *tiles[chosen]->itemDescriptor;
    if (item.type == "hair") {
        characterRenderer->SetHair(item.itemID);
    } else if (item.type == "shoe") {
        characterRenderer->SetShoes(item.itemID);
    } else {
        characterRenderer->SetClothing(item.itemID);
    }
    RedrawAsChosen(*characterRenderer);
}

// Stores the index before wearing the item, so that the next rebuild of the list picks the same
// one. On the other pages a tile does nothing.
void character_uiext::ChooseTile(int item) {
    if (currentPage == kHairPage) {
        iHair = item;
        Wear(hairItems, item);
    } else if (currentPage == kOutfitPage) {
        (subPage == kShoeList ? iShoe : iClothing) = item;
        Wear(clothingItems, item);
    }
}

// Moves on one page, or finishes from the name page. Once finished is set, further clicks neither
// turn the page nor save again, though the current page is still prepared.
void character_uiext::ClickNext() {
    if (currentPage == kNamePage && !finished) {
        Finish();
    } else if (!finished) {
        AudioSystem::PlaySound(SoundEffect::UI_CHARACTER_TAB);
        ++currentPage;
    }
    PreparePage();
}

// On the first page max(-1, 0) keeps the target at 0.
void character_uiext::ClickBack() { ClickTab(std::max(currentPage - 1, 0)); }

// Brings the current page in line with the choices so far. Rebuilding the hair or outfit list also
// wears its chosen item again, and the outfit page opens on whichever list subPage last named.
void character_uiext::PreparePage() {
    if (currentPage == kFacePage) ScrollTo(faceContent, iFace);
    if (currentPage == kHairPage) RefreshHair();
    if (currentPage == kOutfitPage) RefreshClothing();
}

void character_uiext::Finish() {
    AudioSystem::PlaySound(SoundEffect::UI_CHARACTER_FINISH);
    finished = true;
    // The name is put into the hub's character before AdoptCreatedCharacter asks the hub to write
    // the record.
    if (const auto hub = BackendHub::Instance()) hub->character.name = currentName->Text();
    AdoptCreatedCharacter(*characterRenderer);
}

void character_uiext::ClickSubCategory(int cat) {
    AudioSystem::PlaySound(SoundEffect::UI_PANELOPEN);
    // RefreshClothing reads subPage to choose the list, so this has to be set first.
    subPage = cat;
    RefreshClothing();
}

// Changes the gender in three places that must agree: bBoy, which filters the lists, the shared
// tables and the renderer. The lists are rebuilt last because they depend on it and dress the
// character from the new items.
void character_uiext::ClickGender(bool boy) {
    bBoy = boy;
    // IsGirl() equal to boy means that the tables hold the other gender. Without this test,
    // clicking the same gender twice would switch it back.
    if (Tables().IsGirl() == boy) Tables().SwitchGender();
    characterRenderer->hasToGenerate = false;
    characterRenderer->isGirl = !boy;
    characterRenderer->ImportInventory();
    RefreshLists();
    AudioSystem::PlaySound(SoundEffect::UI_CHOOSE_CHAR_01);
}

void character_uiext::ClickSkinTone(int tone) {
    iSkinTone = tone;
    Tables().SetSkinColor(static_cast<CustomizationMatrix::SkinColor>(tone));
    ShowChoice();
}

void character_uiext::ClickHead(int head) {
    iHead = head;
    Tables().SetHeadShape(head);
    ShowChoice();
}

void character_uiext::ClickFace(int face) {
    iFace = face;
    Tables().SetFaceType(face);
    ShowChoice();
}

// The click handlers for tint, head and face change just the shared tables, so the character has
// to be redrawn before the choice shows.
void character_uiext::ShowChoice() {
    RedrawAsChosen(*characterRenderer);
    AudioSystem::PlaySound(SoundEffect::UI_CLICK);
}

// Derives the page, buttons and selection frames from the current fields each time it runs, so the
// click handlers need not touch them.
void character_uiext::UpdateCreation() {
    if (Input::KeyPressed(Key::Escape)) {
        // Escape leaves for the title scene from the first page and goes back a page from the
        // others.
        currentPage == kBodyPage ? SceneLoader::Current()->Load(kTitleScene) : ClickBack();
    }
    ShowOnly(pages, currentPage);
    buttonCheck->SetActive(currentPage == kNamePage);
    buttonArrow->SetActive(currentPage != kNamePage);
    prevButton->SetActive(currentPage != kBodyPage);
    if (HasIndex(kCaptions, currentPage)) caption->SetTerm(kCaptions[currentPage]);

    ShowOnly(girlBoySelectFrames, bBoy ? 1 : 0);
    ShowOnly(skinToneFrames, iSkinTone);
    if (currentPage == kFacePage) UpdateLookPage();
    for (int j = 0; j < Count(subCategoryButtons); ++j) {
        subCategoryButtons[j]->SetLocalScale(kUnitScale * (j == subPage ? 1 : 0.8f));
        // Each button needs a glow at the same index, as at() throws when the list is shorter.
        subCategoryButtonGlows.at(j)->SetAlpha(j == subPage ? 0.3f : 0);
    }
}

// Repaints the heads in the chosen tint and swaps the face pictures for the current gender. Both
// face lists must be at least as long as faceTypes.
void character_uiext::UpdateLookPage() {
    for (const auto& head : headTypes) head->color = Tables().GetSkinColor(iSkinTone);
    ShowOnly(headTypeFrames, iHead);
    for (int j = 0; j < Count(faceTypes); ++j) {
        faceTypes[j]->sprite = (bBoy ? boyFaces : girlFaces).at(j);
        // The size is taken from the sprite, so it is set again after each swap.
        faceTypes[j]->SetNativeSize();
    }
    ShowOnly(faceTypeFrames, iFace);
}

}  // namespace roam
