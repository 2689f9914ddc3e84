/*
 * Opens the system's text field through one shared instance and passes its reports on to the
 * caller's callback. Show stores the callback and creates the field, whose JSON reports then
 * arrive in OnCustomInputAction. Entered text goes to the callback as it is, while closing sends
 * nullopt, hides the cover and lets go of the field.
 */
#include "player/custom_input.h"
#include "platform/log.h"
#include "platform/scene/type.h"

namespace roam {

namespace {

// The order matters: these are the numbers in a report's "code", from 0 for Closed to 2 for Text.
enum class Report { Closed, KeyboardShown, Text };

}  // namespace

ROAM_COMPONENT(CustomInput);

void CustomInput::Describe(Type<CustomInput>& type) {
    type.Field("cover", &CustomInput::cover).Required();
    type.Method("OnClose", &CustomInput::OnClose);
}

void CustomInput::Show(const std::string& text, bool multiLines, CustomInputEnd callBack) {
    Log::Debug("CustomInput: Show");
    if (!instance) return;
    Log::Debug("CustomInput: Show inside");
    instance->customInputCallBack = std::move(callBack);
    if (instance->input) {
        Log::Debug("CustomInput: Already opened - close");
        Close();
    }
    if (!NativeTextInput::create) return;
    Log::Debug("CustomInput: Call show");
    instance->input = NativeTextInput::create(
        instance->WhileAlive([self = instance](const std::string& report) { self->OnCustomInputAction(report); }));
    instance->input->Show(text, multiLines);
}

void CustomInput::Close() {
    Log::Debug("CustomInput: Close");
    if (!instance || !instance->input) return;
    Log::Debug("CustomInput: Call close");
    // The member is emptied before the field closes, so a second Close made meanwhile finds
    // nothing to do.
    std::exchange(instance->input, nullptr)->Close();
}

// Close alone leaves the cover as it is; only this path hides it.
void CustomInput::OnClose() {
    cover->SetActive(false);
    Close();
}

void CustomInput::OnCustomInputAction(const std::string& data) {
    const Json report = Json::Parse(data).value_or(Json());
    const int code = report["code"].AsInt(-1);
    Log::Debug("CustomInput: callback ", code);  // What was typed may be a secret.

    const CustomInputEnd callBack = customInputCallBack;  // It may replace itself.
    // A code outside 0 to 2, such as the fallback -1, matches no case and is ignored.
    switch (static_cast<Report>(code)) {
        case Report::Text:
            if (callBack) callBack(report["data"].AsText());
            break;
        case Report::KeyboardShown:
            Log::Debug("CustomInput: keyboard height = ", report["data"].AsText());
            cover->SetActive(true);
            break;
        case Report::Closed:
            Log::Debug("CustomInput: proper close");
            if (callBack) callBack(std::nullopt);
            OnClose();
            break;
    }
}

}  // namespace roam
