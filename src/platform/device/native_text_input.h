#pragma once

#include <functional>
#include <memory>
#include <string>

namespace roam {

/// A text field of the operating system, opened over the game with its keyboard. A desktop has none.
class NativeTextInput {
public:
    /// Takes the field's reports, each a JSON object with a "code" and a "data".
    using Listener = std::function<void(const std::string& report)>;

    /// Set by a port that has such a field.
    static inline std::function<std::unique_ptr<NativeTextInput>(Listener listener)> create;

    virtual ~NativeTextInput() = default;
    virtual void Show(const std::string& text, bool multiLines) = 0;
    virtual void Close() = 0;
};

}  // namespace roam
