#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/animation/curve.h"

namespace roam {

/// The keys of one channel of a controller.
struct ClipTrack {
    enum class Mode : unsigned char { Set, Add, Multiply };

    int channel = 0;
    Mode mode = Mode::Set;
    Curve curve;
};

struct ClipEvent {
    float time = 0;  ///< Seconds.
    int call = 0;    ///< Among the controller's calls.
};

struct Clip {
    float length = 0;  ///< Seconds; 0 for a pose.
    bool loops = false;
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events;  ///< In time order.
};

struct CrossFade {
    float seconds = 0;
    Ease ease = Ease::Smooth;
};

/// States and the ways between them. Parameters are numbered as in the controller, and all are ints.
struct StateMachine {
    struct Condition {
        enum class Test : unsigned char { Equal, Unequal, Less, Greater, Fired };

        int parameter = 0;
        Test test = Test::Equal;
        int value = 0;
    };
    struct Transition {
        int to = 0;
        std::vector<Condition> conditions;
        std::optional<float> exitTime;  ///< As a share of the clip that is left.
        CrossFade fade;
    };
    struct Write {
        int parameter = 0;
        int value = 0;
    };
    struct State {
        std::string name;
        int hash = 0;
        Clip clip;
        std::vector<Transition> transitions;  ///< In order of priority, those from any state included.
        std::vector<Write> onEnter;
        std::vector<Write> onExit;
    };

    std::vector<State> states;
    int initial = 0;
    bool startsFinished = false;  ///< The initial clip begins on its last keys, without its events.
};

/// One running state machine. It knows nothing of objects: it reads and writes parameters and reports what is due.
class StatePlayer {
public:
    /// What a step asks its animator to do once every layer has had its turn.
    struct Outcome {
        std::vector<int> usedTriggers;
        std::vector<int> calls;
    };

    explicit StatePlayer(const StateMachine& machine);

    /// Takes at most one transition, and gives it. Comes before Advance in a frame.
    const StateMachine::Transition* Choose(std::span<int> parameters, Outcome& outcome);
    /// Stops short at an exit time, so that the keys there are shown; the rest is made up in the next state.
    void Advance(float seconds, std::span<int> parameters, Outcome& outcome);
    void Jump(int state, float normalizedTime, std::span<int> parameters);
    /// Whether the state shows nothing, fires nothing and leaves only when a parameter changes, so that a step can
    /// be a mere `Rest` for as long as the parameters stay as they are.
    bool IsWaiting() const;
    /// What Advance does in a waiting state.
    void Rest(float seconds);

    const StateMachine::State& Current() const { return *state; }
    /// Whole cycles in the integer part. A pose counts seconds.
    float NormalizedTime() const;
    /// Where the current clip is to be sampled, in seconds.
    float ClipTime() const;

private:
    void Enter(int index, std::span<int> parameters);
    void Begin(std::span<int> parameters);
    double NextExit(float exitTime) const;
    void CollectCalls(double until, Outcome& outcome) const;

    const StateMachine* machine;
    const StateMachine::State* state;
    const StateMachine::Transition* due = nullptr;  ///< Its exit time was reached in the last step.
    double time = 0;                                ///< Seconds in this state.
    float owed = 0;                                 ///< Seconds by which the last step stopped short.
    bool begun = false;                             ///< The initial state has written its parameters.
    bool fresh = true;                              ///< The events at time 0 have yet to fire.
};

}  // namespace roam
