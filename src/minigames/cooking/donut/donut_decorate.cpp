/*
 * Runs the decorating and eating stage of the donut game, with its menu buttons and paged menu
 * strip. ToggleMainPopup opens a category; ClickItem closes it again and adds the chosen icing
 * layer, topping, sprinkle pattern or fun sprite, noting the step for Undo. Until Eat is called,
 * Update brushes alpha into the icing layer held in mesh, while toppings move themselves and share
 * currentDragObject with the stage, so that one touch does one job. Eat switches Update to biting
 * through cooking::EatFrame, and the results open when that reports the end. DonutMenuScroll keeps
 * its page state apart from the stage's.
 */
#include "minigames/cooking/donut/donut_decorate.h"

#include <algorithm>

#include "core/audio/audio_system.h"
#include "core/game_state.h"
#include "minigames/cooking/cooking_hand.h"
#include "minigames/framework/minigame_finish.h"
#include "platform/animation/animator.h"
#include "platform/device/screen.h"
#include "platform/input/input.h"
#include "platform/lists.h"
#include "platform/physics/collider.h"
#include "platform/render/shape_renderers.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/template.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/widget.h"
#include "player/touch_data.h"

namespace roam {
namespace {

constexpr float kGridStep = 0.3f;    ///< Between vertices of a layer, before the layer's own scale.
constexpr float kBrushStep = 0.35f;  ///< Between vertices in the world, as the brush takes them.
// World height of the grid's middle as the brush assumes it, with x taken as 0. Paint never reads
// the layer's transform, so a change to the place or scale of icingCenter needs matching changes
// here and in kBrushStep.
constexpr float kBrushCentreY = -1.7f;
// The brush's strength at a vertex is 1 - 0.6 x squared distance: 1 at the finger, 0.4 one unit
// away, and nothing beyond about 1.29 units.
constexpr float kBrushFalloff = 0.6f;
constexpr float kBrushRate = 15;
constexpr float kSolid = 0.8f;  ///< Paint thicker than this is opaque.
/// The grid's middle lies between its two middle vertices, so that the layer is centred on the donut.
constexpr float kGridMiddle = (DonutGame4UI::kGridSide - 1) / 2.0f;
// Added to the number of icing layers: with two layers the upper icing draws at 12, new sprinkles
// at 14 and a new fun sprite at 15.
constexpr int kIcingOrder = 10, kSprinkleOrder = 12, kFunOrder = 13;
constexpr float kLayerDepth = 0.1f;
constexpr float kToppingLift = 0.5f;
constexpr float kEase = 6;
constexpr int kPageSize = 10;
constexpr char kTapToEat[] = "Tap to eat!";

constexpr int kToppingPickSound = 21, kToppingDropSound = 22;
constexpr int kFirstBiteSound = 23, kLastBiteSound = 25;

// Tells whether a pattern is laid on, since Undo and Trash empty the sprite and keep the object.
bool HasSprite(const Ref<Object>& object) {
    const Ref<SpriteRenderer> renderer = object ? object->Find<SpriteRenderer>() : nullptr;
    return renderer && renderer->GetSprite();
}

void SetOrder(const Ref<Object>& object, int order) {
    if (const Ref<SpriteRenderer> renderer = object ? object->Find<SpriteRenderer>() : nullptr) renderer->order = order;
}

void AddOrder(const Ref<Object>& object, int step) {
    if (const Ref<SpriteRenderer> renderer = object ? object->Find<SpriteRenderer>() : nullptr) renderer->order += step;
}

/// The topping whose child collider is one of the hits, if any.
Ref<Object> ToppingHit(const std::vector<Ref<Collider>>& hits) {
    for (const Ref<Collider>& hit : hits) {
        // The collider sits on a child and DonutTopping on its parent, so the search goes one
        // level up and returns the object that can be moved.
        const Ref<Object> parent = hit->object->Parent();
        if (parent && parent->Find<DonutTopping>()) return parent;
    }
    return nullptr;
}

template <class List>
void DestroyNewestFirst(List& list) {
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (*it) (*it)->Destroy();
    }
    list.clear();
}

}  // namespace

