/*
 * Edits a line of text and tracks which single field has the focus, in a variable shared by all
 * fields. Typing and code both go through SetText, which filters, limits, redraws and then calls
 * onChange. Update reads the keyboard only for the focused field, and EndEdit gives up the focus
 * before it reports the text.
 */
#include "platform/ui/input_field.h"

#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/ui/interface.h"
#include "platform/ui/label.h"

namespace roam {
namespace {

Ref<InputField> focused;

// In UTF-8 the bytes that continue a character have the form 10xxxxxx; any other byte starts one.
bool BeginsCharacter(char byte) { return (byte & 0xC0) != 0x80; }

// The byte is unsigned so that the parts of multi-byte characters compare above a space and pass,
// except for Digits.
bool Allows(InputField::Kind kind, unsigned char byte) {
    if (kind == InputField::Kind::Digits) return byte >= '0' && byte <= '9';
    return kind == InputField::Kind::Email ? byte > ' ' : byte >= ' ';
}

std::string WithoutLastCharacter(std::string text) {
    while (!text.empty() && !BeginsCharacter(text.back())) text.pop_back();
    if (!text.empty()) text.pop_back();
    return text;
}

std::string Dotted(const std::string& text) {
    std::string dots;
    for (const char byte : text) {
        if (BeginsCharacter(byte)) dots += "•";
    }
    return dots;
}

}  // namespace

ROAM_COMPONENT(InputField);

void InputField::Describe(Type<InputField>& type) {
    type.Extends<Control>();
    type.Field("text", &InputField::text);
    type.Field("kind", &InputField::kind);
    type.Field("characterLimit", &InputField::characterLimit);
    type.Field("label", &InputField::label).Required();
    type.Field("placeholder", &InputField::placeholder);
    type.Field("onChange", &InputField::onChange);
    type.Field("onEndEdit", &InputField::onEndEdit);
    type.Field("onSubmit", &InputField::onSubmit);
    type.Property("hasFocus", &InputField::HasFocus);
    type.Method("Focus", &InputField::Focus);
}

void InputField::SetText(std::string_view value) {
    std::string kept;
    int characters = 0;
    for (const char byte : value) {
        if (!Allows(kind, byte)) continue;
        // Only first bytes count, so the cut never splits a character. With a limit of 2, "añb"
        // keeps "añ", which is three bytes.
        if (BeginsCharacter(byte) && ++characters > characterLimit && characterLimit > 0) break;
        kept += byte;
    }
    if (kept == text) return;
    text = kept;
    Show();
    // Passes the local copy, which stays the same even if a callback sets the text again.
    InvokeAll(onChange, kept);
}

bool InputField::HasFocus() const { return focused == this; }

void InputField::Focus() {
    if (!interactable || !IsActiveAndEnabled()) return;
    focusedInFrame = Time::Frame();
    if (HasFocus()) return;
    // The old field must finish first: its Blur clears `focused` and turns text input off, which
    // would undo the lines below.
    if (focused) focused->EndEdit();
    focused = this;
    Device::SetTextInput(true);
    Show();
}

void InputField::Blur() {
    // Keeps a field without the focus, when disabled for instance, from turning off text input for
    // the one that has it.
    if (!HasFocus()) return;
    focused = nullptr;
    Device::SetTextInput(false);
    Show();
}

void InputField::Update() {
    if (!HasFocus()) return;
    if (!interactable) return Blur();
    // An Enter pressed in the frame that gave the focus does not submit, so one key press cannot
    // run through two fields.
    if (Input::KeyPressed(Key::Enter) && focusedInFrame != Time::Frame()) {
        EndEdit();
        InvokeAll(onSubmit, text);
        return;
    }
    if (Input::KeyPressed(Key::Backspace)) SetText(WithoutLastCharacter(text));
    if (!Input::TypedText().empty()) SetText(text + Input::TypedText());
    if (IsTouchedElsewhere()) EndEdit();
}

void InputField::OnPointerClick(const PointerEvent&) { Focus(); }

void InputField::Show() {
    if (placeholder) placeholder->SetActive(text.empty() && !HasFocus());
    if (!label) return;
    // Keeps typed angle brackets from being read as tags.
    label->tags = false;
    label->showCaret = HasFocus();
    label->SetText(kind == Kind::Password ? Dotted(text) : text);
}

void InputField::EndEdit() {
    Blur();
    const std::string entered = text;
    InvokeAll(onEndEdit, entered);
}

bool InputField::IsTouchedElsewhere() const {
    if (!Input::PointerPressed() || focusedInFrame == Time::Frame()) return false;
    const Ref<Object> hit = Interface::HitAt(Input::PointerPosition());
    return !hit || !hit->IsWithin(object);
}

}  // namespace roam
