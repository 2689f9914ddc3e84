#pragma once

#include <string>

namespace roam::play {

class Words;

/// `OBJECT Component.field [COMPARISON] VALUE`
class Expectation {
public:
    explicit Expectation(Words& words);

    /// What is the case instead; "" when it holds. Throws `Failure` when it never could.
    std::string Mismatch() const;

private:
    std::string objectName;
    std::string fieldPath;
    std::string comparison = "==";
    std::string wanted;
};

}  // namespace roam::play