ROAM_COMPONENT(DonutGame4UI);
ROAM_COMPONENT(DonutButtons);
ROAM_COMPONENT(DonutTopping);
ROAM_COMPONENT(DonutMenuScroll);

void DonutGame4UI::Describe(Type<DonutGame4UI>& type) {
    type.Field("mainPopups", &DonutGame4UI::mainPopups).Required();
    type.Field("icingButtons", &DonutGame4UI::icingButtons);
    type.Field("toppingButtons", &DonutGame4UI::toppingButtons);
    type.Field("sprinkleButtons", &DonutGame4UI::sprinkleButtons);
    type.Field("funButtons", &DonutGame4UI::funButtons);
    type.Field("icingSprites", &DonutGame4UI::icingSprites).Required();
    type.Field("toppingSprites", &DonutGame4UI::toppingSprites).Required();
    type.Field("sprinkleSprites", &DonutGame4UI::sprinkleSprites).Required();
    type.Field("funSprites", &DonutGame4UI::funSprites).Required();
    type.Field("icingPrefab", &DonutGame4UI::icingPrefab).Required();
    type.Field("icingCenter", &DonutGame4UI::icingCenter).Required();
    type.Field("refToppings", &DonutGame4UI::refToppings).Required();
    type.Field("sprinkle", &DonutGame4UI::sprinkle).Required();
    type.Field("fun", &DonutGame4UI::fun).Required();
    type.Field("itemHolder", &DonutGame4UI::itemHolder).Required();
    type.Field("donut", &DonutGame4UI::donut).Required();
    type.Field("donutFlavors", &DonutGame4UI::donutFlavors).Required();
    type.Field("unlockedToppings", &DonutGame4UI::unlockedToppings);
    type.Field("bitePositions", &DonutGame4UI::bitePositions).Required();
    type.Field("bitePref", &DonutGame4UI::bitePref).Required();
    type.Field("bitesHolder", &DonutGame4UI::bitesHolder).Required();
    type.Field("biteParticles", &DonutGame4UI::biteParticles);
    type.Field("biteTimer", &DonutGame4UI::biteTimer);
    type.Field("eatText", &DonutGame4UI::eatText).Required();
    type.Field("type", &DonutGame4UI::type).InspectOnly();
    type.Field("page", &DonutGame4UI::page).InspectOnly();
    type.Field("eat", &DonutGame4UI::eat).InspectOnly();
    type.Field("biteCount", &DonutGame4UI::biteCount).InspectOnly();
    type.Field("icingObjects", &DonutGame4UI::icingObjects).InspectOnly();
    type.Field("addedItems", &DonutGame4UI::addedItems).InspectOnly();
    type.Field("undoLastActionList", &DonutGame4UI::undoLastActionList).InspectOnly();
    type.Field("flavor", &DonutGame4UI::flavor).InspectOnly();
    type.Method("ToggleMainPopup", &DonutGame4UI::ToggleMainPopup);
    type.Method("ClickItem", &DonutGame4UI::ClickItem);
    type.Method("Undo", &DonutGame4UI::Undo);
    type.Method("Trash", &DonutGame4UI::Trash);
    type.Method("Eat", &DonutGame4UI::Eat);
    type.Method("Gift", &DonutGame4UI::Gift);
    type.Method("Scroll", &DonutGame4UI::Scroll);
    type.Method("RefreshPage", &DonutGame4UI::RefreshPage);
}

void DonutGame4UI::Wake() {
    Singleton::Wake();
    if (IsDuplicate()) return;
    undoToppingList.clear();
    undoIcingList.clear();
    undoLastActionList.clear();
    icingObjects.clear();
    if (const Ref<Animator> stage = object->Find<Animator>()) stage->SetBool("active", true);
}

