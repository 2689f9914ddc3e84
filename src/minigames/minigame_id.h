#pragma once

namespace roam {

/// The games that scenes, catalogue rows and the results name. Content names one in lower case ("clickandjump"),
/// and the catalogue's minigame characters carry that name as their sub-category. No message or save file carries the
/// number, so new games go at the end only to keep the list readable.
enum class MinigameId {
    CLICKANDJUMP,
    MATCH4,
    CROSSROAD,
    BASKETBALL,
    TICTACTOE,
    SNAP,
    SOCCER,
    BOATRUSH,
    BURGER,
    DANCE,
    ICEE,
    DONUT,
    RUSH,
    POSTOFFICE,
    CASHFORTRASH
};

}  // namespace roam
