/*
 * Builds a controller from its YAML in two steps: the sections of the files that it extends are
 * merged with its own into one set, which is then read into parameters, layers, channels and
 * calls. Written states become state machines as they stand, and each short form becomes a small
 * machine of its own, so the result holds only one kind of layer. Parameters are entered when
 * first mentioned. States and parameters are referred to by index, so once a transition or
 * condition exists they may be added to but not reordered.
 */
#include "platform/animation/controller.h"

#include <algorithm>

#include "platform/animation/clip_reader.h"
#include "platform/animation/keys.h"
#include "platform/lists.h"
#include "platform/resources/content.h"
#include "platform/text.h"

namespace roam {
namespace {

using Kind = AnimatorParameter::Kind;
using Condition = StateMachine::Condition;
using Transition = StateMachine::Transition;
using Entries = std::vector<Node::Entry>;

// Bounds a chain of extended files, which also ends one that leads back to itself.
constexpr int kMaxAncestors = 16;
// Seconds, for fading into a still pose or a loop when no fade is written.
constexpr float kPoseFade = 0.2f;

std::string FileOf(const std::string& path) { return "animators/" + path + ".yaml"; }

/// The sections of a controller, with those of the ones that it extends worked in.
struct Sections {
    void Take(const Node& node, int depth) {
        node.AllowOnly({"extends", "params", "clips", "states", "transitions", "layers", "loop", "start", "once",
                        "switch", "select"});
        // Bases are taken first, so that what follows overrides them, and a later base overrides
        // an earlier one.
        for (const Node& base : node["extends"].OneOrMany()) {
            if (!Content::Exists(FileOf(base.AsText())) || depth > kMaxAncestors)
                base.Fail("cannot extend \"" + base.AsText() + "\"");
            Take(Content::Yaml(FileOf(base.AsText())), depth + 1);
        }
        for (auto& [name, entries] : maps) {
            const Node section = node[name];
            for (const Node::Entry& entry : section.Entries()) {
                // An entry with a known key takes the old one's place in the order: a base with
                // "idle, run" and an own "run, jump" give "idle, run, jump". The entry is replaced
                // whole, not merged with the old one.
                const auto old = std::ranges::find(entries, entry.key, &Node::Entry::key);
                old != entries.end() ? void(*old = entry) : entries.push_back(entry);
            }
        }
        // Lines and layers have no key to match, so those of the bases stay and these are added
        // behind them.
        for (const Node& line : node["transitions"].OneOrMany()) transitions.push_back(line);
        for (const Node& layer : node["layers"].OneOrMany()) layers.push_back(layer);
        if (node["loop"]) loop = node["loop"];
        if (node["start"]) start = node["start"];
    }

    std::map<std::string, Entries> maps{{"params", {}}, {"clips", {}},  {"states", {}},
                                        {"once", {}},   {"switch", {}}, {"select", {}}};
    std::vector<Node> transitions;
    std::vector<Node> layers;
    Node loop;
    Node start;
};

/// A member of a clip that is written as a map; null for a name or a list.
Node Option(const Node& clip, std::string_view key) { return clip.IsMap() ? clip[key] : Node(); }

CrossFade ReadFade(const std::vector<std::string>& words, const Node& where) {
    const std::optional<float> seconds = words.empty() ? std::nullopt : ParseFloat(words[0]);
    if (!seconds || words.size() > 2) where.Fail("expected \"fade SECONDS [easing]\"");
    return {*seconds, words.size() == 2 ? ReadEase(words[1], where) : Ease::Smooth};
}

class ControllerReader {
public:
    ControllerReader(AnimatorController& controller, Sections sections)
        : controller(controller), sections(std::move(sections)), clips(controller, NamedClips()) {}

    // The order of these steps numbers the layers. Parameters come first because the first mention
    // fixes a parameter's kind, and because switches and selects choose their first state by its
    // initial value.
    void Read() {
        for (const auto& [name, value] : sections.maps["params"]) Declare(name, value);
        if (!sections.maps["states"].empty()) AddMachine(sections.maps["states"], sections.transitions);
        for (const Node& layer : sections.layers) {
            layer.AllowOnly({"states", "transitions"});
            AddMachine(layer.Require("states").Entries(), layer["transitions"].OneOrMany());
        }
        // This loops even if the clip itself says "loop: false".
        if (sections.loop) AddState(controller.layers.emplace_back(), "loop", sections.loop).clip.loops = true;
        if (sections.start) AddOnce("start", sections.start, false);
        for (const auto& [name, value] : sections.maps["switch"]) AddSwitch(name, value);
        for (const auto& [name, value] : sections.maps["select"]) AddSelect(name, value);
        for (const auto& [name, value] : sections.maps["once"]) AddOnce(name, value, true);
    }

private:
    // Called while the members are being set up, so `sections` must stay declared before `clips`.
    std::map<std::string, Node> NamedClips() {
        std::map<std::string, Node> named;
        for (const auto& [name, clip] : sections.maps["clips"]) named[name] = clip;
        return named;
    }