const std::vector<Ref<Object>>& DonutGame4UI::ButtonsOf(int category) const {
    switch (category) {
        case 0: return icingButtons;
        case 1: return toppingButtons;
        case 2: return sprinkleButtons;
        default: return funButtons;
    }
}

// Choosing the open menu closes it; choosing another opens that one and closes the rest. Only
// opening changes type and page, so after a close type still names the category, which ClickItem
// relies on.
void DonutGame4UI::ToggleMainPopup(int index) {
    if (!HasIndex(mainPopups, index)) return;
    mesh = nullptr;  // The layer painted so far keeps its paint, and takes no more.
    const Ref<Animator> stage = object->Find<Animator>();
    // The animator's selection is one more than the index, because 0 stands for no open menu:
    // opening category 2 sends 3, and closing ends with 0 below.
    if (stage) stage->SetInt("selection", index + 1);
    AudioSystem::PlaySound(SoundEffect::UI_PANELOPEN);
    const bool open = !mainPopups[index]->IsActive();
    if (open) {
        type = index;
        page = 0;
    } else if (stage) {
        stage->SetInt("selection", 0);
    }
    for (int m = 0; m < Count(mainPopups); ++m) {
        if (mainPopups[m]) mainPopups[m]->SetActive(open && m == index);
    }
    for (const Ref<Object>& button : ButtonsOf(index)) {
        const Ref<DonutButtons> item = button ? button->Find<DonutButtons>() : nullptr;
        if (!item) continue;
        item->SetChoosable(!item->comingSoon);
        item->ShowBadge(item->comingSoon);
    }
}

void DonutGame4UI::ClickItem(int itemIndex) {
    if (eat) return;
    // Has to run before the icing case: it clears mesh, which that case then points at the new
    // layer.
    ToggleMainPopup(type);
    AudioSystem::PlaySound(SoundEffect::UI_CLICK);
    switch (type) {
        case 0: {
            if (!HasIndex(icingSprites, itemIndex) || !icingCenter) return;
            const Ref<Object> layer = Instantiate(icingPrefab, {.parent = icingCenter->Parent()});
            icingObjects.push_back(layer);
            const int n = Count(icingObjects);
            const Vec3 centre = icingCenter->Position();
            layer->SetPosition({centre.x, centre.y, -kLayerDepth * n});
            layer->SetLocalScale(icingCenter->LocalScale());
            const Ref<MeshRenderer> paint = layer->Find<MeshRenderer>();
            if (!paint) return;
            paint->sprite = icingSprites[itemIndex];
            paint->order = n + kIcingOrder;
            undoIcingList.push_back(layer);
            undoLastActionList.push_back(undoStep::ICING);
            // The new layer raises the highest icing order by one, so patterns already on the
            // donut go up with it. Left alone, sprinkles at 13 over one layer would be level with
            // the icing once a third layer came.
            if (HasSprite(sprinkle)) AddOrder(sprinkle, 1);
            if (HasSprite(fun)) AddOrder(fun, 1);
            // The grid is built first because BuildGrid sets the colours copied below. cols is the
            // working copy that Paint changes and PaintUnderFinger writes back, so mesh and cols
            // are always replaced together.
            BuildGrid(*paint);
            mesh = paint;
            cols = paint->colors;
            break;
        }
        case kToppings: {
            if (!HasIndex(refToppings, itemIndex) || !itemHolder) return;
            const Ref<Object> topping = Instantiate(refToppings[itemIndex], {.parent = itemHolder});
            topping->SetLocalPosition({});
            topping->SetLocalScale(kUnitScale);
            addedItems.push_back(topping);
            undoToppingList.push_back(topping);
            undoLastActionList.push_back(undoStep::TOPPING);
            break;
        }
        case 2:
            if (!HasIndex(sprinkleSprites, itemIndex)) return;
            cooking::Show(sprinkle, sprinkleSprites[itemIndex]);
            SetOrder(sprinkle, LayerOrderBase() + kSprinkleOrder);
            undoLastActionList.push_back(undoStep::SPRINKLES);
            break;
        default:
            if (!HasIndex(funSprites, itemIndex)) return;
            cooking::Show(fun, funSprites[itemIndex]);
            SetOrder(fun, LayerOrderBase() + kFunOrder);
            undoLastActionList.push_back(undoStep::FUN);
            break;
    }
}

