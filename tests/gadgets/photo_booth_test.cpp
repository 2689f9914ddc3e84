/*
 * Tests one component, DollhouseCamera, set up as a photo booth, an instant camera and a copier. A
 * booth photo takes three calls in order, CreateNewPhoto, StopRecording and DropPhoto, with a
 * frame between the first two for the camera to draw in; the copier does its work in CopyItem. The
 * tests follow the picture from the camera's texture to the photo, the posters and the saved file,
 * and check that new items get names of their own. The last fixture hosts a shared room with a
 * guest, to show whose calls may place a photo or copy.
 */
#include "gadgets/machines/photo_booth.h"

#include "items/item_files.h"
#include "platform/animation/animator.h"
#include "platform/render/art/painter.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/sprite_renderer.h"
#include "platform/rooms/network_view.h"
#include "platform/rooms/rooms.h"
#include "platform/storage/files.h"
#include "platform/text.h"
#include "player/hotspot.h"
#include "support/call_rules.h"
#include "support/item_scenes_test.h"
#include "support/peer_room.h"

namespace roam {
namespace {

/// A booth with a seat and three posters, an instant booth beside it, and a copier with a cake on its glass.
constexpr const char* kStudio = R"(
- {use: kit/stage}
- {use: kit/doll, at: [3, -7]}
- {name: room}
- name: booth
  NetworkView: {}
  Animator: {controller: {params: {take: trigger, noTake: trigger}}}
  DollhouseCamera:
    cameraReference: camera
    pictureReference: display
    photoPrefab: album/photo
    spawnPosition: slot
    targetParent: room
    blank_photo: "emoji:framed-picture"
    wanted: [poster_0, poster_1, poster_2]
    wanted_picture: [poster_0/picture, poster_1/picture, poster_2/picture]
    isPhotobooth: true
    surfaces: [seat]
    linkedActionIcon: lens
  children:
    - {name: camera, active: false, at: [0, -4, -20], Camera: {target: {size: [32, 32]}}}
    - {name: display, SpriteRenderer: {}, CustomTextureSprite: {}}
    - {name: slot, at: [2, -5]}
    - {name: lens, ActionIcon: {}}
    - {use: kit/surface, name: seat, at: [0, -4], DollhouseSurface: {surfaceType: sitting}}
- {name: poster_0, SpriteRenderer: {}, children: [{name: picture, SpriteRenderer: {}, CustomTextureSprite: {}}]}
- {name: poster_1, SpriteRenderer: {}, children: [{name: picture, SpriteRenderer: {}, CustomTextureSprite: {}}]}
- {name: poster_2, SpriteRenderer: {}, children: [{name: picture, SpriteRenderer: {}, CustomTextureSprite: {}}]}
- name: instant
  DollhouseCamera: {cameraReference: instant_camera, pictureReference: instant_display, photoPrefab: album/photo,
                    spawnPosition: instant_camera, isPolaroid: true, wanted: [poster_0], wanted_picture: [poster_0/picture]}
  children:
    - {name: instant_camera, active: false, Camera: {target: {size: [32, 32]}}}
    - {name: instant_display, SpriteRenderer: {}, CustomTextureSprite: {}}
- name: copier
  NetworkView: {}
  DollhouseCamera: {copySurface: glass, spawnPosition: tray, targetParent: room, originalPosition: tray}
  children:
    - {use: kit/surface, name: glass, at: [8, -4], DollhouseSurface: {surfaceType: table}}
    - {name: tray, at: [11, -6]}
- {use: kit/cake, name: cake, at: [8, -4], DollhouseItem: {placedOnSurface: copier/glass}}
)";

constexpr const char* kAlbum = R"(
templates:
  photo:
    use: kit/thing
    children: [{name: picture, SpriteRenderer: {}, CustomTextureSprite: {}}]
)";

