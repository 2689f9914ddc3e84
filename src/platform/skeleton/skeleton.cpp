/*
 * Plays animations on a shared rig and draws the result. In each Pose the clock and queue advance,
 * Sample writes the local bone poses and what each slot shows, listeners may adjust the bones, and
 * PlaceBones chains them into boneToFigure. The renderer then combines those matrices with the
 * worn pictures whose attachment name is the one shown. OnBuilt sizes the arrays to the rig, and
 * the code that indexes them by bone or slot relies on that.
 */
#include "platform/skeleton/skeleton.h"

#include "platform/lists.h"
#include "platform/log.h"
#include "platform/render/draw_list.h"
#include "platform/render/material.h"
#include "platform/render/sprite.h"
#include "platform/resources/content_check.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"

namespace roam {
namespace {

// In the order of Rig::Animation::Property: no shift, no turn, and a scale of one.
constexpr std::array<float, 5> kStanding{0, 0, 0, 1, 1};

// A local static is built on first use, so it does not depend on the order in which globals are
// initialised.
Skeleton::PageBinder& Binder() {
    static Skeleton::PageBinder binder;
    return binder;
}

}  // namespace

ROAM_COMPONENT(Skeleton);
ROAM_COMPONENT(SkeletonRenderer);

void Skeleton::Describe(Type<Skeleton>& type) {
    type.Order(kPlatformOrder);
    type.Field("data", &Skeleton::data).Required();
    type.Field("skins", &Skeleton::startSkins);
    type.Field("animation", &Skeleton::startAnimation);
    type.Field("timeScale", &Skeleton::timeScale);
    type.Property("playing", &Skeleton::Animation);
}

// The arrays get their sizes first, because ResetSlotColors and SetSkin write into them. Sampling
// and placing at the end gives boneToFigure a pose before the first call of Pose.
void Skeleton::OnBuilt() {
    if (!data) return;
    slots.resize(data->rig->slots.size());
    bones.resize(data->rig->bones.size());
    boneToFigure.resize(bones.size());
    offsets.assign(bones.size(), kStanding);
    ResetSlotColors();

    // Skins are laid over each other in written order, and a later one replaces entries with the
    // same slot and name. Unknown names are skipped here and reported by Validate.
    Skin first;
    for (const std::string& name : startSkins) {
        if (const Skin* named = data->FindSkin(name)) first.Add(*named);
    }
    SetSkin(std::move(first));
    if (!startAnimation.empty()) Play(startAnimation, true);
    Sample();
    PlaceBones();
}

void Skeleton::Validate(ContentReport& report) {
    for (const std::string& name : startSkins) {
        if (data && !data->FindSkin(name)) report.Problem("unknown skin \"" + name + "\"");
    }
}

void Skeleton::BindPages(PageBinder binder) { Binder() = std::move(binder); }

const Sprite* Skeleton::WornPicture::Shown() const {
    if (!material) return &*sprite;  // A missing sprite is an error here, as it is in every renderer.
    // `seen` points into the page, so it is looked up again whenever the material's serial has
    // changed. Without a page there is nothing to show.
    if (seenSerial != material->Serial()) {
        seenSerial = material->Serial();
        const Asset<SpritePage>& page = material->MainTexture();
        seen = page ? page->Find(path) : nullptr;
    }
    return seen;
}

void Skeleton::SetSkin(Skin value) {
    skin = std::move(value);
    // Only the attachments are rebuilt; a slot keeps its colour and the name that it shows.
    for (Slot& slot : slots) slot.attachments.clear();
    const Rig& rig = *data->rig;
    for (const Skin::Entry& entry : skin.Entries()) {
        if (!HasIndex(slots, entry.slot)) continue;
        // Pictures are placed on the standing figure, and this moves them into the bone's space so
        // that they follow it. With an unturned bone at (10, 20), a picture at (12, 25) ends up at
        // (2, 5).
        const Affine figureToBone = rig.bones[rig.slots[entry.slot].bone].standing.Inverse();
        WornAttachment& worn = slots[entry.slot].attachments.emplace_back(WornAttachment{entry.name, {}});
        for (const Attachment::Picture& picture : entry.attachment->pictures) {
            WornPicture& wearing = worn.pictures.emplace_back();
            wearing.inBone = figureToBone * picture.placement;
            wearing.tint = picture.tint;
            if (Binder()) wearing.material = Binder()(PageOf(picture.sprite));
            // The binder may return null for a page, and then the sprite is loaded here as if
            // there were no binder.
            if (wearing.material) {
                wearing.path = picture.sprite;
            } else {
                wearing.sprite = Load<Sprite>(picture.sprite);
            }
        }
    }
}

void Skeleton::SetSlotColor(std::string_view slot, Color color) {
    if (const int index = data->rig->SlotIndex(slot); index >= 0) slots[index].color = color;
}

Color Skeleton::SlotColor(std::string_view slot) const {
    const int index = data->rig->SlotIndex(slot);
    return index >= 0 ? slots[index].color : kWhite;
}

void Skeleton::ResetSlotColors() {
    for (int i = 0; i < Count(slots); ++i) slots[i].color = data->rig->slots[i].color;
}

Skeleton::Bone* Skeleton::BoneOfSlot(std::string_view slot) {
    const int index = data->rig->SlotIndex(slot);
    return index >= 0 ? &bones[data->rig->slots[index].bone] : nullptr;
}

// Uses the matrices of the last PlaceBones, so a listener of `localPoseReady` still gets those of
// the frame before.
std::optional<Affine> Skeleton::BoneToWorld(std::string_view name) const {
    const int index = data->rig->BoneIndex(name);
    return index >= 0 ? std::optional(object->WorldTransform() * boneToFigure[index]) : std::nullopt;
}

// An unknown name gives an entry without an animation. Once begun, it has length 0 and leads to
// the standing pose.
Skeleton::Entry Skeleton::EntryFor(std::string_view animation, bool loop, float delay) const {
    const Entry entry{data->rig->FindAnimation(animation), loop, delay};
    if (!entry.animation) Log::Error(data.Path(), " has no animation \"", animation, "\"");
    return entry;
}

void Skeleton::Play(std::string_view animation, bool loop) {
    queue.clear();
    Begin(EntryFor(animation, loop, 0));
}

void Skeleton::Queue(std::string_view animation, bool loop, float delay) {
    queue.push_back(EntryFor(animation, loop, delay));
    // Advancing by nothing starts the entry at once if it is already due, as when nothing plays
    // and there is no delay.
    AdvanceTime(0);
}

void Skeleton::Stop() {
    queue.clear();
    playing = {};
    time = 0;
    // Without this the old pose would fade out; now the next Sample goes straight to the standing
    // pose.
    fadingFrom.clear();
}

const std::string& Skeleton::Animation() const {
    static const std::string kNone;
    return playing.animation ? playing.animation->name : kNone;
}

// Fades from the offsets last sampled, which include any fade still under way, so an interrupted
// blend goes on from where it was. Changes made by listeners are in `bones` and are not part of
// it.
void Skeleton::Begin(const Entry& entry) {
    playing = entry;
    time = 0;
    fadingFrom = offsets;
}

void Skeleton::AdvanceTime(float seconds) {
    // The clock also runs when nothing plays but an entry waits, or its delay would never pass.
    if (playing.animation || !queue.empty()) time += seconds;
    if (queue.empty()) return;
    // Both are counted from the start of what plays now, so a looping animation gives way after
    // its first round.
    const float due = queue.front().delay > 0 ? queue.front().delay : AnimationLength();
    if (time < due) return;
    // Carries the overshoot into the next animation: with a length of 1 and a step of 0.1 that
    // reaches 1.05, it starts at 0.05. The cap matters for an entry queued long after it was due,
    // which would otherwise start far in.
    const float late = std::min(time - due, seconds);
    Begin(queue.front());
    queue.pop_front();
    time = late;
}

void Skeleton::Pose() {
    if (!data) return;
    AdvanceTime(Time::Delta() * timeScale);
    Sample();
    localPoseReady.Emit();
    PlaceBones();
}

void Skeleton::Sample() {
    const Rig& rig = *data->rig;
    // Starting afresh returns bones and slots without a track to their setup.
    std::ranges::fill(offsets, kStanding);
    for (int i = 0; i < Count(slots); ++i) slots[i].shown = rig.slots[i].hidden ? nullptr : &rig.slots[i].name;
    if (const Rig::Animation* animation = playing.animation) {
        // A loop of length 2 is sampled at 1 when the time is 5. An animation of length 0 is not
        // wrapped.
        const float at = playing.loop && animation->length > 0 ? Repeat(time, animation->length) : time;
        for (const auto& track : animation->bones)
            offsets[track.bone][static_cast<int>(track.property)] = track.curve.At(at);
        for (const auto& track : animation->slots)
            slots[track.slot].shown = &track.attachments[RoundToInt(track.curve.At(at))];
    }
    // Must come before the division below: with a fade of 0 at time 0, the list is emptied and 0 /
    // 0 never happens.
    if (time >= rig.fade) fadingFrom.clear();
    for (size_t i = 0; i < fadingFrom.size(); ++i) {
        // At 0.05 seconds into a fade of 0.2, a quarter of the new pose is in. Angles blend as
        // plain numbers, and what a slot shows switches at once.
        for (size_t k = 0; k < kStanding.size(); ++k)
            offsets[i][k] = Lerp(fadingFrom[i][k], offsets[i][k], time / rig.fade);
    }

    // Animations speak in the standing figure's axes, whichever way a bone points.
    for (int i = 0; i < Count(bones); ++i) {
        const Rig::Bone& standing = rig.bones[i];
        const auto [x, y, angle, scaleX, scaleY] = offsets[i];
        // Positions are local to the parent, so the shift is turned into its axes. If the parent's
        // x axis lies along the figure's y axis, (0, 5) becomes (5, 0).
        const Vec2 shift =
            standing.parent >= 0 ? rig.bones[standing.parent].standing.Inverse().Direction({x, y}) : Vec2{x, y};
        // A bone nearer to vertical has its own x axis along the figure's y, so the two scales
        // swap: (1, 2) is applied as (2, 1). At exactly 45 degrees they do not.
        const bool upright = std::abs(standing.standing.xAxis.y) > std::abs(standing.standing.xAxis.x);
        bones[i] = {standing.position + shift, standing.angle + angle,
                    upright ? Vec2{scaleY, scaleX} : Vec2{scaleX, scaleY}};
    }
}

void Skeleton::PlaceBones() {
    for (int i = 0; i < Count(bones); ++i) {
        const int parent = data->rig->bones[i].parent;
        const Affine local = Affine::From(bones[i].position, bones[i].angle, bones[i].scale);
        // Parents come first in the rig, so the parent's matrix is already this frame's.
        boneToFigure[i] = parent >= 0 ? boneToFigure[parent] * local : local;
    }
}

void SkeletonRenderer::Describe(Type<SkeletonRenderer>& type) { type.Extends<Renderer>(); }

void SkeletonRenderer::Validate(ContentReport& report) {
    if (!skeleton) report.Problem("a SkeletonRenderer needs a Skeleton on its object");
}

// Shared by Bounds and Draw so that both cover the same pictures. Slots are visited in rig order,
// which is back to front.
template <class Visit>
void SkeletonRenderer::ForEachPicture(const Visit& visit) const {
    if (!skeleton) return;
    for (int i = 0; i < Count(skeleton->slots); ++i) {
        const Skeleton::Slot& slot = skeleton->slots[i];
        for (const Skeleton::WornAttachment& attachment : slot.attachments) {
            if (!slot.shown || attachment.name != *slot.shown) continue;
            const Affine bone = object->WorldTransform() * skeleton->boneToFigure[skeleton->data->rig->slots[i].bone];
            for (const auto& picture : attachment.pictures) {
                // Null while a bound page is not there; such a picture is neither drawn nor
                // counted in the bounds.
                if (const Sprite* sprite = picture.Shown())
                    visit(*sprite, bone * picture.inBone, picture.tint * slot.color);
            }
        }
    }
}

Rect SkeletonRenderer::Bounds() const {
    // Starts from the object's position, so a figure without pictures still has a place.
    Rect box = Rect::Around(object->Position().XY(), {});
    ForEachPicture(
        [&](const Sprite& sprite, const Affine& place, Color) { box = box.Including(place.Bounds(sprite.Bounds())); });
    return box;
}

void SkeletonRenderer::Draw(DrawList& list) {
    ForEachPicture(
        [&](const Sprite& sprite, const Affine& place, Color tint) { list.DrawSprite(sprite, place, tint * color); });
}

}  // namespace roam