// Lays 20 x 20 vertices row by row, so the vertex at row r and column c has index r x 20 + c;
// Paint counts in the same order. With the middle at 9.5, coordinates run from -2.85 to 2.85, and
// the uvs from 0 to 1 across the layer.
void DonutGame4UI::BuildGrid(MeshRenderer& paint) {
    paint.vertices.clear();
    paint.uvs.clear();
    paint.triangles.clear();
    for (int r = 0; r < kGridSide; ++r) {
        for (int c = 0; c < kGridSide; ++c) {
            paint.vertices.push_back({(c - kGridMiddle) * kGridStep, (r - kGridMiddle) * kGridStep});
            paint.uvs.push_back({c / float(kGridSide - 1), r / float(kGridSide - 1)});
        }
    }
    for (int r = 0; r < kGridSide - 1; ++r) {
        for (int c = 0; c < kGridSide - 1; ++c) {
            const int d = r * kGridSide + c;
            // Two triangles fill the cell that starts at vertex d: the first cell gives 0, 1, 20
            // and 21, 1, 20.
            paint.triangles.insert(paint.triangles.end(),
                                   {d, d + 1, d + kGridSide, d + kGridSide + 1, d + 1, d + kGridSide});
        }
    }
    paint.colors.assign(kGridSide * kGridSide, Color{1, 1, 1, 0});
}

// The strength c is both speed and limit: a vertex gains alpha only while its alpha is below c, so
// the rim of a stroke stays thin however long the finger rests. At 60 frames a second a vertex
// right under the finger goes 0, 0.25, 0.5, 0.75 and then 1, while one with c = 0.5 stops at about
// 0.5.
void DonutGame4UI::Paint(std::vector<Color>& colors, Vec2 point, float seconds) {
    for (int i = 0; i < kGridSide; ++i) {
        for (int j = 0; j < kGridSide; ++j) {
            const int index = i * kGridSide + j;
            // A colour list shorter than the grid ends the stroke here, before anything is written
            // past its end.
            if (!HasIndex(colors, index)) return;
            const Vec2 d{point.x - (j - kGridMiddle) * kBrushStep,
                         point.y - kBrushCentreY - (i - kGridMiddle) * kBrushStep};
            const float c = 1 - kBrushFalloff * d.SquaredLength();
            if (c <= 0) continue;
            float& alpha = colors[index].a;
            if (c > alpha) alpha += c * seconds * kBrushRate;
            if (alpha > kSolid) alpha = 1;
        }
    }
}

void DonutGame4UI::Update() {
    // Checked ahead of both modes, so the pause popup stops the paint, the bites and the countdown
    // after the last bite.
    if (IsDuplicate() || cooking::Paused()) return;
    if (eat) return EatUnderFinger();
    PaintUnderFinger();
}

void DonutGame4UI::PaintUnderFinger() {
    if (!Input::PointerHeld() || currentDragObject || !mesh || gin::IsPointerStayOverUI()) return;
    // A finger over a topping belongs to that topping. currentDragObject alone would not be
    // enough, since the topping may not have set it yet in the frame of the press.
    if (ToppingHit(cooking::UnderPointer())) return;
    Paint(cols, PointerWorldPoint(), Time::Delta());
    mesh->colors = cols;
}

