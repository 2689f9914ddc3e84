#pragma once

#include <map>

#include "platform/animation/controller.h"

namespace roam {

class WrittenKeys;

/// Reads the clips of one controller, and enters the channels and calls that they use in it.
class ClipReader {
public:
    ClipReader(AnimatorController& controller, std::map<std::string, Node> namedClips);

    /// A name, a list of clips to play together, or a map. The keys that belong to a state are passed over.
    Clip Read(const Node& node) { return Read(node, "", 0); }

private:
    struct Target;

    Clip Read(const Node& node, const std::string& child, int depth);
    Clip ReadMap(const Node& map, const std::string& child, int depth);
    Clip ReadIncluded(const Node& map, const std::string& child, int depth);
    static Target ReadTarget(std::string key, const Node& where, const std::string& child);
    void AddTracks(Clip& clip, const Target& target, const WrittenKeys& keys);
    void AddEvents(Clip& clip, const Node& events, const std::string& child);
    int ChannelFor(const AnimatorController::Channel& wanted);

    AnimatorController& controller;
    std::map<std::string, Node> namedClips;
};

}  // namespace roam
