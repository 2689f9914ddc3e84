#pragma once

#include "core/singleton.h"

namespace roam {

class Label;

/// The HUD's newspaper: the news that the configuration gives, one piece a page. Its button shows while there is news;
/// after an update of the game it opens by itself once, a while after the town's tutorial is done. From it a grown-up
/// reaches the parents menu, behind the question.
class newspanel : public Singleton<newspanel> {
public:
    static constexpr float kAutomaticDelay = 11;  ///< Seconds of free play before the news opens by itself.

    static void Describe(Type<newspanel>& type);
    void Update() override;

    /// `automatic` when it opens by itself rather than by its button.
    void Show(bool automatic);
    void CloseClick();
    void NextPage();
    void OpenParentsMenu();

    int page = 0;

private:
    void ShowPage();

    Ref<Object> bgObject;  ///< The popup.
    Ref<Object> fxObject;  ///< A glint on the button while the newspaper is shut.
    Ref<Object> newsButton;
    Ref<Object> nextButton;
    Ref<Label> titleText;
    Ref<Label> bodyText;
    Ref<Object> mainContent;
    float timer = 0;
};

}  // namespace roam