// Inactive objects are included because the booth's camera starts switched off, as do the poster
// pictures once the booth has started.
Ref<Object> Named(const std::string& name) { return Scenes::FindByName(name, Inactive::Include); }
DollhouseCamera& Machine(const std::string& name) { return *Named(name)->Find<DollhouseCamera>(); }
// Matches the full name of a first-generation photo. The tests pair these with their pictures by
// index and so rely on getting them in the order they were made.
std::vector<Ref<DollhouseItem>> Photos() {
    std::vector<Ref<DollhouseItem>> photos;
    for (const Ref<DollhouseItem>& item : Scenes::FindAll<DollhouseItem>()) {
        if (item->object->name == "photo(Clone)") photos.push_back(item);
    }
    return photos;
}
// Looks at inactive children too, so a picture can be read whether or not it is being shown.
Asset<Texture> PictureOf(Object& object) {
    return object.FindInChildren<CustomTextureSprite>(Inactive::Include)->texture;
}

class PhotoBoothTest : public ItemScenesTest {
protected:
    // The photo template and the scene have to be registered before the studio is entered, as the
    // scene's machines name album/photo as their prefab.
    PhotoBoothTest() {
        AddContent("templates/album.yaml", kAlbum);
        AddContent("scenes/studio.yaml", kStudio);
        Enter("studio");
    }

    /// As the booth's clip does it.
    void TakePicture(const std::string& booth = "booth") {
        // CreateNewPhoto starts a new picture, the step gives the camera its frame, and
        // StopRecording has to come before DropPhoto, which makes the item that carries the
        // picture. The last step lets the new item start.
        Machine(booth).CreateNewPhoto();
        Step();
        Machine(booth).StopRecording();
        Machine(booth).DropPhoto();
        Step();
    }
};

TEST_F(PhotoBoothTest, ATapTakesAPictureOnlyOfSomeoneSeated) {
    const Ref<Animator> animator = Named("booth")->Find<Animator>();
    for (const bool seated : {false, true}) {
        Named("seat")->Find<DollhouseSurface>()->isOccupiedSitting = seated;
        // As the touch routing sets it, for the frame of the tap.
        Named("lens")->Find<ActionIcon>()->bTap = true;
        // Update is called by hand so that nothing else runs between the tap and the reading of
        // the triggers. A full frame could use up the tap or the triggers first.
        Machine("booth").Update();
        EXPECT_EQ(animator->GetBool("take"), seated) << seated;
        EXPECT_EQ(animator->GetBool("noTake"), !seated) << seated;
        // ResetTrigger has to clear both triggers; otherwise the one from the empty seat would
        // still be set when the loop comes to the occupied one.
        Machine("booth").ResetTrigger();
        EXPECT_FALSE(animator->GetBool("take") || animator->GetBool("noTake"));
    }
}

TEST_F(PhotoBoothTest, EachPhotoKeepsItsOwnPictureAndThePostersFillInARing) {
    EXPECT_FALSE(Named("poster_0/picture")->IsActive()) << "the posters show no picture at first";
    std::vector<Asset<Texture>> pictures;
    // Four photos go onto three posters, so the fourth wraps round: the posters used are 0, 1, 2
    // and 0 again, and wantedCount ends at 1, the next to be filled.
    for (int photo = 0; photo < 4; ++photo) {
        TakePicture();
        // The display's texture is noted after each photo. Were it drawn over for the next one,
        // the earlier photos would change with it, which the comparisons below rule out.
        pictures.push_back(Named("display")->Find<CustomTextureSprite>()->texture);
    }
    ASSERT_EQ(Photos().size(), 4u);
    for (size_t photo = 0; photo < 4; ++photo) {
        EXPECT_EQ(PictureOf(*Photos()[photo]->object).Get(), pictures[photo].Get()) << photo;
        if (photo > 0) {
            EXPECT_NE(pictures[photo].Get(), pictures[photo - 1].Get()) << "a fresh picture each time";
        }
    }
    EXPECT_EQ(PictureOf(*Named("poster_0")).Get(), pictures[3].Get()) << "the fourth is on the first poster again";
    EXPECT_EQ(PictureOf(*Named("poster_1")).Get(), pictures[1].Get());
    EXPECT_EQ(Machine("booth").wantedCount, 1);
    EXPECT_EQ(Named("poster_2")->Find<SpriteRenderer>()->GetSprite().Path(), "emoji:framed-picture");
    // The camera keeps the last texture as its target, but it is switched off, so later frames do
    // not draw over that photo.
    EXPECT_EQ(Named("camera")->Find<Camera>()->target.Get(), pictures[3].Get());
    EXPECT_FALSE(Named("camera")->IsActive());
    for (const Ref<DollhouseItem>& photo : Photos()) {
        EXPECT_EQ(photo->object->Parent(), Named("room"));
        // The names are compared with that of the first photo, and the first with the second, so
        // that no photo is compared with itself.
        EXPECT_NE(UniqueID::NameOf(photo->object),
                  UniqueID::NameOf(Photos()[0]->object == photo->object ? Photos()[1]->object : Photos()[0]->object));
    }
}

