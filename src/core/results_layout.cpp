/*
 * Finds a layout by name in a fixed table, after bringing the name to one spelling: "Two-Player"
 * is looked up as "two_player".
 */
#include "core/results_layout.h"

#include <array>
#include <string>
#include <utility>

#include "platform/text.h"

namespace roam {

std::optional<ResultsLayout> ResultsLayoutNamed(std::string_view name) {
    using L = ResultsLayout;
    // Names here must be in lower case with underscores, or the converted name can never equal
    // them.
    static constexpr std::array<std::pair<std::string_view, ResultsLayout>, 8> kNames{{
        {"single_score", L::SINGLE_SCORE},
        {"two_player", L::TWO_PLAYER},
        {"multi_player", L::MULTI_PLAYER},
        {"no_score", L::NO_SCORE},
        {"made", L::MADE},
        {"buttons", L::BUTTONS_ONLY},
        {"levelup_only", L::LEVELUP_ONLY},
        {"mission", L::MISSION},
    }};
    const std::string wanted = Replace(ToLower(name), "-", "_");
    for (const auto& [known, layout] : kNames) {
        if (known == wanted) return layout;
    }
    return std::nullopt;
}

}  // namespace roam
