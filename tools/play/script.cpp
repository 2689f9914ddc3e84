/*
 * Splits a script line into words and hands them out from the left. The constructor does all the
 * splitting and notes which words were quoted; the taking methods then move `next` forward, and
 * `Finish` throws if it has not reached the end.
 */
#include "script.h"

#include <algorithm>

#include "platform/text.h"

namespace roam::play {
namespace {

// The '\r' lets a line with a Windows ending split like any other.
constexpr std::string_view kBlank = " \t\r";

}  // namespace

Words::Words(std::string_view line) {
    for (size_t at = 0; (at = line.find_first_not_of(kBlank, at)) != line.npos;) {
        if (line[at] == '"') {
            // A quote opens only at a word's start: `a"b c"` gives `a"b` and `c"`. An empty pair
            // gives an empty word.
            const size_t close = line.find('"', at + 1);
            if (close == line.npos) throw Failure("a quote is not closed");
            words.push_back({std::string(line.substr(at + 1, close - at - 1)), true});
            at = close + 1;
            continue;
        }
        const size_t end = std::min(line.find_first_of(kBlank, at), line.size());
        const std::string_view word = line.substr(at, end - at);
        if (word == "#" || (words.empty() && word[0] == '#')) break;  // A later "#FF8800" is a colour.
        words.push_back({std::string(word), false});
        at = end;
    }
}

std::string Words::Take(std::string_view what) {
    if (AtEnd()) throw Failure(Concat("expected ", what));
    return words[next++].text;
}

float Words::TakeNumber(std::string_view what) {
    const std::string word = Take(what);
    const auto number = ParseFloat(word);
    if (!number) throw Failure(Concat("expected ", what, ", not \"", word, "\""));
    return *number;
}

float Words::TakeSeconds() {
    const float seconds = TakeNumber("seconds");
    if (seconds < 0) throw Failure("seconds cannot be negative");
    return seconds;
}

bool Words::TakeIf(std::string_view word) {
    // A quoted word is never a keyword, so quotes let a script use one as plain text.
    if (AtEnd() || words[next].quoted || words[next].text != word) return false;
    ++next;
    return true;
}

std::string Words::TakeRest(std::string_view what) {
    // Taken outside the loop, so that having no word at all throws.
    std::string rest = Take(what);
    while (!AtEnd()) rest += " " + Take(what);
    return rest;
}

bool Words::NextIsNumber() const { return !AtEnd() && !words[next].quoted && ParseFloat(words[next].text); }

void Words::Finish() const {
    if (!AtEnd()) throw Failure(Concat("unexpected \"", words[next].text, "\""));
}

}  // namespace roam::play