TEST_F(PhotoBoothTest, APhotoAndItsCopyKeepThePictureThatTheCameraDrewInFilesOfTheirOwn) {
    // This test needs real pixels, so it starts offscreen drawing and runs the frames itself;
    // TakePicture steps the scene without that.
    ASSERT_TRUE(Graphics::StartOffscreen());
    Machine("booth").CreateNewPhoto();
    Graphics::DrawFrame();
    Machine("booth").StopRecording();
    // The first frame left out what it had never shown before; the next draws it whole, and that is kept.
    Graphics::DrawFrame();
    Machine("booth").DropPhoto();
    Step();
    ASSERT_EQ(Photos().size(), 1u);
    DollhouseItem& photo = *Photos()[0];
    // The cake lies on the glass in the scene and has to go before the photo is laid there, so
    // that the copier takes the photo.
    Named("cake")->Find<DollhouseItem>()->placedOnSurface = nullptr;
    photo.placedOnSurface = Surface(UniqueID::NameOf(Named("glass")));
    Machine("copier").CopyItem();
    Step();
    Graphics::Stop();
    Ref<Object> copy;
    for (const Ref<DollhouseItem>& item : Scenes::FindAll<DollhouseItem>()) {
        // A copy of a copy may carry a longer name than photo(Clone), so the prefix is matched and
        // the original is left out by comparing the items.
        if (item->object->name.starts_with("photo") && item != &photo) copy = item->object;
    }
    ASSERT_TRUE(copy);
    EXPECT_EQ(PictureOf(*copy).Get(), PictureOf(*photo.object).Get());

    std::string kept, copied;
    // The two photos share one texture in memory, but each has a file named after its own unique
    // name. The bytes are the same, so neither photo needs the other's file.
    ASSERT_EQ(Files::Read(item_files::NameFor(UniqueID::NameOf(photo.object), "png"), kept), ReadStatus::Ok);
    ASSERT_EQ(Files::Read(item_files::NameFor(UniqueID::NameOf(copy), "png"), copied), ReadStatus::Ok);
    EXPECT_EQ(copied, kept);
    const std::optional<Bitmap> picture = DecodePng(kept);
    ASSERT_TRUE(picture);
    // The size is that of the camera's target, 32 by 32, and the corner shows the camera's
    // background, so the file holds a drawn picture and not an empty texture.
    EXPECT_EQ(picture->width, 32);
    EXPECT_EQ(picture->At(0, 0), PixelOfColor(Named("camera")->Find<Camera>()->background)) << "what the camera saw";
}

