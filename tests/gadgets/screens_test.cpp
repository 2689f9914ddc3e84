/*
 * Checks a projector wall that shows a camera's picture, two books that are paged through and a
 * plane display with a hologram. The book and display tests spawn a small tree of objects, call
 * the handlers directly and look at which children, images and colliders are on. The books borrow
 * the doors and both closed covers from the room that BooksTest sets up, so Lend comes before the
 * first Step or press. The display works in two moves: Update chooses the plane, then SwitchImage
 * shows it.
 */
#include "gadgets/screens/blue_book.h"
#include "gadgets/screens/plane_info.h"
#include "gadgets/screens/projector_screen.h"
#include "gadgets/screens/red_book.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/shape_renderers.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "support/engine_test.h"

namespace roam {
namespace {

class ProjectorScreenTest : public EngineTest {};

TEST_F(ProjectorScreenTest, SpreadsTheCamerasPictureEvenlyOverTheFourCorners) {
    LoadScene("empty");
    // The anchor &picture and its alias *picture name one texture, so the wall shows what the
    // camera draws into.
    const Ref<Object> room = Spawn(R"({name: room, children: [
        {name: camera, Camera: {size: 1, target: &picture {size: [32, 16]}}},
        {name: wall, MeshRenderer: {vertices: [[0, 0], [4, 1], [4, 3], [0, 4]]}, projectorscreen: {screenTexture: *picture}}]})");
    const MeshRenderer& mesh = *room->FindChild("wall")->Find<MeshRenderer>();
    EXPECT_EQ(mesh.texture, room->FindChild("camera")->Find<Camera>()->target);
    // kSteps cells along a side need kSteps + 1 vertices. Each cell is two triangles, hence six
    // indices a cell, and the vertices are stored row by row.
    constexpr int kSide = projectorscreen::kSteps + 1;
    ASSERT_EQ(mesh.vertices.size(), size_t{kSide * kSide});
    ASSERT_EQ(mesh.uvs.size(), mesh.vertices.size());
    EXPECT_EQ(mesh.triangles.size(), size_t{projectorscreen::kSteps * projectorscreen::kSteps * 6});
    const auto corner = [&](int column, int row) { return mesh.vertices[row * kSide + column]; };
    EXPECT_EQ(corner(0, 0), Vec2(0, 0));
    EXPECT_EQ(corner(kSide - 1, 0), Vec2(4, 1));
    EXPECT_EQ(corner(kSide - 1, kSide - 1), Vec2(4, 3));
    EXPECT_EQ(corner(0, kSide - 1), Vec2(0, 4));
    // Rests on kSteps being even, so that a vertex lies exactly in the middle. The mean of the
    // four corners is (8 / 4, 8 / 4) = (2, 2); two large triangles would instead put the picture's
    // middle halfway along a diagonal, at (2, 1.5) or (2, 2.5).
    const int middle = projectorscreen::kSteps / 2;
    EXPECT_EQ(corner(middle, middle), Vec2(2, 2)) << "the middle of the picture falls in the middle of the slant";
    EXPECT_EQ(mesh.uvs[middle * kSide + middle], Vec2(0.5f, 0.5f));
    // An index of kSide * kSide or more would point past the last vertex.
    for (const int index : mesh.triangles) ASSERT_LT(index, kSide * kSide);
}

class BooksTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadScene("empty");
        room = Spawn(R"({name: room, children: [{name: doors}, {name: red_cover, BoxCollider: {}},
            {name: blue_cover, BoxCollider: {}}]})");
    }

    /// Hands the book the room's doors and closed books.
    void Lend(BookCover& book) const {
        book.doors = room->FindChild("doors");
        book.redBookCollider = room->FindChild("red_cover")->Find<Collider>();
        book.blueBookCollider = room->FindChild("blue_cover")->Find<Collider>();
    }

    Ref<Object> room;
};

