/*
 * Turns written clips, by recursion over names, lists and maps, into flat clips whose tracks and
 * events hold indices into one controller's channels and calls. Reading a map settles the clip's
 * length first, and only then adds its own tracks and events, since both are fitted to that
 * length. Path prefixes are handed down the recursion, while retiming and scaling are applied to
 * an included clip on its way back up. Channels and calls are only appended, so the indices in
 * clips read earlier stay valid.
 */
#include "platform/animation/clip_reader.h"

#include <algorithm>

#include "platform/animation/keys.h"
#include "platform/lists.h"
#include "platform/render/sprite.h"
#include "platform/resources/content.h"
#include "platform/scene/values.h"
#include "platform/text.h"

namespace roam {
namespace {

// Counts each step through a name, a list item or an included clip, so a clip that leads back to
// itself ends in an error instead of endless recursion.
constexpr int kMaxNesting = 16;
// Keys that ReadMap must not take for tracks. They are compared whole: a plain "speed" is an
// option, but "Mover.speed" is read as a field to animate.
constexpr std::string_view kOptions[] = {"length", "loop",   "ease", "clip", "target",    "amount", "speed",
                                         "delay",  "events", "next", "set",  "setOnExit", "fade",   "hold"};

/// The short names for parts of an object's pose.
struct PoseName {
    std::string_view name;
    const char* field;
    int firstPart;
    int width;
};
// "at" and "scale" cover x and y together, so z has to be named by itself. Width 0 is for a field
// that jumps instead of blending.
constexpr PoseName kPoseNames[] = {{"x", "at", 0, 1},         {"y", "at", 1, 1},         {"z", "at", 2, 1},
                                   {"at", "at", 0, 2},        {"angle", "angle", 0, 1},  {"scale", "scale", 0, 2},
                                   {"scaleX", "scale", 0, 1}, {"scaleY", "scale", 1, 1}, {"active", "active", 0, 0}};

std::string Joined(const std::string& outer, const std::string& inner) {
    return outer.empty() || inner.empty() ? outer + inner : outer + "/" + inner;
}

/// Cuts "a/b/last" into "a/b", which it gives, and "last", which stays.
std::string TakePath(std::string& text) {
    const size_t slash = text.rfind('/');
    if (slash == text.npos) return "";
    const std::string path = text.substr(0, slash);
    text.erase(0, slash + 1);
    return path;
}

/// The same for "Type.member". Null when no type is named.
const TypeInfo* TakeType(std::string& text, const Node& where) {
    const size_t dot = text.find('.');
    if (dot == text.npos) return nullptr;
    const TypeInfo* type = TypeInfo::Named(text.substr(0, dot));
    if (!type) where.Fail("unknown component \"" + text.substr(0, dot) + "\"");
    text.erase(0, dot + 1);
    return type;
}

const ValueType* CommonFieldType(const std::string& field) {
    if (field == "sprite") return ValueTypeOf<Asset<Sprite>>();
    if (field == "color") return ValueTypeOf<Color>();
    return field == "alpha" ? ValueTypeOf<float>() : nullptr;
}

// Clips played together last as long as the longest, and loop if either does. Track indices can be
// joined unchanged because both clips belong to the same controller.
void Merge(Clip& into, const Clip& other) {
    into.length = std::max(into.length, other.length);
    into.loops |= other.loops;
    into.tracks.insert(into.tracks.end(), other.tracks.begin(), other.tracks.end());
    into.events.insert(into.events.end(), other.events.begin(), other.events.end());
}

}  // namespace

struct ClipReader::Target {
    AnimatorController::Channel channel;  ///< Of its first float.
    int width = 0;
    ClipTrack::Mode mode = ClipTrack::Mode::Set;
};

ClipReader::ClipReader(AnimatorController& controller, std::map<std::string, Node> namedClips)
    : controller(controller), namedClips(std::move(namedClips)) {}

Clip ClipReader::Read(const Node& node, const std::string& child, int depth) {
    if (depth > kMaxNesting) node.Fail("this clip includes itself");
    Clip clip;
    if (node.IsScalar()) {
        // The controller's own clips hide shared ones of the same name.
        const auto own = namedClips.find(node.AsText());
        const Node named = own != namedClips.end() ? own->second : Content::Yaml("animators/clips.yaml")[node.AsText()];
        if (!named) node.Fail("unknown clip \"" + node.AsText() + "\"");
        clip = Read(named, child, depth + 1);
    } else if (node.IsList()) {
        for (const Node& item : node.Items()) Merge(clip, Read(item, child, depth + 1));
    } else {
        clip = ReadMap(node, child, depth);
    }
    // Stable, so that events at the same time keep their written order after clips have been
    // merged.
    std::ranges::stable_sort(clip.events, {}, &ClipEvent::time);
    return clip;
}

Clip ClipReader::ReadMap(const Node& map, const std::string& child, int depth) {
    Clip clip = map["clip"] ? ReadIncluded(map, child, depth) : Clip{};
    const Ease ease = map["ease"] ? ReadEase(map["ease"].AsText(), map["ease"]) : Ease::Smooth;
    std::vector<std::pair<Target, WrittenKeys>> tracks;
    for (const auto& [key, value] : map.Entries()) {
        if (Includes(kOptions, key)) continue;
        const Target target = ReadTarget(key, value, child);
        tracks.emplace_back(target, WrittenKeys(value, target.width, ease));
        clip.length = std::max(clip.length, tracks.back().second.NaturalLength());
    }
    const Node events = map["events"];
    // "end" is no number and counts as 0 here; AddEvents gives it the final length.
    for (const Node::Entry& event : events.Entries())
        clip.length = std::max(clip.length, ParseFloat(event.key).value_or(0));
    // A written length wins even when it is shorter: keys up to 0.5 and an event at 0.8 give 0.8,
    // but "length: 0.6" makes it 0.6, and AddEvents moves that event to 0.6.
    if (map["length"]) clip.length = map["length"].AsFloat();
    if (map["loop"]) clip.loops = map["loop"].AsBool();

    for (const auto& [target, keys] : tracks) AddTracks(clip, target, keys);
    AddEvents(clip, events, child);
    return clip;
}

Clip ClipReader::ReadIncluded(const Node& map, const std::string& child, int depth) {
    Clip clip = Read(map["clip"], Joined(child, map["target"] ? map["target"].AsText() : ""), depth + 1);
    const float amount = map["amount"] ? map["amount"].AsFloat() : 1;
    const float speed = map["speed"] ? map["speed"].AsFloat() : 1;
    const float delay = map["delay"] ? map["delay"].AsFloat() : 0;
    if (speed <= 0) map["speed"].Fail("the speed must be above 0");
    // Only the included clip is retimed, not tracks written beside it. With delay 0.5 and speed 2,
    // a key at 1 moves to 0.5 + 1 / 2 = 1, and a length of 2 becomes 1.5.
    const auto retime = [&](float& time) { time = delay + time / speed; };
    for (ClipTrack& track : clip.tracks) {
        for (Curve::Key& key : track.curve.keys) {
            retime(key.time);
            // An amount of 0.5 turns an added 10 into 5 and a factor of 1.2 into 1.1, so 0 cancels
            // either. Keys that set a value are left alone.
            if (track.mode == ClipTrack::Mode::Add) key.value *= amount;
            if (track.mode == ClipTrack::Mode::Multiply) key.value = LerpUnclamped(1, key.value, amount);
        }
    }
    for (ClipEvent& event : clip.events) retime(event.time);
    retime(clip.length);
    return clip;
}

ClipReader::Target ClipReader::ReadTarget(std::string key, const Node& where, const std::string& child) {
    Target target;
    if (key.ends_with('+') || key.ends_with('*')) {
        target.mode = key.back() == '+' ? ClipTrack::Mode::Add : ClipTrack::Mode::Multiply;
        key.pop_back();
    }
    AnimatorController::Channel& channel = target.channel;
    channel.source = where;
    // The path has to go before TakeType looks for a dot, or the dots of "..." would be found
    // first. "body/.../alpha" ends up as the field "alpha", deep, with the path "body".
    std::string path = TakePath(key);
    channel.deep = path.ends_with("...");
    channel.path = Joined(child, channel.deep ? TakePath(path) : path);
    channel.type = TakeType(key, where);
    channel.field = key;

    const auto* pose = std::ranges::find(kPoseNames, key, &PoseName::name);
    const bool isPose = !channel.type && pose != std::end(kPoseNames);
    if (isPose) {
        channel.type = TypeInfo::Named("Object");
        channel.field = pose->field;
        channel.part = pose->firstPart;
    }
    const FieldInfo* field = channel.type ? channel.type->FindField(channel.field) : nullptr;
    channel.valueType = channel.type ? (field ? field->valueType : nullptr) : CommonFieldType(key);
    if (!channel.valueType) where.Fail("there is no \"" + key + "\" to animate");
    target.width = isPose ? pose->width : channel.valueType->floatCount;
    if (channel.Jumps() && target.mode != ClipTrack::Mode::Set) where.Fail("only numbers can be added or multiplied");
    return target;
}

void ClipReader::AddTracks(Clip& clip, const Target& target, const WrittenKeys& keys) {
    AnimatorController::Channel wanted = target.channel;
    if (wanted.Jumps()) {
        const int index = ChannelFor(wanted);
        auto& values = controller.channels[index].values;
        // Clips share the channel's values, so this track's indices start at the count before its
        // own are added: with 3 already there, its first value becomes number 3.
        clip.tracks.push_back({index, target.mode, keys.Steps(Count(values), clip.length)});
        for (const Node& value : keys.Values()) {
            values.push_back(wanted.valueType->make());
            wanted.valueType->load(values.back().get(), value, {});
        }
    }
    // A field that jumps has no floats and skips this loop. For others, the keys count from part 0
    // but the channel from its first part: "scaleY" puts part 0 of its keys on part 1 of the
    // scale.
    for (int part = 0; part < target.width; ++part, ++wanted.part) {
        clip.tracks.push_back({ChannelFor(wanted), target.mode, keys.Part(part, clip.length)});
    }
}

void ClipReader::AddEvents(Clip& clip, const Node& events, const std::string& child) {
    for (const auto& [when, calls] : events.Entries()) {
        const std::optional<float> time = when == "end" ? clip.length : ParseFloat(when);
        if (!time) calls.Fail("expected seconds or \"end\", not \"" + when + "\"");
        for (const Node& written : calls.OneOrMany()) {
            const std::string& text = written.AsText();
            // "hand/Door.Open fast" gives path "hand", type Door, method "Open" and argument
            // "fast". The argument is split off first, so slashes and dots in it are kept.
            const size_t space = std::min(text.find(' '), text.size());
            AnimatorController::Call call{
                .method = text.substr(0, space), .argument = Trim(text.substr(space)), .source = written};
            call.path = Joined(child, TakePath(call.method));
            call.type = TakeType(call.method, written);
            clip.events.push_back({std::min(*time, clip.length), Count(controller.calls)});
            controller.calls.push_back(std::move(call));
        }
    }
}

// Gives the index of an equal channel, or adds one. The mode is not compared, so tracks that set,
// add to and multiply one field share its channel.
int ClipReader::ChannelFor(const AnimatorController::Channel& wanted) {
    const auto identity = [](const AnimatorController::Channel& channel) {
        return std::tie(channel.path, channel.deep, channel.type, channel.field, channel.part);
    };
    auto& channels = controller.channels;
    const auto found = std::ranges::find(channels, identity(wanted), identity);
    if (found != channels.end()) return static_cast<int>(found - channels.begin());
    channels.push_back(wanted);
    return Count(channels) - 1;
}

}  // namespace roam
