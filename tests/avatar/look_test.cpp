/*
 * Dresses dolls, the user's characters and walkers, then checks which skins they wear, in which
 * colours and from which view. The fixture spawns the player's record, the catalogue and the
 * managers, and the managers' CustomizationMatrix holds the user's own look and the colour lists
 * that the checks compare with. Parts are chosen on a character by item, skin name or number, and
 * GenerateSkin puts them on the skeletons of the front and side views. The last tests need no
 * manager: they load item pictures and measure their bounds and colours.
 */
#include "avatar/avatar_look.h"
#include "avatar/character_renderer.h"
#include "avatar/customization_matrix.h"
#include "avatar/skin_slots.h"
#include "backend/backend_hub.h"
#include "core/catalogue/catalogue.h"
#include "core/game_state.h"
#include "platform/render/art/picture.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/scene/type.h"
#include "platform/skeleton/skeleton.h"
#include "platform/text.h"
#include "support/engine_test.h"

namespace roam {
namespace {

using enum CharacterPart;
using View = CharacterLook::View;
using Matrix = CustomizationMatrix;

/// An avatar's look without the controller that usually drives it.
class BareAvatar : public AvatarLook {
public:
    static void Describe(Type<BareAvatar>& type) { type.Extends<AvatarLook>(); }
    void Start() override { FitToAge(); }
    void Update() override { UpdateLook(); }
};
ROAM_COMPONENT(BareAvatar);

/// Holds the player's record and talks to nobody; it ends with the test's scene.
class QuietHub : public BackendHub {
public:
    static void Describe(Type<QuietHub>&) {}
    // Replaces the hub's own start with just the two steps that make it the instance that others
    // find.
    void Wake() override {
        Singleton::Wake();
        BecomeCurrent(*this);
    }
};
ROAM_COMPONENT(QuietHub);

class LookTest : public EngineTest {
public:
    /// Unless `onDemand`, every sheet is loaded up front, so that a new look is worn at once.
    explicit LookTest(bool onDemand = false) {
        Spawn("{name: hub, QuietHub: {enabled: false}}");
        Spawn("{use: core/catalogue}");
        const std::string loading = onDemand ? "{AlwaysLoad: false}" : "{AlwaysLoad: true}";
        // The managers come after the record and the catalogue, and every test reaches the user's
        // look through the matrix found on them.
        user = Spawn("{use: avatar/managers, TexLoadManager: " + loading + "}")->Find<Matrix>();
        Step(2);
    }

    // Initialize is called by hand, so a test can choose parts at once without stepping the scene
    // first.
    Ref<CharacterRenderer> Character(const std::string& yaml = "{use: avatar/character}") {
        const auto character = Spawn(yaml)->Find<CharacterRenderer>();
        character->Initialize();
        return character;
    }

    // The scale follows from the age group that the id belongs to, and it is set before the doll
    // is put on.
    Ref<CharacterRenderer> Doll(const std::string& id) {
        const auto doll = Character("{use: avatar/character, CharacterRenderer: {isDoll: true}}");
        doll->SetScaling(DollScale(AgeGroupOf(id)));
        doll->SetDoll(id);
        return doll;
    }

    // Takes a finished character, switches its renderer component off and hands its views and skin
    // data to a BareAvatar on the same object, so that only the avatar drives the skeletons.
    // FillCharacterPartsList comes last, when all of that is in place. With `walker` the avatar is
    // one that the game moves, not the user's own.
    Ref<BareAvatar> Avatar(bool walker) {
        const auto model = Character();
        model->SetEnabled(false);
        const auto avatar = model->object->Add<BareAvatar>();
        avatar->frontView = model->frontView;
        avatar->sideView = model->sideView;
        avatar->additionalFrontData = model->additionalFrontData;
        avatar->additionalSideData = model->additionalSideData;
        avatar->bAI = walker;
        avatar->FillCharacterPartsList();
        return avatar;
    }