TEST_F(BooksTest, TheBlueBookTurnsRoundItsAircraftAndItsExitClosesTheBookAndGivesTheDoorsBack) {
    // The dot makes gameUI the book's own object, so leaving the book turns off the object that
    // carries this component.
    const Ref<Object> book = Spawn(R"({name: book, bluebook_navigation: {gameUI: ., aircraftPages: [jet, kite]},
        children: [{name: jet, blue_book_content: {bioPages: [jet_1, jet_2], aircraftPictures: [jet_a, jet_b],
                     pictureButtons: [jet_a_button, jet_b_button]},
                    children: [{name: jet_1}, {name: jet_2, active: false}, {name: jet_a, Image: {}},
                               {name: jet_b, Image: {}}, {name: jet_a_button, Image: {}}, {name: jet_b_button, Image: {}}]},
                   {name: kite, active: false, blue_book_content: {bioPages: [kite_1, kite_2]},
                    children: [{name: kite_1}, {name: kite_2, active: false}]}]})");
    bluebook_navigation& blue = *book->Find<bluebook_navigation>();
    Lend(blue);
    Step();
    EXPECT_FALSE(room->FindChild("doors")->IsActive()) << "while it is open";
    // The open blue book turns off the red one's cover too, so a touch cannot hit that cover
    // meanwhile.
    EXPECT_FALSE(room->FindChild("red_cover")->Find<Collider>()->IsEnabled());

    // Moves jet on to its second page first, so that coming back to it by way of kite can show
    // that the page starts over at jet_1.
    blue.subMenuNext();
    EXPECT_TRUE(book->FindChild("jet/jet_2")->IsActive());
    blue.prevPressed();
    EXPECT_EQ(blue.currentAircraft, 1) << "from the first back round to the last";
    EXPECT_TRUE(book->FindChild("kite")->IsActive());
    EXPECT_FALSE(book->FindChild("jet")->IsActive());
    blue.nextPressed();
    EXPECT_EQ(blue.currentAircraft, 0);
    EXPECT_TRUE(book->FindChild("jet/jet_1")->IsActive()) << "with its first page";
    EXPECT_FALSE(book->FindChild("jet/jet_2")->IsActive());

    // Pictures count from 0, so 1 is jet_b. They are switched through their Image while the
    // objects themselves are left alone.
    blue.PictureButtonPressed(1);
    EXPECT_FALSE(book->FindChild("jet/jet_a")->Find<Image>()->IsEnabled());
    EXPECT_TRUE(book->FindChild("jet/jet_b")->Find<Image>()->IsEnabled());

    blue.ExitPressed(0);
    Step();
    EXPECT_FALSE(book->IsActive()) << "closed, or it would hide the doors again";
    EXPECT_TRUE(room->FindChild("doors")->IsActive());
    EXPECT_TRUE(room->FindChild("blue_cover")->Find<Collider>()->IsEnabled());
}