TEST_F(PhotoBoothTest, AnInstantCameraLeavesThePostersAlone) {
    // The instant camera has a poster set up just like the booth, so it is its isPolaroid flag
    // that keeps the poster and wantedCount untouched.
    TakePicture("instant");
    EXPECT_EQ(Machine("instant").wantedCount, 0);
    EXPECT_FALSE(Named("poster_0/picture")->IsActive());
    ASSERT_EQ(Photos().size(), 1u);
    EXPECT_TRUE(PictureOf(*Photos()[0]->object));
}

TEST_F(PhotoBoothTest, ACopyKeepsTheStateButNotTheIdentityOfTheOriginal) {
    DollhouseItem& cake = *Named("cake")->Find<DollhouseItem>();
    const std::string name = UniqueID::NameOf(cake.object);
    // The colour is changed after the scene has loaded, so a copy made afresh from the template
    // would not have it.
    Named("cake")->Find<SpriteRenderer>()->color = Color::Rgb(0xFF8080);
    Machine("copier").CopyItem();
    Step();
    const Ref<Object> copy = Named("cake(Clone)");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Find<SpriteRenderer>()->color, Color::Rgb(0xFF8080)) << "as the original is now";
    EXPECT_NE(UniqueID::NameOf(copy), name);
    EXPECT_EQ(UniqueID::Get(name), cake.object) << "its name still leads to the original";
    // The copy carries over the colour but not the place: the original stays on the glass, and the
    // copy lies on no surface.
    EXPECT_FALSE(copy->Find<DollhouseItem>()->placedOnSurface);
    EXPECT_EQ(cake.placedOnSurface, Surface(UniqueID::NameOf(Named("glass"))));

    // Saved and entered again, the original is where it was, and the copy, saved under its own name, where it was left.
    Move(*copy->Find<DollhouseItem>(), {-6, -7, 0});
    // Both items get time to come to rest before the place is noted. The place and the copy's name
    // are kept as values, since the objects are looked up afresh once the scene has been entered
    // again.
    RunFor(1);
    const Vec3 place = cake.object->Position();
    const std::string copyName = UniqueID::NameOf(copy);
    SaveAndEnter("studio");
    ASSERT_TRUE(Named("cake"));
    EXPECT_EQ(Named("cake")->Position(), place);
    // Exactly one object under this name means that the copy was neither lost nor made twice on
    // the way through the save.
    ASSERT_EQ(UniqueID::GetCount(copyName), 1);
    EXPECT_EQ(UniqueID::Get(copyName)->Position(), Vec3(-6, -7, 0));
}

