/*
 * Reads one track of content into keys and turns them into curves. The constructor tells a map, a
 * list of keys and a single value apart, and fills `values`, `times` and `eases` in step, one
 * entry for each key. Keys from a list have no times of their own, so TimeOf spreads them over the
 * clip length that Part and Steps are given.
 */
#include "platform/animation/keys.h"

#include <algorithm>
#include <array>

#include "platform/lists.h"
#include "platform/text.h"

namespace roam {
namespace {

constexpr int kColorWidth = 4;

/// Tells the pair [1, 2] or the colour [1, 0, 0] from a list of keys.
bool IsOneValue(const Node& list, int width) {
    // Text of six characters or more is no component, even if it parses as a number: [112233,
    // 445566, 778899] is three keys.
    const auto isNumber = [](const Node& item) {
        return item.IsScalar() && item.AsText().size() < 6 && ParseFloat(item.AsText());
    };
    const int count = Count(list.Items());
    if (width == kColorWidth) return (count == 3 || count == 4) && std::ranges::all_of(list.Items(), isNumber);
    // With width 3, [1, 2] is one value but [1, 2, 3, 4] is four keys. With width 0 or 1 a list is
    // always keys.
    return width > 1 && count >= 2 && count <= width && std::ranges::all_of(list.Items(), &Node::IsScalar);
}

float PartOf(const Node& value, int part, int width) {
    if (width == kColorWidth) {
        const Color color = value.AsColor();
        return std::array{color.r, color.g, color.b, color.a}[part];
    }
    if (!value.IsList()) return value.AsFloat();
    const Vec3 vector = value.AsVec3();
    return std::array{vector.x, vector.y, vector.z}[part];
}

}  // namespace

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words = Split(text, ' ');
    std::erase(words, "");
    return words;
}

Ease ReadEase(const std::string& name, const Node& where) {
    const std::optional<Ease> ease = EaseNamed(name);
    // Fail throws, which keeps the dereference below from meeting an empty optional.
    if (!ease) where.Fail("unknown easing \"" + name + "\"");
    return *ease;
}

WrittenKeys::WrittenKeys(const Node& node, int width, Ease defaultEase) : width(width) {
    if (node.IsMap()) {
        for (const auto& [key, value] : node.Entries()) {
            const std::vector<std::string> words = Words(key);
            const std::optional<float> time = words.empty() ? std::nullopt : ParseFloat(words[0]);
            if (!time || words.size() > 2) value.Fail("expected \"seconds [easing]\", not \"" + key + "\"");
            if (!times.empty() && *time <= times.back()) value.Fail("keys must be in time order");
            times.push_back(*time);
            eases.push_back(words.size() == 2 ? ReadEase(words[1], value) : defaultEase);
            values.push_back(value);
        }
    } else {
        // An empty list is not one value, so it counts as spread and fails at the check below for
        // want of values.
        spread = node.IsList() && !IsOneValue(node, width);
        values = spread ? node.Items() : std::vector{node};
        times.assign(values.size(), 0);
        eases.assign(values.size(), defaultEase);
    }
    if (values.empty()) node.Fail("a track needs a key");
}

float WrittenKeys::NaturalLength() const { return spread ? kDefaultClipLength : times.back(); }

float WrittenKeys::TimeOf(size_t key, float clipLength) const {
    if (!spread) return times[key];
    // Values that jump each get a share of the clip, the last one too: four over 0.5 s start at 0,
    // 0.125, 0.25 and 0.375. Others reach the last key at the very end: three stand at 0, 0.25 and
    // 0.5. The minimum of 1 avoids dividing by zero for a single key.
    const size_t shares = width == 0 ? values.size() : std::max<size_t>(values.size() - 1, 1);
    return clipLength * static_cast<float>(key) / static_cast<float>(shares);
}

Curve WrittenKeys::Part(int part, float clipLength) const {
    Curve curve;
    for (size_t i = 0; i < values.size(); ++i)
        curve.keys.push_back({TimeOf(i, clipLength), PartOf(values[i], part, width), eases[i]});
    return curve;
}

// The curve carries indices as floats, which Playback rounds back to look up the channel's values.
Curve WrittenKeys::Steps(int firstIndex, float clipLength) const {
    Curve curve;
    for (size_t i = 0; i < values.size(); ++i)
        curve.keys.push_back({TimeOf(i, clipLength), static_cast<float>(firstIndex + i), Ease::Step});
    return curve;
}

}  // namespace roam
