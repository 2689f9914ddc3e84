#pragma once

#include "core/singleton.h"

namespace roam {

/// Covers the screen while the scene changes. It outlives scenes.
class loadingscreen : public Singleton<loadingscreen> {
public:
    bool isLoading = false;

    bool IsFadeinCompleted() const;
};

}  // namespace roam