TEST_F(PhotoBoothTest, NothingOnTheGlassOrADollIsNeverCopied) {
    Named("cake")->Find<DollhouseItem>()->placedOnSurface = nullptr;
    Machine("copier").CopyItem();
    Doll().placedOnSurface = Surface(UniqueID::NameOf(Named("glass")));
    Machine("copier").CopyItem();
    Step();
    // The cake and the doll are the two items of the scene, so a count of 2 means that neither
    // call made anything. The empty error log shows that the refusal is quiet.
    EXPECT_EQ(Scenes::FindAll<DollhouseItem>().size(), 2u);
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(PhotoBoothTest, APlacingCallForADollOrForNothingLeavesAllAsItWas) {
    const Vec3 doll = Doll().object->Position();
    const int dollView = Doll().object->Find<NetworkView>()->Id();
    // The first view belongs to a real object that may not be placed, and the second to none at
    // all. Both handlers are called directly, so they have to refuse by themselves, without the
    // checks made on calls from the network.
    for (const int view : {dollView, 987654}) {
        Machine("booth").DropPhotoRPC(view);
        Machine("copier").CopyItemRPC(view);
    }
    Step();
    EXPECT_EQ(Doll().object->Position(), doll);
    // A placed item is put under the machine's targetParent, so a doll that still has no parent
    // was not touched.
    EXPECT_EQ(Doll().object->Parent(), nullptr);
    EXPECT_EQ(TakeErrors(), "");
}

TEST(PhotoBoothCallsTest, OnlyTheMasterNamesTheNewPhotoOrCopyByOneView) {
    ExpectCallSenders("DollhouseCamera", Senders::Master, {"DropPhotoRPC", "CopyItemRPC"});
    // A sound call has exactly one argument, a whole number, and the sign is left open, as -42
    // passes. An empty list, two numbers, a text and a nested list are turned away.
    ExpectCallRules("DollhouseCamera", {{"DropPhotoRPC", "[100001]", true},
                                        {"CopyItemRPC", "[-42]", true},
                                        {"DropPhotoRPC", "[]", false},
                                        {"CopyItemRPC", "[1, 2]", false},
                                        {"DropPhotoRPC", "[\"photo\"]", false},
                                        {"CopyItemRPC", "[[1]]", false}});
}

/// This device hosts the studio, and a guest that may say anything has joined it.
class SharedPhotoBoothTest : public PhotoBoothTest {
protected:
    SharedPhotoBoothTest() {
        // The base constructor has already entered the studio, so after the restart the content is
        // added and the scene entered a second time. Single-player mode is switched off before the
        // room is hosted.
        Restart();
        AddContent("templates/album.yaml", kAlbum);
        AddContent("scenes/studio.yaml", kStudio);
        Enter("studio");
        Room().bSinglePlayer = false;
        EXPECT_TRUE(room.HostWithPeer("ABCDE"));
    }

    // Sends a call as the guest would, packed for the wire and addressed to the machine's view.
    // The assertion covers the delivery alone; whether the call is obeyed is left to the test.
    void Call(const std::string& machine, const std::string& name, const std::vector<Json>& arguments) {
        const int view = Named(machine)->Find<NetworkView>()->Id();
        ASSERT_TRUE(room.Deliver(wire::RemoteCall{.view = view, .name = name, .arguments = wire::Pack(arguments)}));
    }

    // As a member with an initialiser, the room is built after the base class but before the
    // constructor's body, so it already exists when the restart happens.
    PeerRoom room{*this};
};

TEST_F(SharedPhotoBoothTest, OnlyTheMastersCallsPlaceAnything) {
    const Ref<Object> cake = Named("cake");
    const Vec3 place = cake->Position();
    // The cake's real view makes the first two calls well formed, which leaves the sender as the
    // reason to refuse them. The other three are malformed as well.
    const int view = cake->Find<NetworkView>()->Id();
    const std::pair<std::string, std::vector<Json>> calls[] = {{"DropPhotoRPC", {view}},  // the guest is not the master
                                                               {"CopyItemRPC", {view}},
                                                               {"CopyItemRPC", {"cake"}},
                                                               {"DropPhotoRPC", {}},
                                                               {"DropPhotoRPC", {view, view}}};
    for (const auto& [name, arguments] : calls) {
        SCOPED_TRACE(name + Json::Array(arguments).Dump());
        Call(name == "DropPhotoRPC" ? "booth" : "copier", name, arguments);
        EXPECT_EQ(TakeErrors(), "");
        // An accepted call would move the cake to the machine's spawn position and put it under
        // the room object, so both its place and its parent are checked after each call.
        EXPECT_EQ(cake->Position(), place);
        EXPECT_EQ(cake->Parent(), nullptr);
    }
}

TEST_F(SharedPhotoBoothTest, TheMasterMakesAFreshCopyForBothAndTellsTheGuest) {
    Machine("copier").CopyItem();
    Step();
    const Ref<Object> copy = Named("cake(Clone)");
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->Find<NetworkView>()->Id() > 0) << "made for the room";
    EXPECT_EQ(copy->Parent(), Named("room"));
    // The guest hears of the copy over the connection and not within the frame, so the test waits
    // for the call's name to turn up among the messages it received.
    EXPECT_TRUE(room.Await([&] { return Contains(Join(room.peer->Heard(), "\n"), "CopyItemRPC"); }));
}

}  // namespace
}  // namespace roam
