#pragma once

#include <array>

#include "items/doll_menu.h"

namespace roam {

class Button;

/// Whether the catalogue's doll of that id is of the category's age and sex.
bool IsOfCategory(const std::string& dollID, dollmenu::Category category);

/// The row of buttons in the HUD that picks which dolls the bar shows.
class dollCategoriesPanel : public Singleton<dollCategoriesPanel> {
public:
    static void Describe(Type<dollCategoriesPanel>& type);

    /// Sets the bool "selected" on that button's animator, and clears it on the others.
    void Highlight(dollmenu::Category category);

    void Start() override;

private:
    std::array<Ref<Button>, 7> buttons;  ///< By category.
};

}  // namespace roam
