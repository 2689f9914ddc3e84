/*
 * Runs each layer of the flask as a small state machine with its own timer. Every frame `Update`
 * asks `NextState` for the layer's next state, which also paints the layer, and restarts the timer
 * when the state changes. A clicked bottle fills an empty layer, neighbouring layers that wait
 * start to mix, and `Pour` sends the top one off. The stream functions carry the same four arrays
 * to another device, where they are checked as a whole before use.
 */
#include "gadgets/mixer_flask.h"

#include <algorithm>
#include <cmath>

#include "items/item/dollhouse_item.h"
#include "platform/animation/animator.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scenes.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(DollhouseMixerFlask);

namespace {

using LevelState = DollhouseMixerFlask::LevelState;

constexpr Color kPoured{1, 1, 1, 0};  ///< A layer that holds nothing.
constexpr float kReach = 1;           ///< World units from the filling spot within which bottles fill the flask.
constexpr int kValuesPerLevel = 4;    ///< In the stream: state, timer, colour, mixed colour.
constexpr int kLastState = static_cast<int>(LevelState::DONE);

// The states in which a layer's own colour index is looked up, so it must not be -1. The other
// states paint the layer clear or not at all.
bool ShowsColor(LevelState state) {
    return state == LevelState::FILLING || state == LevelState::WAITING || state == LevelState::MIXING;
}

}  // namespace

void DollhouseMixerFlask::Describe(Type<DollhouseMixerFlask>& type) {
    type.Field("targetPosition", &DollhouseMixerFlask::targetPosition);
    type.Field("sourceFluids", &DollhouseMixerFlask::sourceFluids);
    type.Field("insideFluids", &DollhouseMixerFlask::insideFluids).Required();
    type.Field("colorVariants", &DollhouseMixerFlask::colorVariants);
    type.Field("levelStates", &DollhouseMixerFlask::levelStates).InspectOnly();
    type.Field("levelTimers", &DollhouseMixerFlask::levelTimers).InspectOnly();
    type.Field("levelColorIndices", &DollhouseMixerFlask::levelColorIndices).InspectOnly();
    type.Field("levelMixedColorIndices", &DollhouseMixerFlask::levelMixedColorIndices).InspectOnly();
    type.Field("bInitOK", &DollhouseMixerFlask::bInitOK).InspectOnly();
    type.Method("Pour", &DollhouseMixerFlask::Pour);
    type.Method("ResetFlask", &DollhouseMixerFlask::ResetFlask);
}

void DollhouseMixerFlask::Start() {
    // A flask that already has its filling spot keeps its own bottles and colours.
    if (targetPosition) return;
    // A copy made for the other player knows nothing of the scene: it takes the bottles of the scene's own flask.
    for (const Ref<DollhouseMixerFlask> own : Scenes::FindAll<DollhouseMixerFlask>()) {
        if (own.Get() == this || !own->targetPosition) continue;
        targetPosition = own->targetPosition;
        sourceFluids = own->sourceFluids;
        if (colorVariants.empty()) colorVariants = own->colorVariants;
        return;
    }
}

int DollhouseMixerFlask::GetColorIndex() const {
    for (int level = kLevels - 1; level > 0; --level) {
        if (levelStates[level] != LevelState::OFF) return levelColorIndices[level];
    }
    // Level 0 needs no test of its state: `Off` writes -1 into the colour index of an empty layer
    // on each update.
    return levelColorIndices[0];
}

void DollhouseMixerFlask::Pour() {
    // Only the top layer goes, and only once it stands still.
    for (int level = kLevels - 1; level >= 0; --level) {
        if (levelStates[level] == LevelState::OFF) continue;
        if (levelStates[level] == LevelState::WAITING) {
            levelStates[level] = LevelState::POURING;
            // A waiting layer's timer rests at its cap of 0.5, so without this the next step would
            // go past the cap and end the pouring at once.
            levelTimers[level] = 0;
        }
        return;
    }
}

void DollhouseMixerFlask::ResetFlask() {
    // Timers and colour indices can stay as they are: the next update writes -1 for each layer
    // that is OFF, and a layer that starts to fill gets a new timer.
    levelStates.fill(LevelState::OFF);
    for (const Ref<SpriteRenderer> fluid : insideFluids) {
        if (fluid) fluid->color = kPoured;
    }
}

