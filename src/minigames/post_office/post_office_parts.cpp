/*
 * Runs the palette, card, tag and boxes with which a parcel is decorated, sent and opened. While
 * the game's draw flag is set, a press on the chosen card either colours a part with the palette's
 * selected shade, recording its colour code in the game's package, or focuses the message field
 * and begins a line. The tag panel hands its design and name to the game. On the receiving side,
 * SetBox turns parcel text back into sprites, a card and painted parts, looking the same colour
 * codes up in the palette. After that the box must be told through SetCardState to let the card
 * rise, and the scratch card is spawned last.
 */
#include "minigames/post_office/post_office_parts.h"

#include <algorithm>
#include <cmath>

#include "core/audio/audio_system.h"
#include "core/game_state.h"
#include "minigames/post_office/package.h"
#include "minigames/post_office/post_office_game.h"
#include "platform/animation/animator.h"
#include "platform/input/input.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/shape_renderers.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_renderer.h"
#include "platform/scene/template.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "player/touch_data.h"

namespace roam {

ROAM_COMPONENT(PostOfficeCard);
ROAM_COMPONENT(PostOfficeColor);
ROAM_COMPONENT(PostOfficeColorPalette);
ROAM_COMPONENT(PostOfficeBox);
ROAM_COMPONENT(PostOfficeMessage);
ROAM_COMPONENT(PostOfficeTagPanel);
ROAM_COMPONENT(PostOfficeDraw);
ROAM_COMPONENT(PostOfficeReceiveBox);

namespace {

constexpr float kChosenScale = 1.2f;
// Shades count from 0, so with seven to a row this is the last one, and half of it, 3, is the
// middle one that tints the colour buttons.
constexpr int kStartShade = 6;

// An index outside the list, or a place that is not set, leaves the present sprite as it is, so
// callers need not check either.
void SetSprite(const Ref<Object>& place, const std::vector<Asset<Sprite>>& sprites, int index) {
    if (!place || !HasIndex(sprites, index)) return;
    if (const auto renderer = place->Find<SpriteRenderer>()) renderer->SetSprite(sprites[index]);
}

}  // namespace

// Moves by at most the given distance and returns true once the thing stands exactly on the
// target. With 10 units left and a distance of 2 it covers a fifth of the way; with 2 or less left
// it lands on the target, so it cannot overshoot, and a thing already there never reaches the
// division by zero.
bool post_office::MoveToward(Object& thing, Vec3 target, float distance) {
    const Vec3 at = thing.Position();
    const Vec3 step = target - at;
    const float left = std::sqrt(step.x * step.x + step.y * step.y + step.z * step.z);
    thing.SetPosition(left <= distance ? target : at + step * (distance / left));
    return left <= distance;
}

// Gives the first match, or -1 when the item is not in the list.
int post_office::IndexOf(const std::vector<Ref<Object>>& list, const Ref<Object>& item) {
    const auto found = std::ranges::find(list, item);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

// The palette

void PostOfficeColorPalette::Describe(Type<PostOfficeColorPalette>& type) {
    type.Field("colorButtons", &PostOfficeColorPalette::colorButtons).Required();
    type.Field("shadeButtons", &PostOfficeColorPalette::shadeButtons).Required();
    type.Field("shades", &PostOfficeColorPalette::shades).Required();
    type.Field("sfx", &PostOfficeColorPalette::sfx);
    type.Field("currentColorCode", &PostOfficeColorPalette::currentColorCode).InspectOnly();
    type.Method("SelectColor", &PostOfficeColorPalette::SelectColor);
    type.Method("SelectShade", &PostOfficeColorPalette::SelectShade);
}

void PostOfficeColorPalette::Start() {
    // A wrong count is only logged. The palette still starts, and ColorOf gives white for codes
    // past the end of the list.
    if (static_cast<int>(shades.size()) != post_office::kColourCodes) {
        Log::Error("PostOfficeColorPalette: the palette needs 13 rows of 7 shades");
    }
    // Each colour button shows the middle shade of its row: button 2 takes code 2 * 7 + 3 = 17.
    for (int row = 0; row < static_cast<int>(colorButtons.size()); ++row) {
        if (colorButtons[row]) colorButtons[row]->color = ColorOf(row * post_office::kShades + kStartShade / 2);
    }
    playSfx = false;
    SelectColor(0);
    playSfx = false;
    SelectShade(kStartShade);
}

void PostOfficeColorPalette::PlaySound(int index) const {
    if (HasIndex(sfx, index)) AudioSystem::PlayExternalSound(sfx[index]);
}

// Buttons that are not chosen go back to normal size, so the earlier choice needs no remembering.
// An index outside the row leaves none enlarged.
void PostOfficeColorPalette::Scale(const std::vector<Ref<Image>>& buttons, int chosen) const {
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        if (!buttons[i]) continue;
        const float scale = i == chosen ? kChosenScale : 1;
        buttons[i]->object->SetLocalScale({scale, scale, 1});
    }
}

// Looks a code up without touching the selection, so a received card can be painted while the
// palette keeps its own choice. A code outside the list gives white.
Color PostOfficeColorPalette::ColorOf(int colorCode) const {
    return HasIndex(shades, colorCode) ? shades[colorCode] : kWhite;
}

// Keeps the shade index while changing the row. With shade 6 current, choosing colour 2 gives code
// 6 + 7 * 2 = 20. The shade buttons must be tinted before SelectShade runs, because it reads the
// resulting colour from the button itself.
void PostOfficeColorPalette::SelectColor(int color) {
    PlaySound(0);
    Scale(colorButtons, color);
    currentColor = color;
    currentColorCode = currentShade + post_office::kShades * color;
    if (color >= 0 && color < post_office::kColourRows) {
        for (int i = 0; i < static_cast<int>(shadeButtons.size()); ++i) {
            if (shadeButtons[i]) shadeButtons[i]->color = ColorOf(color * post_office::kShades + i);
        }
    }
    // This press has already made its sound, so the nested call is muted. It is still needed, as
    // selectedShade would otherwise keep the colour of the former row.
    playSfx = false;
    SelectShade(currentShade);
}

void PostOfficeColorPalette::SelectShade(int shade) {
    if (playSfx) PlaySound(0);
    // The mute lasts for one call: whoever wants silence clears the flag just before calling.
    playSfx = true;
    currentColorCode = shade + post_office::kShades * currentColor;
    Scale(shadeButtons, shade);
    currentShade = shade;
    // The colour comes from the button's tint, not from the shades list, so it is right only if
    // the buttons were tinted for the current row. Without such a button the former colour stays.
    if (HasIndex(shadeButtons, shade) && shadeButtons[shade]) selectedShade = shadeButtons[shade]->color;
}

// Splits a code back into row and shade, 20 into 20 / 7 = 2 and 20 % 7 = 6, and really selects
// them: the buttons and the current code change too. Use ColorOf for a plain lookup.
Color PostOfficeColorPalette::ReturnColor(int colorCode) {
    SelectColor(colorCode / post_office::kShades);
    SelectShade(colorCode % post_office::kShades);
    return selectedShade;
}

// The box

void PostOfficeBox::Describe(Type<PostOfficeBox>& type) {
    type.Field("front", &PostOfficeBox::front);
    type.Field("top", &PostOfficeBox::top);
    type.Field("topper", &PostOfficeBox::topper);
    type.Field("tag", &PostOfficeBox::tag);
    type.Field("stamp", &PostOfficeBox::stamp);
    type.Field("stampFront", &PostOfficeBox::stampFront);
    type.Field("tagName", &PostOfficeBox::tagName);
    type.Field("bottomWraps", &PostOfficeBox::bottomWraps);
    type.Field("topWraps", &PostOfficeBox::topWraps);
    type.Field("frontWraps", &PostOfficeBox::frontWraps);
    type.Field("card", &PostOfficeBox::card);
    type.Field("gift", &PostOfficeBox::gift);
    type.Method("DisableAnimator", &PostOfficeBox::DisableAnimator);
    type.Method("Kill", &PostOfficeBox::Kill);
}

// Moves the box's own renderer and those of its front and top. The topper, tag and stamp keep
// their layers, and a part that is unset or has no sprite renderer is passed over.
void PostOfficeBox::SetDefaultLayer() {
    for (const Ref<Object>& part : {object, front, top}) {
        if (const auto renderer = part ? part->Find<SpriteRenderer>() : Ref<SpriteRenderer>{}) {
            renderer->sortingLayer = SortingLayer::Default;
        }
    }
}

void PostOfficeBox::DisableAnimator() {
    if (const auto animator = object->Find<Animator>()) animator->SetEnabled(false);
}

void PostOfficeBox::Kill() { object->Destroy(); }

// One index serves all three lists, so they must hold the wraps in the same order, or the bottom,
// top and front would show different papers.
void PostOfficeBox::SetWrap(int wrap) {
    SetSprite(object, bottomWraps, wrap);
    SetSprite(top, topWraps, wrap);
    SetSprite(front, frontWraps, wrap);
}

// The card's message and colours

void PostOfficeMessage::Describe(Type<PostOfficeMessage>& type) {
    type.Field("messageObject", &PostOfficeMessage::messageObject);
    type.Field("parts", &PostOfficeMessage::parts);
    type.Method("ActivateChatInput", &PostOfficeMessage::ActivateChatInput);
}

void PostOfficeMessage::ActivateChatInput() {
    const auto game = PostOfficeGame::Instance();
    // The input fields run parallel to the cards: selectedCard picks the field here and in Update.
    if (!game || !HasIndex(game->messageInputObjects, game->selectedCard)) return;
    if (const Ref<InputField>& field = game->messageInputObjects[game->selectedCard]) field->object->SetActive(true);
}

// Ignores an index without a part, which lets SetBox go through all the colours of a parcel even
// when a card has fewer parts.
void PostOfficeMessage::Paint(int index, Color color) {
    if (!HasIndex(parts, index) || !parts[index]) return;
    if (const auto renderer = parts[index]->Find<SpriteRenderer>()) renderer->color = color;
}

// Acts only on the frame of the press and only for the selected card. A press over the interface
// is left alone, so picking a shade does not also colour a part lying behind the button.
void PostOfficeMessage::Update() {
    const auto game = PostOfficeGame::Instance();
    const auto palette = PostOfficeColorPalette::Instance();
    if (!game || !game->draw || game->cardSelected != object || !Input::PointerPressed() || gin::IsPointerOverUI()) {
        return;
    }
    const Ref<InputField> field = HasIndex(game->messageInputObjects, game->selectedCard)
                                      ? game->messageInputObjects[game->selectedCard]
                                      : Ref<InputField>{};
    // The first hit that is a colourable part or the card itself settles the press, and later hits
    // are not looked at. A press that meets neither takes the focus from the message.
    for (const Ref<Collider>& hit : Physics::AtPoint(PointerWorldPoint())) {
        if (hit->object->Find<PostOfficeColor>() && palette) {
            if (const auto renderer = hit->object->Find<SpriteRenderer>()) renderer->color = palette->selectedShade;
            const auto part = std::ranges::find(parts, hit->object);
            if (part != parts.end()) {
                palette->PlaySound(1);
                const auto index = part - parts.begin();
                // The package keeps the code rather than the colour, at the part's place in the
                // list. SetBox paints by that same place, so reordering a card's parts would put
                // the colours of parcels on the wrong ones. A part beyond kParts is tinted on
                // screen but not recorded.
                if (index < post_office::kParts) game->package.colors[index] = palette->currentColorCode;
            }
            if (field) field->Blur();
            return;
        }
        if (hit->object == object) {
            if (field) field->Focus();
            return;
        }
    }
    if (field) field->Blur();
}

// Drawing on the card

void PostOfficeDraw::Describe(Type<PostOfficeDraw>& type) {
    type.Field("drawRenderer", &PostOfficeDraw::drawRenderer).Required();
    type.Field("drawColor", &PostOfficeDraw::drawColor);
    type.Field("index", &PostOfficeDraw::index).InspectOnly();
    type.Field("drawing", &PostOfficeDraw::drawing).InspectOnly();
}

bool PostOfficeDraw::Touched(Vec2 point) const {
    return std::ranges::any_of(Physics::AtPoint(point),
                               [this](const Ref<Collider>& hit) { return hit->object == object; });
}

// Any part under the point counts, whatever else lies there and in whatever order the hits come.
bool PostOfficeDraw::OnAPart(Vec2 point) {
    // A touch on a part colours it, and leaves no dot.
    return std::ranges::any_of(Physics::AtPoint(point), [](const Ref<Collider>& hit) {
        return static_cast<bool>(hit->object->Find<PostOfficeColor>());
    });
}

// A press on the card begins a new line, holding adds points to it, and letting go ends it. The
// line is made as a child of the card, and index counts its points.
void PostOfficeDraw::Update() {
    const Ref<PostOfficeGame> game = PostOfficeGame::Instance();
    if (!game || !game->draw) return;
    const Vec3 finger{PointerWorldPoint(), 0};
    if (Input::PointerPressed() && !gin::IsPointerOverUI() && Touched(finger.XY()) && !OnAPart(finger.XY())) {
        // The template must carry a LineRenderer, since the renderer found on the copy is used at
        // once.
        const Ref<Object> line = Instantiate(drawRenderer, {.parent = object, .position = object->Position()});
        currentDrawRenderer = line->Find<LineRenderer>();
        currentDrawRenderer->sortingLayer = SortingLayer::Kid;
        currentDrawRenderer->order = 1;
        currentDrawRenderer->color = drawColor;
        // The points are the line's own, so that the drawing goes where the card goes.
        currentDrawRenderer->points = {line->ToLocal(finger).XY()};
        index = 1;
        lastPos = finger;
        drawing = true;
        return;
    }
    if (!drawing) return;
    // Besides the release itself, a pointer no longer held or a line that has gone ends the
    // stroke, so a missed release cannot leave it running.
    if (Input::PointerReleased() || !Input::PointerHeld() || !currentDrawRenderer) {
        drawing = false;
        index = 0;
        return;
    }
    const float step = (finger - lastPos).XY().Length();
    // The step is measured from the last point kept, not from the last frame, so a slow finger
    // still adds a point once its small moves add up. After a jump that is too long, or a way off
    // the card, lastPos stays put, and the line goes on only when the finger is on the card and
    // near enough to that point again.
    if (step <= kShortestStep || step >= kLongestStep || !Touched(finger.XY())) return;
    currentDrawRenderer->points.push_back(currentDrawRenderer->object->ToLocal(finger).XY());
    ++index;
    lastPos = finger;
}

// The tag

void PostOfficeTagPanel::Describe(Type<PostOfficeTagPanel>& type) {
    type.Field("tagType", &PostOfficeTagPanel::tagType).Required();
    type.Field("tagCard", &PostOfficeTagPanel::tagCard);
    type.Field("friendName", &PostOfficeTagPanel::friendName);
    type.Field("currentType", &PostOfficeTagPanel::currentType).InspectOnly();
    type.Method("OnScrollLeft", &PostOfficeTagPanel::OnScrollLeft);
    type.Method("OnScrollRight", &PostOfficeTagPanel::OnScrollRight);
    type.Method("Accept", &PostOfficeTagPanel::Accept);
}

void PostOfficeTagPanel::Show() {
    if (tagCard && HasIndex(tagType, currentType)) tagCard->sprite = tagType[currentType];
}

void PostOfficeTagPanel::OnScrollLeft() {
    // Adding kDesigns - 1 steps back by one without going negative: from 0 it gives the last
    // design, whereas (0 - 1) % kDesigns would be -1 in C++.
    currentType = (currentType + kDesigns - 1) % kDesigns;
    Show();
}

void PostOfficeTagPanel::OnScrollRight() {
    currentType = (currentType + 1) % kDesigns;
    Show();
}

void PostOfficeTagPanel::Accept() {
    if (const auto game = PostOfficeGame::Instance()) game->SetTag(currentType, friendName ? friendName->Text() : "");
}

// The box that arrives

void PostOfficeReceiveBox::Describe(Type<PostOfficeReceiveBox>& type) {
    type.Field("bottomSprites", &PostOfficeReceiveBox::bottomSprites).Required();
    type.Field("frontSprites", &PostOfficeReceiveBox::frontSprites).Required();
    type.Field("topSprites", &PostOfficeReceiveBox::topSprites).Required();
    type.Field("topperSprites", &PostOfficeReceiveBox::topperSprites).Required();
    type.Field("cardPrefabs", &PostOfficeReceiveBox::cardPrefabs).Required();
    type.Field("front", &PostOfficeReceiveBox::front);
    type.Field("top", &PostOfficeReceiveBox::top);
    type.Field("topper", &PostOfficeReceiveBox::topper);
    type.Field("cardPosition", &PostOfficeReceiveBox::cardPosition).Required();
    type.Field("bSpawned", &PostOfficeReceiveBox::bSpawned).InspectOnly();
    type.Method("SetCardState", &PostOfficeReceiveBox::SetCardState);
    type.Method("SpawnScratchCard", &PostOfficeReceiveBox::SpawnScratchCard);
}

// Builds the box and its card from parcel text, once. Returns false, with nothing changed, when a
// box has already been set, there is no game, or the text does not fit the game's choices.
bool PostOfficeReceiveBox::SetBox(const std::string& boxData) {
    const auto game = PostOfficeGame::Instance();
    if (bSpawned || !game) return false;
    const auto read = post_office::Read(boxData, game->Choices());
    if (!read) {
        Log::Warn("PostOfficeReceiveBox: a parcel that this post office cannot show: " + boxData);
        return false;
    }
    // Set only after the text has been read, so that a refused parcel leaves the box free to take
    // another.
    bSpawned = true;
    // The sprite lists hold six wraps for each box in turn: wrap 2 on box 3 is sprite 2 + 6 * 3 =
    // 20. A wrap of 6 or more would land among the next box's sprites.
    const int look = read->items[post_office::WRAP] + 6 * read->items[post_office::BOX];
    SetSprite(object, bottomSprites, look);
    SetSprite(front, frontSprites, look);
    SetSprite(top, topSprites, look);
    SetSprite(topper, topperSprites, read->items[post_office::TOPPER]);
    // Unlike the sprites above, which are skipped when missing, at() throws for an index past the
    // list, so cardPrefabs must cover every card number that Read accepts.
    card = Instantiate(cardPrefabs.at(read->items[post_office::CARD]),
                       {.parent = cardPosition, .position = cardPosition->Position()});
    const auto palette = PostOfficeColorPalette::Instance();
    if (const auto message = card->Find<PostOfficeMessage>()) {
        for (int i = 0; i < post_office::kParts; ++i) {
            message->Paint(i, palette ? palette->ColorOf(read->colors[i]) : kWhite);
        }
        if (message->messageObject) message->messageObject->text = read->message;
    }
    if (const auto animator = card->Find<Animator>()) animator->SetBool("receive", true);
    return true;
}

// Tells the game that the card is showing, starts the card's opening animation and sets the flag
// by which Update begins to lift it.
void PostOfficeReceiveBox::SetCardState() {
    if (const auto game = PostOfficeGame::Instance()) game->SetCardState();
    if (card) {
        if (const auto animator = card->Find<Animator>()) animator->SetTrigger("open");
    }
    bCardOutFromBox = true;
}

// Moves the card in two legs, each run by its own flag and each measured from cardPosition, not
// from where the card is: first up to kRise, then on to kFlight. Clearing the flag on arrival
// makes what follows happen once.
void PostOfficeReceiveBox::Update() {
    const auto game = PostOfficeGame::Instance();
    if (!card || !game) return;
    const Vec3 base = cardPosition->Position();
    // The flag has to be tested first, because MoveToward moves the card as well as answering. At
    // kCardSpeed 8, a frame of 0.02 seconds lifts it by 0.16 units.
    if (bCardOutFromBox &&
        post_office::MoveToward(*card, base + Vec3{0, kRise, 0}, PostOfficeGame::kCardSpeed * Time::Delta())) {
        bCardOutFromBox = false;
        if (game->guiInfo) game->guiInfo->Find<Animator>()->SetBool("draw_accept", true);
    }
    if (bCardExit && post_office::MoveToward(*card, base + Vec3{0, kFlight, 0}, kExitSpeed * Time::Delta())) {
        bCardExit = false;
        // The card is hidden, not destroyed, before the box's own animator gets its trigger.
        card->SetActive(false);
        if (const auto animator = object->Find<Animator>()) animator->SetTrigger("scratch");
    }
}

// The mark that a scratch card is out lives in the game, so repeated calls make no second one.
// Without a scratchPlace it is put under cardsCenter.
void PostOfficeReceiveBox::SpawnScratchCard() {
    const auto game = PostOfficeGame::Instance();
    if (!game || game->spawnedScratch || !game->scratchCardTemplate) return;
    game->spawnedScratch = true;
    game->scratchCard =
        Instantiate(game->scratchCardTemplate, {.parent = game->scratchPlace ? game->scratchPlace : game->cardsCenter});
    if (const auto animator = game->scratchCard->Find<Animator>()) animator->SetBool("open", true);
}

}  // namespace roam
