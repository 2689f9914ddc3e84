/*
 * Turns parsed YAML nodes into bones, slots, animations and a fade time, in that order. Each entry
 * is checked against the rig as read so far, so parents, bones and slots are found by name once
 * and kept as indices. An unknown name ends in Node::Fail, and the code after such a call relies
 * on it not returning. An animation is read in two passes, because its curves are built against a
 * length that is known only after its tracks have been seen.
 */
#include "platform/skeleton/rig_reader.h"

#include <algorithm>

#include "platform/animation/keys.h"
#include "platform/lists.h"
#include "platform/text.h"

namespace roam {
namespace {

using Property = Rig::Animation::Property;

// `width` is how many numbers each key holds, written to consecutive properties from `first` on. A
// width of 0 marks a slot track, which does not use `first`.
struct TrackName {
    std::string_view name;
    Property first;
    int width;
};
// "at" starts at X with width 2 and so fills X and Y, and "scale" fills ScaleX and ScaleY. This
// depends on the order of the enumerators in Property.
constexpr TrackName kTrackNames[] = {{"x", Property::X, 1},           {"y", Property::Y, 1},
                                     {"at", Property::X, 2},          {"angle", Property::Angle, 1},
                                     {"scale", Property::ScaleX, 2},  {"scaleX", Property::ScaleX, 1},
                                     {"scaleY", Property::ScaleY, 1}, {"show", Property::X, 0}};

int RequireBone(const Rig& rig, const std::string& name, const Node& where) {
    if (rig.BoneIndex(name) < 0) where.Fail("unknown bone \"" + name + "\"");
    return rig.BoneIndex(name);
}

// The parent must already be in the rig, which keeps the bones parents first, as
// Skeleton::PlaceBones needs them.
Rig::Bone ReadBone(const Rig& rig, const std::string& name, const Node& node) {
    node.AllowOnly({"parent", "at", "angle"});
    Rig::Bone bone{name, node["parent"] ? RequireBone(rig, node["parent"].AsText(), node) : -1, ReadPlacement(node)};
    // The written placement is on the standing figure, while position and angle are local to the
    // parent. With an unturned parent at (10, 0), a bone at (10, 5) gets the position (0, 5).
    const Affine local = bone.parent >= 0 ? rig.bones[bone.parent].standing.Inverse() * bone.standing : bone.standing;
    bone.position = local.origin;
    bone.angle = local.xAxis.Angle();
    return bone;
}

Rig::Slot ReadSlot(const Rig& rig, const std::string& name, const Node& node) {
    // A plain value is short for the bone alone: `hat: head` reads as `hat: {bone: head}`.
    const Node map = node.IsScalar() ? node.MakeMap({{"bone", node}}) : node;
    map.AllowOnly({"bone", "part", "color", "hidden"});
    Rig::Slot slot{name, RequireBone(rig, map.Require("bone").AsText(), map)};
    for (const Node& part : map["part"].OneOrMany()) {
        slot.parts.push_back(part.IsScalar() ? Rig::Slot::Part{part.AsText()}
                                             : Rig::Slot::Part{part.Require("sprite").AsText(), ReadPlacement(part)});
    }
    // Without parts, a slot called "Left Hand" takes the sprite suffix "left-hand".
    if (slot.parts.empty()) slot.parts.push_back({ToLower(Replace(name, " ", "-"))});
    if (map["color"]) slot.color = map["color"].AsColor();
    slot.hidden = map["hidden"] && map["hidden"].AsBool();
    return slot;
}

// Keeps at most one track for each bone and property, so a later `like` overrides an earlier one
// and the animation's own keys override both.
void Put(Rig::Animation& animation, Rig::Animation::BoneTrack track) {
    std::erase_if(animation.bones,
                  [&](const auto& old) { return old.bone == track.bone && old.property == track.property; });
    animation.bones.push_back(std::move(track));
}

void AddTrack(const Rig& rig, Rig::Animation& animation, const std::string& owner, const TrackName& kind,
              const WrittenKeys& keys) {
    const Node& where = keys.Values().front();
    for (int part = 0; part < kind.width; ++part) {
        const auto property = static_cast<Property>(static_cast<int>(kind.first) + part);
        Put(animation, {RequireBone(rig, owner, where), property, keys.Part(part, animation.length)});
    }
    if (kind.width > 0) return;
    // Skeleton::Sample uses the curve's value as an index into `attachments`, so these must stay
    // in the order of the keys.
    Rig::Animation::SlotTrack track{rig.SlotIndex(owner), {}, keys.Steps(0, animation.length)};
    if (track.slot < 0) where.Fail("unknown slot \"" + owner + "\"");
    for (const Node& value : keys.Values()) {
        // For a slot "hat", "true" stands for the attachment "hat" and "false" for the empty name.
        track.attachments.push_back(value.AsText() == "true" ? owner : value.AsText() == "false" ? "" : value.AsText());
    }
    animation.slots.push_back(std::move(track));
}

Rig::Animation ReadAnimation(const Rig& rig, const std::string& name, const Node& node) {
    Rig::Animation animation{name};
    for (const Node& like : node["like"].OneOrMany()) {
        const Rig::Animation* earlier = rig.FindAnimation(like.AsText());
        if (!earlier) like.Fail("unknown animation \"" + like.AsText() + "\"");
        animation.length = std::max(animation.length, earlier->length);
        for (const auto& track : earlier->bones) Put(animation, track);
        // Slot tracks are appended, not replaced. Sample applies them in order, so the last one
        // for a slot wins.
        animation.slots.insert(animation.slots.end(), earlier->slots.begin(), earlier->slots.end());
    }
    // Held back until the loop has seen all keys and the length is settled.
    std::vector<std::tuple<std::string, const TrackName*, WrittenKeys>> tracks;
    for (const auto& [key, value] : node.Entries()) {
        if (key == "like" || key == "length") continue;
        // The split is at the last slash, so an owner's name may contain slashes. Without one,
        // npos + 1 wraps to 0 and the whole key is looked up, then refused below.
        const size_t slash = key.rfind('/');
        const TrackName* kind = std::ranges::find(kTrackNames, key.substr(slash + 1), &TrackName::name);
        if (slash == key.npos || kind == std::end(kTrackNames)) value.Fail("unknown track \"" + key + "\"");
        const WrittenKeys keys(value, kind->width, Ease::Smooth);
        animation.length = std::max(animation.length, keys.NaturalLength());
        tracks.emplace_back(key.substr(0, slash), kind, keys);
    }
    // A written length beats the longest track, whether it is shorter or longer.
    if (node["length"]) animation.length = node["length"].AsFloat();
    for (const auto& [owner, kind, keys] : tracks) AddTrack(rig, animation, owner, *kind, keys);
    return animation;
}

}  // namespace

Affine ReadPlacement(const Node& map) {
    Vec2 scale = map["scale"] ? map["scale"].AsVec2() : Vec2{1, 1};
    // Mirroring flips x on top of any scale: a scale of (2, 1) becomes (-2, 1).
    if (map["mirror"] && map["mirror"].AsBool()) scale.x = -scale.x;
    return Affine::From(map["at"] ? map["at"].AsVec2() : Vec2{}, map["angle"] ? map["angle"].AsFloat() : 0, scale);
}

void ReadRigSections(Rig& rig, const Node& file) {
    for (const auto& [name, node] : file["bones"].Entries()) rig.bones.push_back(ReadBone(rig, name, node));
    for (const auto& [name, node] : file["slots"].Entries()) rig.slots.push_back(ReadSlot(rig, name, node));
    for (const auto& [name, node] : file["animations"].Entries())
        rig.animations.push_back(ReadAnimation(rig, name, node));
    // With several files, the last one that has a fade decides.
    if (file["fade"]) rig.fade = file["fade"].AsFloat();
}

}  // namespace roam