    // The kind matters only for a parameter that is new: a declared bool stays a bool when a
    // condition compares it with a number.
    int Parameter(const std::string& name, Kind kind) {
        if (controller.ParameterIndex(name) < 0) controller.parameters.push_back({name, kind});
        return controller.ParameterIndex(name);
    }

    // Numbers are tried before bools, so 1 makes an int and not true. For a trigger, the 1 means
    // fired.
    StateMachine::Write ReadWrite(const std::string& name, const Node& value) {
        if (value.AsText() == "trigger") return {Parameter(name, Kind::Trigger), 1};
        if (ParseInt(value.AsText())) return {Parameter(name, Kind::Int), value.AsInt()};
        return {Parameter(name, Kind::Bool), value.AsBool()};
    }

    void Declare(const std::string& name, const Node& value) {
        const StateMachine::Write initial = ReadWrite(name, value);
        AnimatorParameter& parameter = controller.parameters[initial.parameter];
        // ReadWrite gives 1 for a trigger, which would have it fired from the outset, so it begins
        // at 0.
        parameter.initial = parameter.kind == Kind::Trigger ? 0 : initial.value;
    }

    // Use the returned reference before adding another state, which may move the states in memory.
    StateMachine::State& AddState(StateMachine& machine, const std::string& name, const Node& node) {
        StateMachine::State state{name, static_cast<int>(StableHash(name)), clips.Read(node)};
        const Node onEnter = Option(node, "set");
        const Node onExit = Option(node, "setOnExit");
        for (const auto& [key, value] : onEnter.Entries()) state.onEnter.push_back(ReadWrite(key, value));
        for (const auto& [key, value] : onExit.Entries()) state.onExit.push_back(ReadWrite(key, value));
        return machine.states.emplace_back(std::move(state));
    }

    static int StateIndex(const StateMachine& machine, const std::string& name, const Node& where) {
        const auto found = std::ranges::find(machine.states, name, &StateMachine::State::name);
        if (found == machine.states.end()) where.Fail("unknown state \"" + name + "\"");
        return static_cast<int>(found - machine.states.begin());
    }

    void AddMachine(const Entries& states, std::vector<Node> transitions) {
        StateMachine machine;
        // All states are added before any transition, so that a line can name a state written
        // further down.
        for (const auto& [name, node] : states) AddState(machine, name, node);
        // Lines that begin with "any" go first and each "next" is added last, so a state lists its
        // transitions in that order.
        std::ranges::stable_partition(transitions, [](const Node& line) { return line.AsText().starts_with("any "); });
        for (const Node& line : transitions) AddTransition(machine, line);
        for (int i = 0; i < Count(states); ++i) {
            const Node next = Option(states[i].value, "next");
            if (next)
                machine.states[i].transitions.push_back(
                    {.to = StateIndex(machine, next.AsText(), next), .exitTime = 1});
        }
        controller.layers.push_back(std::move(machine));
    }

    /// "[not] name", or "name OP number".
    Condition ReadCondition(const std::vector<std::string>& words, const Node& where) {
        if (words.size() == 1) return {Parameter(words[0], Kind::Bool), Condition::Test::Unequal, 0};
        if (words.size() == 2 && words[0] == "not") return {Parameter(words[1], Kind::Bool), Condition::Test::Equal, 0};
        // The order must match that of Condition::Test, since the index is cast to it.
        constexpr std::string_view kTests[] = {"==", "!=", "<", ">"};
        if (words.size() != 3 || !Includes(kTests, words[1]) || !ParseInt(words[2])) where.Fail("malformed condition");
        return {Parameter(words[0], Kind::Int), static_cast<Condition::Test>(IndexOf(kTests, words[1])),
                *ParseInt(words[2])};
    }