    // Looks in the skin for an entry that has the slot's index and also bears the slot's name. A
    // part that is chosen but hidden has no such entry.
    static bool Shows(const CharacterLook& look, std::string_view slot, View view = View::Front) {
        const auto skeleton = look.SkeletonOf(view);
        return skeleton->GetSkin().Find(skeleton->Data()->rig->SlotIndex(slot), slot) != nullptr;
    }
    static Color ColorOf(const CharacterLook& look, std::string_view slot) {
        return look.SkeletonOf(View::Front)->SlotColor(slot);
    }
    /// "front", "side", both or neither.
    static std::string Shown(const CharacterLook& look) {
        return Concat(look.RendererOf(View::Front)->IsEnabled() ? "front" : "",
                      look.RendererOf(View::Side)->IsEnabled() ? "side" : "");
    }
    static std::string Saved(CharacterPart part) { return gin::GetCustomization(0, PartNumber(part)); }

    Ref<Matrix> user;
};

/// Sheets are loaded as the dolls need them, and let go of when none does.
class OnDemandLookTest : public LookTest {
public:
    OnDemandLookTest() : LookTest(true) {}
};

TEST_F(OnDemandLookTest, ADollWithHatAndGlassesBlinksForAMinuteWithoutDriftOrABlankFrame) {
    const auto doll = Doll("kidsis");
    doll->SelectItem("cap");
    doll->SelectItem("round_glasses");
    doll->GenerateSkin();
    // The sheets arrive some time after they are asked for, so the pose is measured only once the
    // hat is really there.
    ASSERT_TRUE(RunUntil([&] { return Shows(*doll, "HATS"); }));
    Step(2);
    const auto skeleton = doll->SkeletonOf(View::Front);
    // The point (1, 1) lies off the bone's origin, so it moves when the bone is turned or scaled
    // and not only when it is shifted.
    const auto corner = [&](const char* bone) { return skeleton->BoneToWorld(bone)->Point({1, 1}); };
    const auto pose = [&] { return std::vector{corner("hat"), corner("glasses"), corner("hair"), corner("head")}; };
    const auto first = pose();
    const Rect outline = doll->RendererOf(View::Front)->Bounds();
    EXPECT_NEAR(skeleton->BoneToWorld("hat")->origin.y, (3.3f + 0.1725f) * 0.9775f, 1e-3f);

    int blinks = 0;
    // 3600 steps, a minute at 60 steps a second.
    for (int frame = 0; frame < 60 * 60; ++frame) {
        const bool wasClosed = doll->bBlink;
        Step();
        // Counts only the step in which the eyes close, so a blink that lasts several frames
        // counts once.
        blinks += doll->bBlink && !wasClosed;
        ASSERT_EQ(pose(), first);
        ASSERT_EQ(Shown(*doll), "front");
        ASSERT_EQ(doll->RendererOf(View::Front)->Bounds(), outline);
        for (const char* slot : {"face", "HATS", "glasses", "clothes"}) ASSERT_TRUE(Shows(*doll, slot)) << slot;
        ASSERT_EQ(doll->GetPart(FACE), doll->bBlink ? "DOLL kidsis Normal BLINK" : "DOLL kidsis Normal");
    }
    // Between 7 and 37 blinks in 60 s means one every 1.6 to 8.6 s on average, wide enough for the
    // chance in their timing.
    EXPECT_GE(blinks, 7);
    EXPECT_LE(blinks, 37);
}

TEST_F(LookTest, PuttingAnItemOnGivesBackTheOneThatWasWorn) {
    const auto doll = Doll("mom");
    // The rows build on each other and must keep their order: rain_boots gives back the dad_shoes
    // that the row before put on, and beanie gives back the cap.
    const std::pair<const char*, const char*> steps[] = {
        {"dad_shoes", "mom_shoes"}, {"rain_boots", "dad_shoes"}, {"star_tee", "mom_clothing"}, {"cap", ""},
        {"beanie", "cap"},          {"no_such_item", ""}};
    for (const auto& [item, worn] : steps) EXPECT_EQ(doll->SelectItem(item), worn) << item;
}

TEST_F(LookTest, ASecondTapTakesOffOnlyWhatCanComeOff) {
    const auto doll = Doll("mom");
    // The third argument lets a repeated tap take the part off. The plain call in between leaves
    // the worn cap on and still returns true, the call with the flag removes it and returns false,
    // and hair stays on even with the flag.
    EXPECT_TRUE(doll->SelectPart("Cap", {}, true));
    EXPECT_TRUE(doll->SelectPart("Cap"));
    EXPECT_FALSE(doll->SelectPart("Cap", {}, true));
    EXPECT_EQ(doll->GetPart(HAT), "off");
    doll->SelectPart("DOLL mom HAIR", {}, true);
    EXPECT_EQ(doll->GetPart(HAIR), "DOLL mom HAIR");
}

TEST_F(LookTest, TheWizardsRobeHidesTheShoesButKeepsThem) {
    const auto doll = Doll("dad");
    EXPECT_TRUE(Shows(*doll, "l shoe"));
    doll->SelectItem("wizard_robe");
    // The shoes are left out of both views when the skin is built, while the chosen part stays as
    // it was.
    doll->GenerateSkin();
    EXPECT_FALSE(Shows(*doll, "l shoe") || Shows(*doll, "l shoe", View::Side));
    EXPECT_EQ(doll->GetPart(SHOE), "DOLL dad SHOES");
}

TEST_F(LookTest, DyeCoversAHairItemsColourWhichCoversTheDollsOwn) {
    const auto doll = Doll("kidsis");
    const auto hair = [&] {
        doll->GenerateSkin();
        return ColorOf(*doll, kHairSlot);
    };
    EXPECT_EQ(hair(), user->refHairColors_Common[4]);
    // The item's name carries its colour: common7 takes entry 7 of the common list. The epic item
    // is tinted white, which leaves the colours of its picture as they are.
    doll->SetHair("hair_bob_epic3");
    EXPECT_EQ(hair(), kWhite);
    doll->SetHair("hair_bob_common7");
    EXPECT_EQ(hair(), user->refHairColors_Common[7]);
    // The bob with colour 7 is still worn here, so seeing colour 9 shows that the dye goes before
    // the item's colour.
    doll->overrideHairColor = 9;
    EXPECT_EQ(hair(), user->refHairColors_Common[9]);
    doll->Reset();
    EXPECT_EQ(hair(), user->refHairColors_Common[4]);
    // Dyeing and resetting a doll must not reach the user's own hair colour, which lives in the
    // shared matrix.
    EXPECT_EQ(user->hairColor, 0);
}

TEST_F(LookTest, APreviewCopiesADollAndATryOnCanBeUndone) {
    const auto doll = Doll("kidbro");
    // Kept from before the changes, to be compared with what RecallState brings back at the end.
    const std::vector<int> own = doll->GetCurrentPart();
    doll->SaveState();
    doll->SetHair("hair_afro_common6");
    doll->SelectItem("crown");
    doll->SetEmotion(5);

    const auto preview = Character("{use: avatar/preview}");
    // Another doll is copied first, so that the second copy has to replace a whole look and not
    // just fill an empty one.
    preview->CopyDoll(Doll("dad")->object, false);
    preview->CopyDoll(doll->object, false);
    Step(2);
    EXPECT_EQ(preview->GetCurrentPart(), doll->GetCurrentPart());
    EXPECT_EQ(preview->GetPart(FACE), "DOLL kidbro Laugh");
    EXPECT_EQ(ColorOf(*preview, kHairSlot), ColorOf(*doll, kHairSlot));
    EXPECT_EQ(preview->object->LocalScale(), kUnitScale);
    EXPECT_NEAR(preview->frontView->LocalPosition().y, -1.76f, 1e-4f);

    // Each preview needs a target of its own. With a shared one, two previews on the screen would
    // show the same picture.
    EXPECT_NE(preview->object->Find<Camera>()->target, Spawn("{use: avatar/preview}")->Find<Camera>()->target);

    doll->RecallState();
    EXPECT_EQ(doll->GetCurrentPart(), own);
}

TEST_F(LookTest, APeersNonsenseBecomesAPlainLook) {
    const auto doll = Doll("dad");
    // Ten numbers come in for eight parts. The numbers out of range, -5, 9999 and -1, become 0,
    // those in range stay, and the two at the end are dropped. An unknown hair item leaves none
    // set, and the impossible colour 400 becomes -1, which means no dye.
    doll->SetMultiState({1, 0, -5, 9999, 2, 9999, -1, 1, 7, 7}, "no_such_hair_common9", 400, true);
    EXPECT_THAT(doll->GetCurrentPart(), testing::ElementsAre(1, testing::_, 0, 0, 2, 0, 0, 1));
    EXPECT_EQ(doll->hairItemID, "");
    EXPECT_EQ(doll->overrideHairColor, -1);
}

TEST_F(LookTest, TheSavedLookComesBackWhateverTheHairColour) {
    const auto character = Character();
    user->currentSkinColor = Matrix::SkinColor::AFRICANB3;
    user->SwitchGender();
    user->SetFaceType(2);
    character->SelectPart("Bob Style");
    character->SelectPart("Cap");
    character->GenerateSkin();
    // The colour is saved as two digits after the hair's name: 3 becomes 03. Neither -1 nor 120
    // fits, so both are saved as 99.
    for (const auto& [color, digits] : {std::pair{3, "03"}, {-1, "99"}, {120, "99"}}) {
        user->hairColor = color;
        character->SaveCharacter();
        EXPECT_EQ(Saved(HAIR), Concat("Bob Style", digits));
    }
    EXPECT_EQ(Saved(BODY), "BODY 314");
    EXPECT_EQ(Saved(NECKLACE), "off");

    // Overwrites the user's look with a random one, so that only the saved strings can bring the
    // old one back.
    user->GenerateRandom(false);
    user->IdentifyCharacterProperties();
    const auto again = Character();
    EXPECT_EQ(again->GetCurrentPart(), character->GetCurrentPart());
    // The last round of the loop saved 99, which reads back as no colour of the list and so leaves
    // the hair white.
    EXPECT_EQ(ColorOf(*again, kHairSlot), kWhite);
}

TEST_F(LookTest, AnotherUserIsShownInTheirOwnColours) {
    const auto card = Character();
    // With this flag the colours come from the strings given here and not from the user's matrix.
    // "Afro Style06" is split into the skin "Afro Style" and the hair colour 6.
    card->isOtherCharacter = true;
    card->SetCustomization(BODY, "BODY 208");
    card->SetCustomization(FACE, "GIRL 2 Smile");
    card->SetCustomization(HAIR, "Afro Style06");
    card->GenerateSkin();
    for (const char* skin : {"BODY 2", "GIRL 2 Smile", "Afro Style"}) EXPECT_TRUE(card->IsEquipped(skin)) << skin;
    EXPECT_EQ(ColorOf(*card, kHeadSlot), user->refSkinColors[3]);
    EXPECT_EQ(ColorOf(*card, kHairSlot), user->refHairColors_Common[6]);

    // A colour of -1 falls back to the first skin colour for the body and to white for the hair.
    card->SetCustomization(BODY, "BODY 2-1");
    card->SetCustomization(HAIR, "Afro Style-1");
    card->GenerateSkin();
    EXPECT_EQ(ColorOf(*card, kHeadSlot), user->refSkinColors[0]);
    EXPECT_EQ(ColorOf(*card, kHairSlot), kWhite);
}

TEST_F(LookTest, ADollSleepsSitsAndPerformsOnTheRightView) {
    const auto doll = Doll("teenbro");
    // Puts the next blink far off, so that closed eyes can only come from falling asleep.
    doll->blinkTimer = 100;
    doll->Sleep(true, false);
    // The doll lies down at once but closes its eyes only later: they are open after 1.4 s and
    // shut after 1.6 s.
    RunFor(1.4f);
    EXPECT_EQ(Shown(*doll), "side");
    EXPECT_EQ(doll->GetPart(FACE), "DOLL teenbro Normal");
    RunFor(0.2f);
    EXPECT_EQ(doll->GetPart(FACE), "DOLL teenbro Normal BLINK");

    doll->Sit(true, false);
    Step();
    EXPECT_EQ(Shown(*doll), "front");
    EXPECT_EQ(doll->GetPart(FACE), "DOLL teenbro Normal");
    EXPECT_EQ(doll->SkeletonOf(View::Front)->Animation(), "frontal sit");

    doll->Sit(false, false);
    // The last argument is the length in seconds. Until it has passed, the call to Sit below is
    // refused and the side view stays: it is still there after 1.9 s and gone after 2.1 s.
    doll->PlaySpecialAnim("Skate Ice", false, true, 2);
    doll->Sit(true, false);
    RunFor(1.9f);
    EXPECT_FALSE(doll->bSit);
    EXPECT_EQ(Shown(*doll), "side");
    RunFor(0.2f);
    EXPECT_EQ(Shown(*doll), "front");
}

TEST_F(LookTest, SteppingThroughTheUsersLookWrapsAround) {
    user->currentSkinColor = Matrix::SkinColor::PALE;
    user->CycleBody(true);
    EXPECT_EQ(user->GetBody(), "BODY 3");
    // The head shape is kept as part of the skin colour, so with shape 1 the plain AFRICAN is
    // stored as AFRICAN2.
    user->SetHeadShape(1);
    user->SetSkinColor(Matrix::SkinColor::AFRICAN);
    EXPECT_EQ(user->currentSkinColor, Matrix::SkinColor::AFRICAN2);
    user->CycleFace(true);
    // GetFace decides by its argument whether the eyes are shut. That is why the blinking emotion
    // gives plain "Angry" for false, and the normal one gives "Normal BLINK" for true.
    user->SetEmotion(Matrix::Emotion::ANGRY_BLINK);
    EXPECT_EQ(user->GetFace(false), "BOY 4 Angry");
    user->CycleEmotion();
    EXPECT_EQ(user->GetFace(true), "BOY 4 Normal BLINK");

    const auto character = Character();
    // True steps backwards, from the first garment round to the last, and false steps forwards
    // from the last to index 0.
    character->CycleClothing(true);
    EXPECT_EQ(character->GetPart(CLOTHING), character->inventoryClothing.back()->animationSkin);
    character->CycleClothing(false);
    EXPECT_EQ(character->clothingIndex, 0);
}

TEST_F(LookTest, WalkersDrawAPlainLookKeepItAndNeverSaveIt) {
    const auto walker = Avatar(true);
    constexpr int kDraws = 400;
    int hats = 0;
    for (int i = 0; i < kDraws; ++i) {
        walker->GenerateSkin(false);
        ASSERT_THAT(walker->GetPart(FACE), testing::AnyOf(testing::EndsWith("Normal"), testing::EndsWith("Smile")));
        hats += walker->GetPart(HAT) != "off";
        for (const CharacterPart part : kPartsLastToFirst) ASSERT_FALSE(Contains(walker->GetPart(part), "DOLL"));
    }
    // One walker in five is expected to wear a hat: 80 of the 400 draws, with 40 to 120 accepted.
    EXPECT_NEAR(hats, kDraws / 5, kDraws / 10);
    const std::vector<int> look = walker->GetCurrentPart();
    ASSERT_TRUE(RunUntil([&] { return walker->bBlink; }));
    // A blink changes the face that is drawn, but not the look that GetCurrentPart reports.
    EXPECT_EQ(walker->GetCurrentPart(), look);
    EXPECT_EQ(Saved(CLOTHING), "");

    // The same call on an avatar that is no walker does save, so it is the walker's flag that
    // keeps its look out of the user's record.
    Avatar(false)->GenerateSkin(false);
    EXPECT_EQ(Saved(CLOTHING), "Star Tee");
}

TEST_F(LookTest, AnAvatarCopiesADollAndKeepsItsFacing) {
    const auto doll = Doll("dad");
    doll->SelectItem("cap");
    doll->SetHair("hair_bob_common7");
    const auto avatar = Avatar(false);
    // A negative x mirrors the avatar. The copy brings the size 1.4, but has to keep the sign, or
    // the avatar would turn round.
    avatar->object->SetLocalScale({-1, 1, 1});
    avatar->CopyDoll(doll->object);
    for (const CharacterPart part : kPartsLastToFirst) EXPECT_EQ(avatar->GetPart(part), doll->GetPart(part));
    EXPECT_EQ(avatar->object->LocalScale(), Vec3(-1.4f, 1.4f, 1.4f));
    EXPECT_EQ(ColorOf(*avatar, kHairSlot), user->refHairColors_Common[7]);

    // The cap came with the copy and is already worn. On an avatar the plain call takes such a
    // part off, unlike on the doll above, and the side view follows without a call to
    // GenerateSkin.
    EXPECT_FALSE(avatar->SelectPart("Cap"));
    EXPECT_FALSE(Shows(*avatar, kHatSlot, View::Side));
}

TEST_F(LookTest, AnAvatarDollCriesAndCheersWithItsOwnFaces) {
    const auto avatar = Avatar(false);
    avatar->CopyDoll(Doll("teensis")->object);
    ASSERT_THAT(avatar->GetPart(FACE), testing::HasSubstr("Normal"));
    // The doll's face for CRY is its "Sad" one. The name of the doll is checked too, so that an
    // emotion does not swap in the face of another character.
    for (const auto& [emotion, face] : {std::pair{Matrix::Emotion::CRY, "Sad"},
                                        {Matrix::Emotion::SMILE, "Smile"},
                                        {Matrix::Emotion::NORMAL, "Normal"}}) {
        avatar->ShowEmotion(static_cast<int>(emotion));
        Step();
        EXPECT_THAT(avatar->GetPart(FACE), testing::AllOf(testing::HasSubstr("teensis"), testing::HasSubstr(face)));
    }
}

TEST_F(LookTest, AWalkerKeepsTheLookThatItWasHanded) {
    const auto child = Avatar(true);
    child->GenerateSkin(false);
    const CharacterDescriptor handed = child->GetDescriptor();
    const auto other = Avatar(true);
    other->SetCharacterByDescriptor(handed);
    // GenerateSkin draws a new random look for a walker that has none. Twenty rebuilds in a row
    // make it very unlikely that a redrawn look would go unnoticed.
    for (int rebuild = 0; rebuild < 20; ++rebuild) {
        other->GenerateSkin(false);
        ASSERT_EQ(other->GetCurrentPart(), handed.currentParts);
    }
}

TEST_F(LookTest, AFileWithARigOfItsOwnIsWornInTheMainSkeletonsSlots) {
    AddContent("skeletons/doll/Odd_Front_Hats.yaml", R"(
bones:
  root: {}
  hat: {parent: root, at: [0, 3.3], angle: 90}
slots:
  HATS: {bone: hat, part: hat}
  feather: {bone: hat, part: hat}
art: dolls/extras/
skins:
  Odd Cap: cap
)");
    // The slot tables are shared and are marked as built by these flags. Clearing both makes the
    // next character build them again, this time with the added rig.
    gin::isCharacterFrontCreated = gin::isCharacterSideCreated = false;
    gin::frontTable.clear();
    gin::frontSlotTable.clear();
    const auto character =
        Character("{use: avatar/character, CharacterRenderer: {additionalFrontData: [doll/Odd_Front_Hats]}}");
    // The main skeleton has no such slot, and -1 marks that, so the part in it is left out of the
    // skin.
    EXPECT_EQ(gin::frontTable.at("feather"), -1);
    ASSERT_TRUE(character->SelectPart("Odd Cap"));
    character->GenerateSkin();

    const auto skeleton = character->SkeletonOf(View::Front);
    const int hats = skeleton->Data()->rig->SlotIndex(kHatSlot);
    // HATS is slot 0 in the added rig. Were it 0 in the main skeleton too, the check below could
    // not tell a translated index from one taken over as it was.
    ASSERT_NE(hats, 0);
    EXPECT_TRUE(Shows(*character, kHatSlot));
    for (const Skin::Entry& entry : skeleton->GetSkin().Entries()) {
        EXPECT_NE(entry.name, "feather");
        if (entry.name == kHatSlot) {
            EXPECT_EQ(entry.slot, hats);
        }
    }
}

TEST_F(EngineTest, PicturesAreComposedFromSkinsWithoutAnyManager) {
    for (const char* path : {"packages/folded/star_tee", "dolls/baby", "packages/images/characters/chef"}) {
        EXPECT_TRUE(Load<Sprite>(path)) << path;
    }
    // A path for which no picture can be composed gives an empty asset, even where the item itself
    // exists, as with the cap.
    for (const char* path : {"packages/folded/cap", "packages/images/cap_top", "dolls/nobody"}) {
        EXPECT_FALSE(Load<Sprite>(path)) << path;
    }
    // With equal bounds the two pictures of the hair can be laid over each other without shifting.
    EXPECT_EQ(Load<Sprite>("packages/images/hair_bob")->Bounds(),
              Load<Sprite>("packages/images/hair_bob_top")->Bounds());
    // Straight strokes must not stretch a picture down to the figure's feet.
    EXPECT_LT(Load<Sprite>("packages/images/round_glasses")->Bounds().Height(), 1);
}

/// The colour that a picture shows at a point of its own, in world units.
Color ColorOfSpriteAt(const Sprite& sprite, Vec2 point) {
    constexpr float kDensity = 200;
    const Rect box = sprite.Bounds();
    Bitmap bitmap(static_cast<int>(box.Width() * kDensity) + 1, static_cast<int>(box.Height() * kDensity) + 1);
    sprite.GetPicture()->Paint(bitmap, Affine::From(-box.min * kDensity, 0, {kDensity, kDensity}));
    const Vec2 pixel = (point - box.min) * kDensity;
    return ColorOfPixel(bitmap.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y)));
}

