#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace roam::play {

/// Why a line of a script failed.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The words of one script line, taken from the left. Whatever does not fit throws `Failure`.
class Words {
public:
    /// Splits at spaces. Double quotes keep a word together, and a '#' standing alone or first starts a comment.
    explicit Words(std::string_view line);

    bool AtEnd() const { return next == words.size(); }
    /// `what` names the expected word in the complaint.
    std::string Take(std::string_view what);
    float TakeNumber(std::string_view what);
    /// A number that is not negative.
    float TakeSeconds();
    /// Takes the next word if it is this one, unquoted.
    bool TakeIf(std::string_view word);
    /// The remaining words, joined by single spaces; at least one, which may be "".
    std::string TakeRest(std::string_view what);
    bool NextIsNumber() const;
    /// Complains of words left over.
    void Finish() const;

private:
    struct Word {
        std::string text;
        bool quoted = false;
    };
    std::vector<Word> words;
    size_t next = 0;
};

}  // namespace roam::play