void DollhouseMixerFlask::OnItemReset(DollhouseItem& item) {
    // The reset names an item, so only a flask on that item's own object reacts.
    if (item.object == object && item.isAMixerFlask) ResetFlask();
}

int DollhouseMixerFlask::MixedColor(int lower, int upper) {
    if (lower == upper) return lower;
    const int low = std::min(lower, upper), high = std::max(lower, upper);
    if (low == 0 && high == 1) return 3;
    if (low == 0 && high == 2) return 4;
    if (low == 1 && high == 2) return 5;
    // The pairs are 0 with 5, 1 with 4 and 2 with 3. For example, 3 is made of 0 and 1, so adding
    // 2 gives 6, the mixture of all three.
    if (low + high == 5) return 6;  // A mixture and the bottle that it lacks.
    // Here the higher index wins: 0 with 3 stays 3, 3 with 4 gives 4, and 6 with anything stays 6.
    return high;
}

// Every frame

void DollhouseMixerFlask::Update() {
    const Ref<DollhouseItem> item = object->Find<DollhouseItem>();
    // Runs on every frame while the item is broken, before the layers take their step, so no
    // liquid lasts from one frame to the next.
    if (item && item->isBroken) Empty();
    // The order from the bottom up matters: a layer that starts to mix also changes the one above,
    // which then takes its own step in the same pass already as MIXING.
    for (int level = 0; level < kLevels; ++level) {
        levelTimers[level] += Time::Delta();
        const LevelState next = NextState(level);
        if (next == levelStates[level]) continue;
        levelStates[level] = next;
        levelTimers[level] = 0;
    }
}

DollhouseMixerFlask::LevelState DollhouseMixerFlask::NextState(int level) {
    float& timer = levelTimers[level];
    // Tested before the timer is capped, so the last step of a fade is painted with exactly 0.5
    // and reaches the full colour.
    const bool ends = timer > kFadeTime;
    if (ends) timer = kFadeTime;
    switch (levelStates[level]) {
        case LevelState::OFF: return Off(level);
        case LevelState::FILLING:
            // The factor 2 is one divided by `kFadeTime`: at 0.25 seconds the alpha is 0.5, at 0.5
            // seconds it is 1. It has to change together with that constant, here and in the
            // mixing step.
            Show(level, Variant(levelColorIndices[level]).WithAlpha(2 * timer));
            return ends ? LevelState::WAITING : LevelState::FILLING;
        case LevelState::WAITING: return Waiting(level);
        case LevelState::MIXING: {
            const Color from = Variant(levelColorIndices[level]), to = Variant(levelMixedColorIndices[level]);
            Show(level, Lerp(from, to, 2 * timer));
            if (!ends) return LevelState::MIXING;
            // The new colour is taken over only at the end, because the blend needs the old one as
            // its start on every frame.
            levelColorIndices[level] = levelMixedColorIndices[level];
            return LevelState::WAITING;
        }
        // The layer turns clear on the first step, but stays occupied until the time is up, so no
        // bottle can fill it before that.
        case LevelState::POURING: Show(level, kPoured); return ends ? LevelState::OFF : LevelState::POURING;
        case LevelState::DONE: return LevelState::DONE;
    }
    return levelStates[level];
}

DollhouseMixerFlask::LevelState DollhouseMixerFlask::Off(int level) {
    // Cleared before the early returns, so an empty layer reads -1 even away from the bottles; the
    // last line also relies on it to tell whether a bottle was found.
    levelColorIndices[level] = -1;
    if (!targetPosition) return LevelState::OFF;
    const Vec2 spot = targetPosition->Position().XY();
    // Squared lengths spare a square root. Depth is ignored, and a flask at exactly `kReach` is
    // already too far away.
    if ((object->Position().XY() - spot).SquaredLength() >= kReach * kReach) return LevelState::OFF;
    // A click is taken once, by the lowest empty layer; the layers above then find it handled.
    for (int bottle = 0; bottle < std::min(Count(sourceFluids), kBottles); ++bottle) {
        const Ref<Animator> source = sourceFluids[bottle];
        if (!source || !source->GetBool("click") || source->GetBool("handled")) continue;
        source->SetBool("handled", true);
        levelColorIndices[level] = bottle;
    }
    return levelColorIndices[level] >= 0 ? LevelState::FILLING : LevelState::OFF;
}

