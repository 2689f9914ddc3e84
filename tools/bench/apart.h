#pragma once

#include <functional>
#include <map>
#include <string>

namespace roam::bench {

/// Named figures, as a benchmark's counters show them.
using Figures = std::map<std::string, double>;
/// A figure whose name begins so is no figure: the rest of its name, with no space, is the benchmark's label.
constexpr char kLabel[] = "label:";

/// Runs `measure` in a child process and gives back its figures. Throws when the child fails.
///
/// Whatever draws is measured this way. The graphics library keeps threads and locks after it has stopped, and a
/// process forked from one that has drawn would wait on them for ever; so the benchmark process itself never draws.
Figures Apart(const std::function<Figures()>& measure);

}  // namespace roam::bench
