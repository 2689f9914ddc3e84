#pragma once

#include "platform/ui/control.h"

namespace roam {

class Label;

/// Text that the player types, always at its end. A tap gives it the focus; Enter or a touch elsewhere takes it away.
/// The calls of `onChange`, `onEndEdit` and `onSubmit` are offered the text: typing and SetText both call `onChange`,
/// and `onEndEdit` runs whenever the focus goes, by Enter or otherwise.
class InputField : public Control {
public:
    /// What may be typed. An e-mail address has no spaces; a password shows as dots.
    enum class Kind { Text, Digits, Email, Password };

    static void Describe(Type<InputField>& type);

    Kind kind = Kind::Text;
    int characterLimit = 0;   ///< 0 for none.
    Ref<Label> label;         ///< Shows the text.
    Ref<Object> placeholder;  ///< Shown while it is empty and without the focus.

    const std::string& Text() const { return text; }
    /// Drops what could not have been typed.
    void SetText(std::string_view value);

    bool HasFocus() const;
    void Focus();
    /// Gives up the focus without reporting the end of an edit.
    void Blur();

    void OnBuilt() override { Show(); }
    void Update() override;
    void OnDisable() override { Blur(); }
    void OnPointerClick(const PointerEvent&) override;

private:
    void Show();
    void EndEdit();
    bool IsTouchedElsewhere() const;

    std::string text;
    int64_t focusedInFrame = 0;
    std::vector<Call> onChange, onEndEdit, onSubmit;
};

}  // namespace roam