void DonutGame4UI::EatUnderFinger() {
    // Meal keeps a reference to biteList, so the list has to outlive the call, as a member does. A
    // flavor with no entry in biteParticles gives a default Color.
    const cooking::Meal meal{.spots = biteList,
                             .eaten = donut,
                             .prompt = eatText,
                             .bite = bitePref,
                             .bites = bitesHolder,
                             .crumbs = cooking::At(biteParticles, flavor),
                             .firstSound = kFirstBiteSound,
                             .lastSound = kLastBiteSound};
    if (!cooking::EatFrame(meal, biteCount, biteTimer)) return;
    eat = false;
    ShowMinigameResults();
}

// The action list holds the order of the steps, and the two object lists hold what the topping and
// icing steps added, so their newest entries belong together. The step is popped at the end in
// every case, even when its object list is empty.
void DonutGame4UI::Undo() {
    if (undoLastActionList.empty()) return;
    switch (undoLastActionList.back()) {
        case undoStep::SPRINKLES: cooking::Show(sprinkle, {}); break;
        case undoStep::FUN: cooking::Show(fun, {}); break;
        case undoStep::TOPPING:
            if (!undoToppingList.empty()) {
                const Ref<Object> newest = undoToppingList.back();
                undoToppingList.pop_back();
                std::erase(addedItems, newest);
                if (newest) newest->Destroy();
            }
            break;
        case undoStep::ICING:
            if (!undoIcingList.empty()) {
                const Ref<Object> newest = undoIcingList.back();
                undoIcingList.pop_back();
                std::erase(icingObjects, newest);
                // Undoing the layer being painted ends the painting; an older layer does not start
                // to take paint again.
                if (newest && mesh && mesh->object == newest) mesh = nullptr;
                if (newest) newest->Destroy();
            }
            break;
    }
    undoLastActionList.pop_back();
}

// The undo lists refer to the same objects as addedItems and icingObjects, so all of them are
// emptied together; a step left behind would let Undo reach for a destroyed object. Without a
// mesh, painting waits until a new icing is chosen.
void DonutGame4UI::Trash() {
    DestroyNewestFirst(addedItems);
    cooking::Show(sprinkle, {});
    cooking::Show(fun, {});
    DestroyNewestFirst(icingObjects);
    mesh = nullptr;
    undoLastActionList.clear();
    undoIcingList.clear();
    undoToppingList.clear();
}

// A second call while eating does nothing. From here on Update takes bites, and ClickItem and the
// toppings, which both look at eat, stop responding.
void DonutGame4UI::Eat() {
    if (eat) return;
    eat = true;
    biteList = bitePositions;
    if (eatText) eatText->SetText(kTapToEat);
    for (const Ref<Object>& menu : mainPopups) {
        if (menu) menu->SetActive(false);
    }
    if (const Ref<Animator> stage = object->Find<Animator>()) stage->SetBool("active", false);
}

// The page moves only between 0 and 1: right counts from page 0 alone, and left stops at 0.
void DonutGame4UI::Scroll(bool right) {
    if (right && page == 0) ++page;
    if (!right && page > 0) --page;
    RefreshPage();
}

// Button s stands for item s + 10 x page, so on page 1 the fourth button (s = 3) shows item 13.
// Slots past the last sprite hide their picture.
void DonutGame4UI::RefreshPage() {
    if (type != kToppings) return;
    for (int s = 0; s < Count(toppingButtons); ++s) {
        const Ref<DonutButtons> item = toppingButtons[s] ? toppingButtons[s]->Find<DonutButtons>() : nullptr;
        if (!item) continue;
        const int k = s + kPageSize * page;
        if (item->picture) {
            item->picture->SetActive(HasIndex(toppingSprites, k));
            if (const Ref<Image> image = item->picture->Find<Image>(); image && HasIndex(toppingSprites, k)) {
                image->sprite = toppingSprites[k];
            }
        }
        // unlockedToppings is the highest open index, not a count: with 9, items 0 to 9 can be
        // chosen and item 10 carries the badge.
        item->SetChoosable(k <= unlockedToppings);
        item->ShowBadge(k > unlockedToppings);
    }
}