    void ReadClause(Transition& transition, const std::string& keyword, const std::vector<std::string>& words,
                    const Node& where) {
        if (keyword == "if" || keyword == "and") {
            transition.conditions.push_back(ReadCondition(words, where));
        } else if (keyword == "fade") {
            transition.fade = ReadFade(words, where);
        } else if (keyword == "on" && words.size() == 1) {
            transition.conditions.push_back({Parameter(words[0], Kind::Trigger), Condition::Test::Fired, 0});
        } else if (keyword == "at" && words.size() == 1 && (words[0] == "end" || ParseFloat(words[0]))) {
            // "end" is no number and becomes 1, which is one whole cycle.
            transition.exitTime = ParseFloat(words[0]).value_or(1);
        } else {
            where.Fail("expected \"on\", \"if\", \"at\" or \"fade\" with its words, at \"" + keyword + "\"");
        }
    }

    /// What follows "FROM -> TO". A keyword's first word is never a keyword, so a parameter may be called "on".
    Transition ReadClauses(std::span<const std::string> words, const Node& where) {
        constexpr std::string_view kKeywords[] = {"on", "if", "and", "at", "fade"};
        Transition transition;
        for (size_t begin = 0, end; begin < words.size(); begin = end) {
            // The word after the keyword, and one more after "not", is taken without a look at it.
            // In "if not at fade 0.3" the first clause thus ends before index 3, with "at" as a
            // parameter, and "fade" starts the next.
            end = std::min(begin + (begin + 1 < words.size() && words[begin + 1] == "not" ? 3 : 2), words.size());
            while (end < words.size() && !Includes(kKeywords, words[end])) ++end;
            ReadClause(transition, words[begin], {words.begin() + begin + 1, words.begin() + end}, where);
        }
        // "A -> B" and "A -> B fade 0.3" name nothing to wait for, so they wait for the end of the
        // clip.
        if (transition.conditions.empty() && !transition.exitTime) transition.exitTime = 1;
        return transition;
    }

    void AddTransition(StateMachine& machine, const Node& line) {
        const std::vector<std::string> words = Words(line.AsText());
        const auto arrow =
            std::ranges::find_if(words, [](const std::string& word) { return word == "->" || word == "<->"; });
        // Catches both a missing arrow, which leaves 0 words, and one with nothing behind it,
        // which leaves 1.
        if (words.end() - arrow < 2) line.Fail("expected \"FROM -> TO ...\"");
        Transition transition = ReadClauses({arrow + 2, words.end()}, line);
        transition.to = StateIndex(machine, arrow[1], line);
        // With a trigger, "any" includes the target itself, so firing again starts it over.
        const bool fired = std::ranges::count(transition.conditions, Condition::Test::Fired, &Condition::test) > 0;

        for (auto from = words.begin(); from != arrow; ++from) {
            if (*from == "|") continue;
            if (*from == "any") {
                // A condition that goes on holding must not restart the state that it led to.
                for (int i = 0; i < Count(machine.states); ++i) {
                    if (i != transition.to || fired) machine.states[i].transitions.push_back(transition);
                }
                continue;
            }
            const int origin = StateIndex(machine, *from, line);
            machine.states[origin].transitions.push_back(transition);
            if (*arrow == "<->") AddWaysBack(machine.states[transition.to], origin, transition);
        }
    }

    // The opposite of "a and b" is "not a or not b", so each condition gets a transition of its
    // own: after "if armed and speed > 3", either not armed or speed < 4 leads back.
    static void AddWaysBack(StateMachine::State& state, int origin, const Transition& there) {
        for (Condition opposite : there.conditions) {
            switch (opposite.test) {
                case Condition::Test::Equal: opposite.test = Condition::Test::Unequal; break;
                case Condition::Test::Unequal: opposite.test = Condition::Test::Equal; break;
                // Values are whole numbers, so the opposite of "< 3" is "> 2".
                case Condition::Test::Less:
                    opposite = {opposite.parameter, Condition::Test::Greater, opposite.value - 1};
                    break;
                case Condition::Test::Greater:
                    opposite = {opposite.parameter, Condition::Test::Less, opposite.value + 1};
                    break;
                case Condition::Test::Fired: break;
            }
            state.transitions.push_back({origin, {opposite}, there.exitTime, there.fade});
        }
    }

    // A written fade wins. Without one, a clip that neither loops nor is a still pose of length 0
    // gets a fade of 0.
    static CrossFade FadeInto(const StateMachine::State& state, const Node& fade) {
        if (fade) return ReadFade(Words(fade.AsText()), fade);
        return {state.clip.length == 0 || state.clip.loops ? kPoseFade : 0};
    }

