#pragma once

// Where the kit hands its boxes and modal windows to a test's DialogDriver. For the kit's own
// files only; programs and tests use MsgBox.h, Modal.h and DialogDriver.h.

#include <QFont>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QDialog;
class QWidget;

namespace forms {

class InputBoxDialog;
class MessageBoxDialog;
struct ShownWindow;

// How the test answered a common dialog.
struct CommonDialogReply
{
    enum Kind {
        Cancel,  // cancelled, or put away unanswered
        Confirm, // OK with the dialog's starting values
        Color,
        Font,
        Files,
        Printer,
        Worked, // a worker worked the real dialog, which `dialog` holds as it was left
    };

    Kind kind = Cancel;
    long color = 0;
    QFont font;
    long fontColor = -1;
    QStringList files;
    QString printer;
    int copies = 1;
    std::unique_ptr<QDialog> dialog;

    CommonDialogReply();
    ~CommonDialogReply();
    CommonDialogReply(CommonDialogReply &&) noexcept;
    CommonDialogReply &operator=(CommonDialogReply &&) noexcept;
};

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
    // Records a common dialog (`shown.name` says which) and answers it as the test asked;
    // `makeDialog` builds the real dialog for a worker.
    static CommonDialogReply
    commonDialog(const ShownWindow &shown,
                 const std::function<std::unique_ptr<QDialog>()> &makeDialog);
};

} // namespace forms
