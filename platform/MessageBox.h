#pragma once

#include <string_view>

namespace platform {

enum class MessageBoxIcon { Information, Warning, Error };

// The answer of a box with its one button.
constexpr int IDOK = 1;

// Shows a box with an OK button and waits until it is closed; callable from
// any thread. While an event pump runs, a box asked for on another thread is
// shown by the pump's thread (the desktop wants boxes without a parent on the
// main thread); the caller waits meanwhile. Without a display the box is
// written to stderr as "title: text", as it is when a close signal ends the
// box. Title and text are 8-bit.
int ShowMessageBox(std::string_view title, std::string_view text, MessageBoxIcon icon);
// The box as it is written without a display, for one that cannot be shown.
void WriteMessageBoxText(std::string_view title, std::string_view text);

// The calling thread becomes (or stops being) the one that shows the boxes
// other threads ask for; it must then call ServeMessageBoxes regularly.
// The event pump does all three.
void BeginServingMessageBoxes();
void EndServingMessageBoxes();
void ServeMessageBoxes();

} // namespace platform
