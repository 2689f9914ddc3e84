#pragma once

#include <ostream>
#include <string>

namespace roam::bench {

/// Writes the name of each scene that the scene benchmarks visit, one a line. False, with the scenes named on standard
/// error, when a scene of the content is neither visited nor listed as one that no player reaches.
bool ListVisits(std::ostream& out);

/// Plays the visit's scripts as its benchmark does, from a fresh profile, but without drawing. False, with the reason
/// on standard error, when they fail or do not end in the visit's scene.
bool CheckVisit(const std::string& name);

}  // namespace roam::bench