TEST_F(BooksTest, TheRedBookStepsThroughAPlaneAndItsLastPageGoesBackToTheChoice) {
    std::string pages, planes;
    // The bound is inclusive, so the choice has an entry of its own at the end of the page list.
    // pages takes a comma before every name but the first, while planes may end in one because the
    // choice, back and exit objects follow it.
    for (int i = 0; i <= red_book::kSelectionPage; ++i) {
        pages += (i ? ", p" : "p") + std::to_string(i);
        planes += "{name: p" + std::to_string(i) +
                  ", active: false, red_book_instructions: {instructionPages: [step_a, step_b], instructionButtons: "
                  "[button_a, button_b]}, children: [{name: step_a, Image: {}}, {name: step_b, Image: {}}, {name: "
                  "button_a, Image: {}, Animator: {controller: {loop: pulse}}}, {name: button_b, Image: {}, Animator: "
                  "{controller: {loop: pulse}}}]},";
    }
    const Ref<Object> book = Spawn(
        "{name: book, red_book: {gameUI: ., planeSelect: choice, prevButton: "
        "back, exitButton: exit, instructionPages: [" +
        pages + "]}, children: [" + planes + "{name: choice}, {name: back, active: false}, {name: exit}]}");
    red_book& red = *book->Find<red_book>();
    Lend(red);

    // A plane's page replaces the choice and brings up the back button; pressing kSelectionPage
    // further down reverses all three.
    red.PlanePressed(3);
    EXPECT_TRUE(book->FindChild("p3")->IsActive());
    EXPECT_FALSE(book->FindChild("choice")->IsActive());
    EXPECT_TRUE(book->FindChild("back")->IsActive());
    EXPECT_TRUE(book->FindChild("p3/step_a")->Find<Image>()->IsEnabled()) << "it opens on the first step";
    // The current step shows in two places, the Image of its picture and the pulsing Animator of
    // its button, and both have to move from a to b together.
    red.StepButtonPressed(1);
    EXPECT_FALSE(book->FindChild("p3/step_a")->Find<Image>()->IsEnabled());
    EXPECT_TRUE(book->FindChild("p3/step_b")->Find<Image>()->IsEnabled());
    EXPECT_TRUE(book->FindChild("p3/button_b")->Find<Animator>()->IsEnabled());
    EXPECT_FALSE(book->FindChild("p3/button_a")->Find<Animator>()->IsEnabled());

    red.PlanePressed(red_book::kSelectionPage);
    EXPECT_TRUE(book->FindChild("choice")->IsActive());
    EXPECT_FALSE(book->FindChild("back")->IsActive());
    EXPECT_FALSE(book->FindChild("p3")->IsActive());

    red.PlanePressed(13);  // There is no such page: nothing changes.
    // An index past the list must be turned away before currentPlane is written, so it still names
    // the choice.
    EXPECT_EQ(red.currentPlane, red_book::kSelectionPage);
    red.ExitPressed(1);
    EXPECT_FALSE(book->IsActive());
}

TEST_F(BooksTest, ThePlaneDisplayGoesRoundBothWaysAndGivesTheHologramBack) {
    const Ref<Object> display = Spawn(R"({name: display, SpriteRenderer: {},
        Animator: {controller: {params: {left: false, right: false, fade: trigger}}},
        DollhousePlaneInfo: {infoScreenImages: [emoji:airplane, emoji:helicopter, emoji:rocket], planeModels: [a, b, c],
                             holoObject: holo},
        children: [{name: a}, {name: b}, {name: c}, {name: holo, Animator: {controller: {params: {click: false}}}}]})");
    DollhousePlaneInfo& info = *display->Find<DollhousePlaneInfo>();
    Animator& animator = *display->Find<Animator>();
    Animator& holo = *display->FindChild("holo")->Find<Animator>();
    Step();
    EXPECT_TRUE(display->FindChild("a")->IsActive());
    EXPECT_FALSE(display->FindChild("b")->IsActive());

    // The hologram is on before the press; had it been off, nothing could tell a value given back
    // from one that was only cleared.
    holo.SetBool("click", true);
    animator.SetBool("left", true);
    // Called directly and not through Step, so that no frame of the animator comes between raising
    // fade and reading it.
    info.Update();
    EXPECT_EQ(info.currentPlaneModel, 2) << "below the first is the last";
    EXPECT_FALSE(animator.GetBool("left"));
    EXPECT_TRUE(animator.GetBool("fade"));
    EXPECT_FALSE(holo.GetBool("click")) << "off while the screen fades";
    // The second move uses the index that Update left: 2 picks model c and the third picture
    // alike, and click gets back the true it had before the fade.
    info.SwitchImage();
    EXPECT_TRUE(holo.GetBool("click"));
    EXPECT_TRUE(display->FindChild("c")->IsActive());
    EXPECT_FALSE(display->FindChild("a")->IsActive());
    EXPECT_EQ(display->Find<SpriteRenderer>()->GetSprite().Path(), "emoji:rocket");

    animator.SetBool("right", true);
    // 2 + 1 is past the three planes, so the index wraps to 0, and it does so before SwitchImage
    // shows anything.
    info.Update();
    EXPECT_EQ(info.currentPlaneModel, 0) << "past the last is the first";
}

}  // namespace
}  // namespace roam
