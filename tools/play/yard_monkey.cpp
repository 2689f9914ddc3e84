/*
 * Plays the yard's edit mode with random taps and drags, and throws `Failure` when a gesture
 * changes something it may not. Each turn of `Play` takes a census, notes what lies under the
 * finger, carries out the gesture, lets the game settle, returns to edit mode and takes a second
 * census. `Broken` then compares the two by the rules for that kind of gesture. The census before
 * and the gesture's target must be read before the finger lands, because afterwards the target may
 * have moved or gone.
 */
#include "yard_monkey.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <optional>

#include "core/inventory_store.h"
#include "frames.h"
#include "hand.h"
#include "menus/yard/build_grid.h"
#include "menus/yard/item_dragger.h"
#include "menus/yard/yard_editor.h"
#include "menus/yard/yard_icons.h"
#include "platform/render/camera.h"
#include "platform/scene/scenes.h"
#include "platform/scene/time.h"
#include "platform/text.h"
#include "platform/ui/interface.h"
#include "script.h"
#include "targets.h"

namespace roam::play {
namespace {

// Run after each gesture, so that the yard is not judged in the middle of a change.
constexpr float kSettleSeconds = 0.3f;
constexpr float kPlace = 0.01f;  ///< World units within which a thing has not moved.

/// One thing of the yard, as the finger left it.
struct Thing {
    Ref<Object> root;
    // Only compared, never followed, since the object may no longer exist.
    const Object* key = nullptr;  ///< Which it is, also once it is gone.
    std::string id;
    Vec2 at;
    int scaleX = 1, scaleY = 1;
    bool flipped = false;
    // Left out of `SameAs`; `GridFault` demands it of every thing.
    bool placed = false;

