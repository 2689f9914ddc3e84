#pragma once

#include "platform/animation/curve.h"
#include "platform/resources/node.h"

namespace roam {

/// The length of a clip whose keys are all in lists.
inline constexpr float kDefaultClipLength = 0.5f;

/// One track as content writes it: a single value, a list spread over the clip, or a map from "seconds [easing]".
class WrittenKeys {
public:
    /// `width` is the number of floats in a value, or 0 for values that jump at their keys.
    WrittenKeys(const Node& node, int width, Ease defaultEase);

    /// The length that its own keys ask of the clip.
    float NaturalLength() const;
    /// The curve of one of a value's floats.
    Curve Part(int part, float clipLength) const;
    /// For values that jump: a curve that steps through `firstIndex` onward, one index for each of `Values`.
    Curve Steps(int firstIndex, float clipLength) const;
    const std::vector<Node>& Values() const { return values; }

private:
    float TimeOf(size_t key, float clipLength) const;

    int width;
    bool spread = false;
    std::vector<Node> values;
    std::vector<float> times;
    std::vector<Ease> eases;
};

Ease ReadEase(const std::string& name, const Node& where);
/// The words of a text, however many spaces part them.
std::vector<std::string> Words(const std::string& text);

}  // namespace roam