DollhouseMixerFlask::LevelState DollhouseMixerFlask::Waiting(int level) {
    const int above = level + 1;
    if (above >= kLevels || levelStates[above] != LevelState::WAITING) return LevelState::WAITING;
    // The lower layer moves its upper neighbour along as well, since a layer looks only upwards
    // and the upper one would not notice the mixing. Both get the same target colour; the lower
    // layer's own state is stored by `Update` from the returned value.
    levelStates[above] = LevelState::MIXING;
    levelTimers[above] = 0;
    const int mixed = MixedColor(levelColorIndices[level], levelColorIndices[above]);
    levelMixedColorIndices[level] = levelMixedColorIndices[above] = mixed;
    return LevelState::MIXING;
}

Color DollhouseMixerFlask::Variant(int index) const {
    // An index of -1 or one past the palette gives the clear colour instead of reading outside the
    // list.
    return HasIndex(colorVariants, index) ? colorVariants[index] : kPoured;
}

/// Colours the layer, and keeps the item's untinted record of it in step.
void DollhouseMixerFlask::Show(int level, Color color) {
    if (!HasIndex(insideFluids, level) || !insideFluids[level]) return;
    insideFluids[level]->color = color;
    const Ref<DollhouseItem> item = object->Find<DollhouseItem>();
    if (!item) return;
    const LevelState state = levelStates[level];
    // During mixing the record gets the final colour rather than the passing blend. `levelStates`
    // still holds the state being left or continued, as `Update` stores the new one only after
    // this call.
    const Color untinted = state == LevelState::MIXING ? Variant(levelMixedColorIndices[level]) : color;
    for (childColors& entry : item->childCols) {
        if (entry.obj == insideFluids[level]->object) entry.c = untinted;
    }
}

void DollhouseMixerFlask::Empty() {
    for (int level = 0; level < kLevels; ++level) {
        if (HasIndex(insideFluids, level) && insideFluids[level]) insideFluids[level]->color = kPoured;
        levelStates[level] = LevelState::OFF;
        levelTimers[level] = 0;
        // Unlike `ResetFlask`, this clears the indices and timers at once.
        levelColorIndices[level] = levelMixedColorIndices[level] = -1;
    }
}

// The other player's flask

void DollhouseMixerFlask::WriteStream(NetworkValues& stream) {
    for (int level = 0; level < kLevels; ++level) {
        // `IsValidStream` and `ReadStream` read the values in this same order, so the three have
        // to change together.
        stream.Write(static_cast<int>(levelStates[level]), levelTimers[level], levelColorIndices[level],
                     levelMixedColorIndices[level]);
    }
}

bool DollhouseMixerFlask::IsValidStream(const std::vector<Json>& values) {
    if (values.size() != kLevels * kValuesPerLevel) return false;
    // A reader of its own, so that checking does not use up the values that `ReadStream` reads
    // afterwards.
    NetworkValues stream(values);
    for (int level = 0; level < kLevels; ++level) {
        int state = 0, color = 0, mixed = 0;
        float timer = 0;
        if (!stream.Read(state, timer, color, mixed)) return false;
        if (state < 0 || state > kLastState || !std::isfinite(timer)) return false;
        // -1 is allowed here because an empty layer has no colour; the checks below reject it for
        // states that need one.
        if (color < -1 || color >= kColors || mixed < -1 || mixed >= kColors) return false;
        const auto levelState = static_cast<LevelState>(state);
        if (ShowsColor(levelState) && color < 0) return false;
        if (levelState == LevelState::MIXING && mixed < 0) return false;
    }
    return true;
}

void DollhouseMixerFlask::ReadStream(NetworkValues& stream) {
    if (bInitOK) return;
    // Checked before any layer is written. A refused stream leaves `bInitOK` false, so a later one
    // can still be taken.
    if (!IsValidStream(stream.Items())) {
        Log::Warn("DollhouseMixerFlask: passed over a stream out of range on " + object->Path());
        return;
    }
    for (int level = 0; level < kLevels; ++level) {
        int state = 0;
        if (!stream.Read(state, levelTimers[level], levelColorIndices[level], levelMixedColorIndices[level])) return;
        levelStates[level] = static_cast<LevelState>(state);
        // A still layer is coloured by no step of its own: show what the owner's flask shows.
        if (levelStates[level] == LevelState::WAITING) Show(level, Variant(levelColorIndices[level]));
    }
    bInitOK = true;
}

}  // namespace roam