    std::string Text() const {
        return Concat(id, " at ", PointText(at), ", ", scaleX, " x ", scaleY, flipped ? ", flipped" : "");
    }
    // Leaves `key` out, so a thing still matches after the yard has been built anew from other
    // objects.
    bool SameAs(const Thing& other) const {
        return id == other.id && Distance(at, other.at) <= kPlace && scaleX == other.scaleX && scaleY == other.scaleY &&
               flipped == other.flipped;
    }
};

// The yard at one moment. `things` holds what stands there, while `owned` stays level when a thing
// merely passes between yard and bar.
struct Census {
    std::vector<Thing> things;
    std::map<std::string, int> owned;  ///< In the yard and on the bar.
};

Ref<home_ui> Editor() { return home_ui::Instance(); }

bool IsEditing() {
    // The flag alone is not enough: the scene must be the yard's as well.
    const auto editor = Editor();
    return editor && editor->isEditMode && Scenes::ActiveName() == "store_garden";
}

Census Take() {
    Census census;
    const auto editor = Editor();
    // Without an editor or its area the census is empty.
    if (!editor || !editor->homeArea) return census;
    for (const Ref<ItemDragger>& dragger : editor->homeArea->FindAllInChildren<ItemDragger>(Inactive::Include)) {
        const Ref<Object> root = dragger->ItemRoot();
        if (!dragger->IsItem() || !root || !root->IsActive()) continue;
        census.things.push_back({root, root.Get(), dragger->itemID, root->Position().XY(), dragger->scaleX,
                                 dragger->scaleY, root->LocalScale().x < 0, dragger->bPlaced});
    }
    std::vector<std::string> kinds;
    for (const Thing& thing : census.things) kinds.push_back(thing.id);
    // The inventory adds the kinds of which none stands in the yard, so that their number on the
    // bar is watched too.
    if (const auto inventory = InventoryStore::Instance()) {
        for (const inventory_item& entry : inventory->inventory.items) kinds.push_back(entry.itemID);
    }
    for (const std::string& id : kinds) {
        if (id == home_ui::kHouseID || !home_ui::IsYardItem(id)) continue;
        // Every kind starts at zero, then gains what stands in the yard and what is on the bar:
        // two standing and three on the bar make 5. The house is not counted, so the loop below
        // must skip ids without an entry.
        census.owned[id] = 0;
    }
    for (const Thing& thing : census.things) {
        if (census.owned.contains(thing.id)) ++census.owned[thing.id];
    }
    for (auto& [id, count] : census.owned) count += editor->OnBar(id);
    return census;
}

// The pointer leads into the census and lasts no longer than it does. A null key, as of a gesture
// without a target, finds nothing.
const Thing* Find(const Census& census, const Object* key) {
    if (!key) return nullptr;
    const auto found = std::ranges::find_if(census.things, [&](const Thing& thing) { return thing.key == key; });
    return found == census.things.end() ? nullptr : &*found;
}

/// Every thing of one census in the other, once.
std::string Unmatched(const Census& before, const Census& after) {
    // Each thing can be matched once only. If two equal things stood before and one stands now,
    // the second finds its match taken and is reported.
    std::vector<bool> taken(after.things.size(), false);
    for (const Thing& thing : before.things) {
        bool found = false;
        for (size_t i = 0; i < after.things.size() && !found; ++i) {
            if (!taken[i] && after.things[i].SameAs(thing)) found = taken[i] = true;
        }
        if (!found) return Concat("the ", thing.Text(), " is not there as it was");
    }
    for (size_t i = 0; i < after.things.size(); ++i) {
        if (!taken[i]) return Concat("a ", after.things[i].Text(), " has come");
    }
    return "";
}

/// Every cell that the grid holds taken is taken by a thing of the yard, and by one only.
std::string GridFault(const Census& census) {
    const auto grid = BuildGrid::Instance();
    if (!grid) return "";
    // One counter for each cell, row by row: with 10 columns, cell 3, 2 is at 3 + 2 * 10 = 23.
    std::vector<int> cover(static_cast<size_t>(grid->xRes * grid->yRes), 0);
    for (const Thing& thing : census.things) {
        if (!thing.placed) return Concat("the ", thing.Text(), " stands nowhere");
        const auto dragger = thing.root->FindInChildren<ItemDragger>(Inactive::Include);
        const std::vector<CellBlock>* blocks = dragger ? grid->MarkedFor(dragger->object) : nullptr;
        if (!blocks) return Concat("the ", thing.Text(), " holds no cell");
        for (const CellBlock& block : *blocks) {
            for (int y = block.y; y < block.y + block.height; ++y) {
                for (int x = block.x; x < block.x + block.width; ++x) {
                    // Must come before the counting. With 10 columns, x = 10 in row 2 would
                    // otherwise count as cell 0 of row 3, and other values would fall outside the
                    // vector.
                    if (x < 0 || y < 0 || x >= grid->xRes || y >= grid->yRes) {
                        return Concat("the ", thing.Text(), " hangs off the grid");
                    }
                    if (++cover[x + y * grid->xRes] > 1) return Concat("two things share the cell ", x, ", ", y);
                }
            }
        }
    }
    // Now from the grid's side: a cell may have stayed taken after its thing moved away.
    for (int y = 0; y < grid->yRes; ++y) {
        for (int x = 0; x < grid->xRes; ++x) {
            if (grid->IsOccupied(x, y) && cover[x + y * grid->xRes] == 0) {
                return Concat("the cell ", x, ", ", y, " is taken by nothing");
            }
        }
    }
    return "";
}

/// What the finger took hold of, seen before it lands.
struct Gesture {
    enum Kind { Nothing, Thing, Handle, Bin, Flip, FromBar, EditButton, Away, Restart } kind = Nothing;
    // Compared with `Thing::key` and never followed. For a handle it is the thing that the handle
    // belongs to.
    const Object* target = nullptr;  ///< The thing's root.
    std::string name;