    // State 0 rests without a clip and state 1 plays it. With a trigger the machine waits in 0;
    // otherwise it begins in 1 and plays unasked.
    void AddOnce(const std::string& name, const Node& node, bool triggered) {
        StateMachine machine;
        AddState(machine, name + "_idle", {});
        AddState(machine, name, node);
        machine.initial = triggered ? 0 : 1;
        if (triggered) {
            const Transition fire{1, {{Parameter(name, Kind::Trigger), Condition::Test::Fired, 0}}};
            // State 1 gets it too, so firing while the clip plays starts it again.
            for (StateMachine::State& state : machine.states) state.transitions.push_back(fire);
        }
        if (!Option(node, "hold") || !node["hold"].AsBool())
            machine.states[1].transitions.push_back({.to = 0, .exitTime = 1});
        controller.layers.push_back(std::move(machine));
    }

    void AddSwitch(const std::string& name, const Node& node) {
        // Without "on" or "off" the whole node is the clip for true, and false has none. Its keys
        // are then not checked here, as a clip's keys may be names of fields.
        const bool hasSides = node.IsMap() && (node.Has("on") || node.Has("off"));
        if (hasSides) node.AllowOnly({"on", "off", "fade"});
        const int parameter = Parameter(name, Kind::Bool);
        StateMachine machine{.initial = controller.parameters[parameter].initial != 0, .startsFinished = true};
        AddState(machine, name + "_off", hasSides ? node["off"] : Node());
        AddState(machine, name + "_on", hasSides ? node["on"] : node);
        // The way into a state belongs to the other one: for `to` = 1, state 0 is left when the
        // parameter is not 0.
        for (const int to : {0, 1}) {
            const Condition wanted{parameter, to ? Condition::Test::Unequal : Condition::Test::Equal, 0};
            machine.states[1 - to].transitions.push_back(
                {to, {wanted}, {}, FadeInto(machine.states[to], Option(node, "fade"))});
        }
        controller.layers.push_back(std::move(machine));
    }

    void AddSelect(const std::string& name, const Node& node) {
        const int parameter = Parameter(name, Kind::Int);
        StateMachine machine{.startsFinished = true};
        AddState(machine, name + "_none", {});
        // ways[i] leads into state i. Way 0 needs the parameter to differ from every listed
        // number: with the keys 1 and 2 it asks for != 1 and != 2, while way 2 asks for == 2.
        std::vector<Transition> ways{{.fade = FadeInto(machine.states[0], node["fade"])}};
        for (const auto& [key, clip] : node.Entries()) {
            if (key == "fade") continue;
            const std::optional<int> number = ParseInt(key);
            if (!number) clip.Fail("expected a whole number, not \"" + key + "\"");
            const CrossFade fade = FadeInto(AddState(machine, name + "_" + key, clip), node["fade"]);
            // Count(ways) is the index of the state just added, as long as its way is pushed only
            // afterwards.
            if (*number == controller.parameters[parameter].initial) machine.initial = Count(ways);
            ways[0].conditions.push_back({parameter, Condition::Test::Unequal, *number});
            ways.push_back({Count(ways), {{parameter, Condition::Test::Equal, *number}}, {}, fade});
        }
        // Each state gets the ways to all others, so a change from 1 to 2 goes straight there. The
        // way to itself is left out, as its condition goes on holding and would restart the state.
        for (int from = 0; from < Count(ways); ++from) {
            std::ranges::copy_if(ways, std::back_inserter(machine.states[from].transitions),
                                 [&](const Transition& way) { return way.to != from; });
        }
        controller.layers.push_back(std::move(machine));
    }

    AnimatorController& controller;
    Sections sections;
    ClipReader clips;
};

}  // namespace

// A missing file gives null here, while a missing base in "extends" is an error.
std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& path) {
    return Content::Exists(FileOf(path)) ? FromNode(Content::Yaml(FileOf(path))) : nullptr;
}

std::shared_ptr<AnimatorController> AnimatorController::FromNode(const Node& node) {
    Sections sections;
    sections.Take(node, 0);
    const auto controller = std::make_shared<AnimatorController>();
    ControllerReader(*controller, std::move(sections)).Read();
    return controller;
}

int AnimatorController::ParameterIndex(std::string_view name) const {
    const auto found = std::ranges::find(parameters, name, &AnimatorParameter::name);
    return found != parameters.end() ? static_cast<int>(found - parameters.begin()) : -1;
}

}  // namespace roam
