#pragma once

// Where the kit hands its boxes and modal windows to a test's DialogDriver. For the kit's own
// files only; programs and tests use MsgBox.h, Modal.h and DialogDriver.h.

#include <QString>

class QWidget;

namespace forms {

class InputBoxDialog;
class MessageBoxDialog;

struct DriverHooks
{
    // Is a test driving the boxes and modal windows?
    static bool active();
    // Answers the box as the test asked and returns the answer.
    static int messageBox(MessageBoxDialog &box);
    // Returns the text the input box gives back (empty for Cancel).
    static QString inputBox(InputBoxDialog &box);
    // Works the modal window as the test asked; the window is hidden or closed afterwards.
    static void window(QWidget &window);
};

} // namespace forms
