#pragma once
// The desktop's beep for refused keys and values held at a limit. Every beep of the windows
// goes through here; a test (or the message-box layer's script) can install a handler that
// counts the beeps instead of sounding them.

#include <functional>

namespace ovrel::ui {

using BeepHandler = std::function<void()>;

// Sounds the beep, or calls the installed handler.
void Beep();
// Installs a handler (an empty one restores the real beep) and returns the previous one.
BeepHandler SetBeepHandler(BeepHandler handler);

}  // namespace ovrel::ui