void DonutButtons::Describe(Type<DonutButtons>& type) {
    type.Field("type", &DonutButtons::type);
    type.Field("comingSoon", &DonutButtons::comingSoon);
    type.Field("picture", &DonutButtons::picture);
    type.Field("badge", &DonutButtons::badge);
}

void DonutButtons::SetChoosable(bool choosable) const {
    if (const Ref<Button> button = object->Find<Button>()) button->interactable = choosable;
}

void DonutButtons::ShowBadge(bool shown) const {
    if (badge) badge->SetActive(shown);
}

void DonutTopping::Describe(Type<DonutTopping>& type) {
    type.Field("targetPosition", &DonutTopping::targetPosition).InspectOnly();
    type.Field("bDragged", &DonutTopping::bDragged).InspectOnly();
}

// The target begins at the topping's own place, so the easing in Update has nothing to cover until
// a drag moves the target.
void DonutTopping::Start() { targetPosition = object->Position(); }

// The finger moves only targetPosition; the object eases after it, also once let go, so it settles
// at the last target. At 60 frames a second a tenth of the gap closes each frame: 1 unit becomes
// 0.9, then 0.81.
void DonutTopping::Update() {
    const Ref<DonutGame4UI> stage = DonutGame4UI::Instance();
    if (!stage || stage->eat || cooking::Paused()) return;
    // Where toppings overlap, ToppingHit gives them all the same first one, so only that one picks
    // itself up; currentDragObject keeps the others out until release.
    if (Input::PointerPressed() && !stage->currentDragObject && ToppingHit(cooking::UnderPointer()) == object) {
        bDragged = true;
        stage->currentDragObject = object;
        AudioSystem::PlayMinigameSound(kToppingPickSound);
    }
    if (bDragged && Input::PointerHeld() && cooking::Hits(cooking::UnderPointer(), stage->itemHolder)) {
        // Off the donut it waits at the last point over it.
        const Vec2 finger = PointerWorldPoint();
        targetPosition = {finger.x, finger.y + kToppingLift, 0};
    }
    if (bDragged && Input::PointerReleased()) {
        bDragged = false;
        stage->currentDragObject = nullptr;
        AudioSystem::PlayMinigameSound(kToppingDropSound);
    }
    object->SetPosition(object->Position() + (targetPosition - object->Position()) * (Time::Delta() * kEase));
}

void DonutMenuScroll::Describe(Type<DonutMenuScroll>& type) {
    type.Field("nodeContent", &DonutMenuScroll::nodeContent).Required();
    type.Field("prevButton", &DonutMenuScroll::prevButton);
    type.Field("nextButton", &DonutMenuScroll::nextButton);
    type.Field("buttons", &DonutMenuScroll::buttons);
    type.Field("itemCount", &DonutMenuScroll::itemCount);
    type.Field("itemSize", &DonutMenuScroll::itemSize);
    type.Field("bPosChanged", &DonutMenuScroll::bPosChanged);
    type.Field("iCurrentItem", &DonutMenuScroll::iCurrentItem).InspectOnly();
    type.Field("fDestPos", &DonutMenuScroll::fDestPos).InspectOnly();
    type.Field("bInDrag", &DonutMenuScroll::bInDrag).InspectOnly();
    type.Method("OnDrag", &DonutMenuScroll::OnDrag);
    type.Method("OnDrop", &DonutMenuScroll::OnDrop);
    type.Method("PrevPage", &DonutMenuScroll::PrevPage);
    type.Method("NextPage", &DonutMenuScroll::NextPage);
    type.Method("Reset", &DonutMenuScroll::Reset);
}

void DonutMenuScroll::SetButtonsChoosable(bool choosable) const {
    for (const Ref<Object>& button : buttons) {
        const Ref<DonutButtons> item = button ? button->Find<DonutButtons>() : nullptr;
        if (item && !item->comingSoon) item->SetChoosable(choosable);
    }
}

// While the strip is dragged its buttons cannot be chosen, and bInDrag keeps Update from gliding
// it against the finger.
void DonutMenuScroll::OnDrag() {
    SetButtonsChoosable(false);
    bInDrag = true;
}

