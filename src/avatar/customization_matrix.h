#pragma once

#include "core/singleton.h"

namespace roam {

/// The user's own look, and the tables that every look is drawn from.
class CustomizationMatrix : public Singleton<CustomizationMatrix> {
public:
    bool IsGirl() const;
    /// A common hair item matches only in the current hair colour; any other always does.
    bool IsHairColorMatching(const std::string& itemID) const;
};

}  // namespace roam