// The tolerance of 0.02 is about five steps of 255, enough for the rounding to whole pixel values.
// Alpha is not compared.
void ExpectColorNear(Color seen, Color expected, const std::string& what) {
    EXPECT_NEAR(seen.r, expected.r, 0.02f) << what;
    EXPECT_NEAR(seen.g, expected.g, 0.02f) << what;
    EXPECT_NEAR(seen.b, expected.b, 0.02f) << what;
}

// Beside the motif and the creases: on the pile's upper fold and on its lower one.
constexpr Vec2 kPileTop{0.44f, 0.25f};
constexpr Vec2 kPileBottom{0.45f, 0.06f};

TEST_F(EngineTest, AFoldedGarmentShowsTheColoursThatAChildKnowsItBy) {
    // A jacket or a bib over a tee is known by the jacket, not by the tee beneath it, and white shows on a white card
    // only in a tone.
    const struct {
        const char* item;
        Color top;
        Color bottom;
    } cases[] = {
        {"denim_jacket", Color::Rgb(0x5A86D8), Color::Rgb(0x433B6B)},
        {"smart_suit", Color::Rgb(0x433B6B), Color::Rgb(0x433B6B)},
        {"pink_dungarees", Color::Rgb(0xFF6DA6), Color::Rgb(0xFF6DA6)},
        {"sailor_top", Color::Rgb(0xDDE3EC), Color::Rgb(0x4460C8)},
        {"football_kit", Color::Rgb(0x5FC45F), Color::Rgb(0xDDE3EC)},
        {"star_tee", Color::Rgb(0xFFB02E), Color::Rgb(0x4460C8)},
        {"kitten_jumper", Color::Rgb(0xFFB3D3), Color::Rgb(0x8D65C5)},
    };
    for (const auto& [item, top, bottom] : cases) {
        const Asset<Sprite> pile = Load<Sprite>(std::string("packages/folded/") + item);
        ASSERT_TRUE(pile) << item;
        ExpectColorNear(ColorOfSpriteAt(*pile, kPileTop), top, Concat(item, " top"));
        ExpectColorNear(ColorOfSpriteAt(*pile, kPileBottom), bottom, Concat(item, " bottom"));
    }

    for (const ItemDescriptor& row : LocalItemData::PackagedItemRows()) {
        const Asset<Sprite> pile = Load<Sprite>("packages/folded/" + row.itemID);
        // Not every item has a folded picture, and those without one are passed over.
        if (!pile) continue;
        for (const Vec2 point : {kPileTop, kPileBottom}) {
            const Color seen = ColorOfSpriteAt(*pile, point);
            // A colour is near white only if all three channels are bright, so the darkest one
            // decides. The tone DDE3EC, used above for white cloth, has DD as its lowest: 221 of
            // 255, or 0.87, which stays under the limit.
            EXPECT_LT(std::min({seen.r, seen.g, seen.b}), 0.93f) << row.itemID << " is white on a white card";
        }
    }
}

TEST_F(EngineTest, APairOfShoesIsPicturedCloseTogether) {
    // Spread as far apart as a doll's feet, a pair is a strip that a square card shows a few pixels high.
    int shoes = 0;
    for (const ItemDescriptor& row : LocalItemData::PackagedItemRows()) {
        if (row.type != "shoe" && row.type != "doll_shoes") continue;
        ++shoes;
        const Asset<Sprite> picture = Load<Sprite>("packages/images/" + row.itemID);
        ASSERT_TRUE(picture) << row.itemID;
        const Rect box = picture->Bounds();
        EXPECT_LT(box.Width(), 2.2f * box.Height()) << row.itemID;
        // The pair is centred on x = 0 and stands on y = 0.
        EXPECT_NEAR(box.Center().x, 0, 0.01f) << row.itemID;
        EXPECT_NEAR(box.min.y, 0, 0.01f) << row.itemID;
    }
    // Guards against a loop that matches no rows, for instance after a type is renamed, and so
    // would pass without checking anything.
    EXPECT_GT(shoes, 20);
}

}  // namespace
}  // namespace roam