void DonutMenuScroll::OnDrop() {
    bInDrag = false;
    bPlayClickSound = false;  // The page turns below make no click.
    AudioSystem::PlaySound(SoundEffect::UI_GAMES_SWIPE);
    // How far the strip lies from its page's rest position. With pages of 1625 units, page 1 rests
    // at -1625; let go at -1500 the strip is pulled by 125, more than 96, and PrevPage turns to
    // page 0.
    const float pulled = (nodeContent ? nodeContent->LocalPosition().x : 0) + iCurrentItem * itemSize;
    if (pulled > kTurnAfter) PrevPage();
    if (pulled < -kTurnAfter) NextPage();
    // A drag too short to turn the page still needs the glide, which brings the strip back.
    bGoToNearestElement = true;
    fDestPos = static_cast<float>(-iCurrentItem * itemSize);
    SetButtonsChoosable(true);
}

void DonutMenuScroll::PrevPage() {
    if (bPlayClickSound) AudioSystem::PlaySound(SoundEffect::UI_ARROWCLICK);
    bGoToNearestElement = true;
    // At the first page this changes nothing, and the strip only glides to where that page rests.
    iCurrentItem = std::max(iCurrentItem - 1, 0);
    fDestPos = static_cast<float>(-iCurrentItem * itemSize);
}

void DonutMenuScroll::NextPage() {
    if (bPlayClickSound) AudioSystem::PlaySound(SoundEffect::UI_ARROWCLICK);
    bGoToNearestElement = true;
    iCurrentItem = std::min(iCurrentItem + 1, itemCount - 1);
    fDestPos = static_cast<float>(-iCurrentItem * itemSize);
}

// Jumps without a glide: place and target become 0 together, so a glide still under way ends at
// its next step.
void DonutMenuScroll::Reset() {
    iCurrentItem = 0;
    fDestPos = 0;
    if (nodeContent) nodeContent->SetLocalPosition({});
}

void DonutMenuScroll::Update() {
    // Undoes the silence set by OnDrop, so arrow presses click again from the next frame on.
    bPlayClickSound = true;
    if (prevButton) prevButton->SetActive(iCurrentItem != 0);
    if (nextButton) nextButton->SetActive(iCurrentItem + 1 != itemCount);
    if (bInDrag) return;
    Glide();
}

// Moves at most 6000 units a second and never past the target. At 60 frames a second that is 100
// units a frame, so a page of 1625 takes 16 full steps and one of 25; a further step of 0 then
// ends the glide.
void DonutMenuScroll::Glide() {
    if (!bGoToNearestElement || bPosChanged || !nodeContent) return;
    const float most = Time::Delta() * kGlideSpeed;
    const float step = std::clamp(fDestPos - nodeContent->LocalPosition().x, -most, most);
    nodeContent->SetLocalPosition(nodeContent->LocalPosition().WithX(nodeContent->LocalPosition().x + step));
    if (step == 0) bGoToNearestElement = false;
}

// A drag that goes as far up or down as across is not taken.
bool DonutMenuScroll::TakesDrag(Vec2 moved) const { return std::abs(moved.x) > std::abs(moved.y); }

void DonutMenuScroll::OnDragMove(const PointerEvent& event) {
    if (!nodeContent) return;
    // The strip follows the finger across, in canvas units.
    const float unitsPerPixel = Canvas::ScreenSize().y / std::max(1, Screen::Height());
    // Measured from the press and added to the page's rest position, so no error builds up over
    // the frames. With a canvas 1080 units high on a screen of 2160 pixels, a move of 200 pixels
    // shifts the strip by 100 units.
    const float x = (event.position.x - event.pressPosition.x) * unitsPerPixel;
    nodeContent->SetLocalPosition(nodeContent->LocalPosition().WithX(-iCurrentItem * itemSize + x));
}

}  // namespace roam
