#pragma once

#include <optional>

#include "platform/device/native_text_input.h"
#include "platform/scene/component.h"

namespace roam {

/// Takes text from the system's own text field, and covers the interface while its keyboard is up.
class CustomInput : public Component {
public:
    /// Hears each text that is entered, and nothing when the field is closed.
    using CustomInputEnd = std::function<void(const std::optional<std::string>& text)>;

    static void Describe(Type<CustomInput>& type);

    Ref<Object> cover;

    /// Replaces a field that is open. Nothing opens on a system without one.
    static void Show(const std::string& text, bool multiLines, CustomInputEnd callBack);
    static void Close();
    /// For a tap on the cover.
    void OnClose();
    void OnCustomInputAction(const std::string& data);

    void Wake() override { instance = this; }

private:
    static inline Ref<CustomInput> instance;

    CustomInputEnd customInputCallBack;
    std::unique_ptr<NativeTextInput> input;
};

}  // namespace roam