    std::string Text() const {
        // Indexed by `kind`, so the order must follow the enum's.
        static const char* const kNames[] = {"a press on nothing", "a gesture on",          "a handle of",
                                             "the bin over",       "the flip icon over",    "a drag from the bar of",
                                             "the edit button",    "sending the game away", "a restart"};
        return Concat(kNames[kind], name.empty() ? "" : " ", name);
    }
};

// Asks in order of precedence: an armed bin or flip icon, then the interface, then the things in
// the yard.
Gesture WhatIsAt(Vec2 pixel) {
    Gesture gesture;
    const Vec2 world = Camera::MainView().Inverse().Point(pixel);
    const auto editor = Editor();
    for (const Ref<Object>& icon : {editor->trashIcon, editor->rotateIcon}) {
        const auto tool = icon ? icon->Find<rotateicon>() : nullptr;
        // These icons are tested at a world point, so an interface element in front of one takes
        // the finger instead.
        if (!tool || !tool->IsArmedAt(world) || Interface::HitAt(pixel)) continue;
        gesture.kind = tool->isDeleteIcon ? Gesture::Bin : Gesture::Flip;
        gesture.target = tool->selectedObject.Get();
        gesture.name = tool->selectedObject ? tool->selectedObject->name : "";
        return gesture;
    }
    if (const Ref<Object> hit = Interface::HitAt(pixel)) {
        const auto icon = hit->FindInParents<draggableicon>();
        if (icon && icon->itemDescriptor) {
            gesture.kind = Gesture::FromBar;
            gesture.name = icon->itemDescriptor->itemID;
        } else if (hit->Path().find("edit_button") != std::string::npos) {
            gesture.kind = Gesture::EditButton;
        }
        // Returns even when the element is of no known kind, leaving `Nothing`: the finger does
        // not reach the yard behind it, so nothing there may change.
        return gesture;
    }
    const Ref<Object> pressed = ItemDragger::PressedAt(world);
    const auto dragger = pressed ? pressed->Find<ItemDragger>() : nullptr;
    if (!dragger) return gesture;
    gesture.kind = dragger->isScaler ? Gesture::Handle : Gesture::Thing;
    // A handle has its own dragger; the thing it resizes is found through `draggerParent`.
    const auto owner =
        dragger->isScaler && dragger->draggerParent ? dragger->draggerParent->Find<ItemDragger>() : dragger;
    gesture.target = owner ? owner->ItemRoot().Get() : nullptr;
    gesture.name = owner && owner->ItemRoot() ? owner->ItemRoot()->name : "";
    return gesture;
}

/// What may change with each gesture; the rest of the yard stays as it was.
std::string Broken(const Census& before, const Census& after, const Gesture& gesture) {
    // The grid must be in order after every gesture, whatever its kind.
    if (const std::string fault = GridFault(after); !fault.empty()) return fault;
    for (const auto& [id, count] : before.owned) {
        const auto now = after.owned.find(id);
        const int left = now == after.owned.end() ? 0 : now->second;
        // Only the bin may lower a count, by one and for the target's kind. From 3 fences, both 3
        // and 2 pass, since the gesture need not have deleted anything, but 1 does not.
        const bool binned = gesture.kind == Gesture::Bin && gesture.target && Find(before, gesture.target) &&
                            Find(before, gesture.target)->id == id;
        if (left == count || (binned && left == count - 1)) continue;
        return Concat("she owned ", count, " ", id, " and now ", left);
    }
    for (const auto& [id, count] : after.owned) {
        // A new kind with a count of zero is no gain.
        if (!before.owned.contains(id) && count > 0) return Concat("she owns ", count, " ", id, " from nowhere");
    }
    const bool whole = gesture.kind == Gesture::Nothing || gesture.kind == Gesture::EditButton ||
                       gesture.kind == Gesture::Away || gesture.kind == Gesture::Restart;
    // These gestures may change nothing. Things are matched by their looks and not by `key`,
    // because a restart can replace the objects.
    if (whole) return Unmatched(before, after);
    for (const Thing& thing : before.things) {
        const Thing* now = Find(after, thing.key);
        const bool targeted = thing.key == gesture.target;
        if (!now) {
            // A dragged thing may leave the yard for the bar, and a binned one may be deleted. The
            // counts above have already told whether it was lost on the way.
            const bool mayGo = targeted && (gesture.kind == Gesture::Thing || gesture.kind == Gesture::Bin);
            if (!mayGo) return Concat("the ", thing.Text(), " is gone");
            continue;
        }
        // Dragging may change the place only.
        if (targeted && gesture.kind == Gesture::Thing) {
            if (now->scaleX != thing.scaleX || now->scaleY != thing.scaleY || now->flipped != thing.flipped) {
                return Concat("the ", thing.Text(), " is now ", now->Text());
            }
        } else if (targeted && gesture.kind == Gesture::Handle) {
            // A handle may change size and place, but not the flip.
            if (now->flipped != thing.flipped) return Concat("the ", thing.Text(), " is now ", now->Text());
        } else if (targeted && gesture.kind == Gesture::Flip) {
            // The flip icon may change the flip only.
            if (Distance(now->at, thing.at) > kPlace || now->scaleX != thing.scaleX || now->scaleY != thing.scaleY) {
                return Concat("the ", thing.Text(), " is now ", now->Text());
            }
        } else if (!now->SameAs(thing)) {
            return Concat("the ", thing.Text(), " is now ", now->Text());
        }
    }
    // Newcomers are told by `key`, so a new object counts even if it looks like one that left. A
    // drag from the bar may bring one.
    int come = 0;
    for (const Thing& thing : after.things) {
        if (!Find(before, thing.key)) ++come;
    }
    if (come > (gesture.kind == Gesture::FromBar ? 1 : 0)) return Concat(come, " things have come");
    return "";
}

}  // namespace

// At least 0 and below 1. It draws from the same dice as `Below`, so an added draw changes all the
// choices that follow.
float YardMonkey::Share() { return std::uniform_real_distribution<float>(0, 1)(dice); }

// From 0 to `count` - 1, and 0 for an empty range; a caller that uses it as an index must first
// check that there is something to pick.
int YardMonkey::Below(int count) { return count <= 0 ? 0 : static_cast<int>(dice() % static_cast<uint64_t>(count)); }

void YardMonkey::Play(float seconds) {
    // Counted in game frames and checked between gestures, so the last gesture may run past it.
    const int64_t end = Time::Frame() + Frames::In(seconds);
    int gestures = 0;
    const auto settle = [&] { frames.Run(Frames::In(kSettleSeconds)); };
    // Tries the edit button first and restarts only if that fails, or at once if the game is in
    // another scene or has no editor.
    const auto backToEditing = [&] {
        if (IsEditing()) return;
        if (Scenes::ActiveName() != "store_garden" || !Editor()) {
            restart();
            return;
        }
        hand.Tap(AimAt(RequireObject("edit_button")));
        settle();
        if (!IsEditing()) restart();
    };
    // The loop uses `editor` without a null check and relies on this call, repeated at the end of
    // each turn.
    backToEditing();
    while (Time::Frame() < end) {
        // Fetched anew each turn, because a restart may have replaced it.
        const auto editor = Editor();
        const Rect screen = WholeScreen();
        const auto grid = BuildGrid::Instance();
        const Census before = Take();
        // Where the finger lands: most often on something that is there.
        std::vector<Ref<Object>> aims;
        for (const Thing& thing : before.things) {
            if (const auto dragger = thing.root->FindInChildren<ItemDragger>(Inactive::Include))
                aims.push_back(dragger->object);
        }
        std::vector<Ref<Object>> handles, icons;
        for (const Ref<ItemDragger>& dragger : editor->homeArea->FindAllInChildren<ItemDragger>()) {
            if (dragger->isScaler) handles.push_back(dragger->object);
        }
        for (const Ref<Object>& icon : editor->iconList) {
            if (icon && icon->IsActiveInHierarchy()) icons.push_back(icon);
        }
        const auto randomCell = [&] {
            if (!grid) return screen.Center();
            // Reaches one cell beyond each side, so that drops outside the grid are tried too:
            // with 10 columns, `Below(12) - 1` runs from -1 to 10.
            const Vec3 centre = grid->CellCentre(Below(grid->xRes + 2) - 1, Below(grid->yRes + 2) - 1);
            return Camera::MainView().Point(centre.XY() + Vec2{Share() - 0.5f, (Share() - 0.5f) * 0.5f});
        };
        const auto onScreen = [&](Vec2 point) { return Rect{point, point}.Within(screen).min; };
        // One draw picks the aim. The limits add up, so the shares are 2% away, 1% restart, 2%
        // edit button, 3% bin, 12% flip, 15% handles, 15% bar, 5% tabs, 30% things and 15% any
        // cell. If the chosen kind is not there, the roll falls to the next branch that fits: 0.06
        // without a bin goes to the flip icon, if that is showing.
        const float roll = Share();
        Gesture gesture;
        std::optional<Vec2> from;
        if (roll < 0.02f) {
            gesture.kind = Gesture::Away;
            hand.ReleaseAll();
            frames.SetBackground(true);
            frames.Run(Frames::In(0.5f));
            frames.SetBackground(false);
            frames.Run();
        } else if (roll < 0.03f) {
            gesture.kind = Gesture::Restart;
            // `from` stays empty here, so the block below does not touch the `editor` fetched
            // before the restart.
            restart();
        } else if (roll < 0.05f) {
            from = AimAt(RequireObject("edit_button"));
        } else if (roll < 0.08f && editor->trashIcon && editor->trashIcon->IsActiveInHierarchy()) {
            from = AimAt(editor->trashIcon);
        } else if (roll < 0.2f && editor->rotateIcon && editor->rotateIcon->IsActiveInHierarchy()) {
            from = AimAt(editor->rotateIcon);
        } else if (roll < 0.35f && !handles.empty()) {
            from = AimAt(handles[Below(static_cast<int>(handles.size()))]);
        } else if (roll < 0.5f && !icons.empty()) {
            from = AimAt(icons[Below(static_cast<int>(icons.size()))]);
        } else if (roll < 0.55f && !editor->tabs.empty()) {
            from = AimAt(editor->tabs[Below(static_cast<int>(editor->tabs.size()))]);
        } else if (roll < 0.85f && !aims.empty()) {
            // Up to 10 pixels off the middle either way, so that it is not always gripped at the
            // same point.
            from = AimAt(aims[Below(static_cast<int>(aims.size()))]) + Vec2{Share() - 0.5f, Share() - 0.5f} * 20;
        } else {
            from = onScreen(randomCell());
        }
        if (from) {
            // Named by what lies at the point and not by the branch that chose it, since something
            // else may be in front. It has to happen before the press.
            gesture = WhatIsAt(*from);
            // Of the gestures with a point, 30% are taps, 10% drags to the place of the editor's
            // parent, 50% drags to a cell and 10% drags to a lower corner.
            const float way = Share();
            if (way < 0.3f) {
                hand.Tap(*from);
            } else {
                // Into the yard, onto the bar, or to an edge of the screen, where the view scrolls.
                Vec2 to = randomCell();
                if (way < 0.4f) to = AimAt(editor->object->Parent());
                if (way > 0.9f) to = {Share() < 0.5f ? screen.min.x + 2 : screen.max.x - 2, screen.min.y + 2};
                to = Rect{to, to}.Within(screen).min;
                hand.Press(*from);
                // The drag takes between 0.2 and 0.8 seconds.
                hand.Move(to, 0.2f + Share() * 0.6f);
                // One drag in five is held for up to two seconds before release, which gives a
                // view at the edge time to scroll.
                if (Share() < 0.2f) frames.Run(Frames::In(Share() * 2));
                hand.Release();
            }
        }
        settle();
        ++gestures;
        if (gesture.kind == Gesture::EditButton && !IsEditing()) {
            // The editing ended, and the yard was written: it is as it was, then back to it.
            if (const std::string fault = Unmatched(before, Take()); !fault.empty()) {
                throw Failure(Concat(fault, ", after ", gesture.Text(), " (gesture ", gestures, ")"));
            }
        }
        // Comes before the second census, so that both are taken in edit mode.
        backToEditing();
        const Census after = Take();
        if (const std::string fault = Broken(before, after, gesture); !fault.empty()) {
            std::string yard;
            // Lists the whole yard, first as it was and then as it is, since the fault names only
            // the first thing found wrong.
            for (const Census* census : {&before, &after}) {
                yard += "\n ";
                for (const Thing& thing : census->things) yard += " " + thing.Text() + ";";
            }
            throw Failure(Concat(fault, ", after ", gesture.Text(), " (gesture ", gestures, ")", yard));
        }
    }
    hand.ReleaseAll();
    std::cerr << Concat("The yard's monkey made ", gestures, " gestures") << std::endl;
}

}  // namespace roam::play
