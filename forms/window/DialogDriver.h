#pragma once

// Drives message boxes, input boxes and modal windows in tests, so that no test waits on a
// user. While a driver exists, each box or modal window that comes up takes the next queued
// step: an answer, a text, a close, or a function that works the window (presses its buttons).
// Every box and window is recorded with what it showed. A box or window that finds no step
// waiting, or a step that does not fit it, is an "unexpected" entry, and it is put away as
// Escape would (Cancel, or No, or Abort; a window is closed), so nothing blocks. The test's
// fixture fails the test when problems() is not empty.
//
//     forms::DialogDriver driver;
//     driver.answer(forms::vbYes);
//     driver.work<LoadSlideFile>([](LoadSlideFile &dialog) { dialog.CmdOK->click(); });
//     driver.chooseFile(QStringLiteral("C:\\Shows\\Demo.pxs"));
//     ... the code that shows them ...
//     EXPECT_EQ(driver.shown().at(0).text, "Delete the file?");
//
// The common dialogs (CommonDialog.h) take the choose... steps; answer(vbOK) confirms one as
// it stands, answer(vbCancel) or closeWindow() cancels it, and work<QColorDialog> (or
// QFontDialog, QFileDialog) hands the real Qt dialog to the worker.

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

namespace forms {

struct ShownWindow
{
    enum Kind { MessageBox, InputBox, Window, StandardDialog };

    Kind kind = MessageBox;
    QString title;   // the caption
    QString text;    // a box's prompt; a file dialog's filter
    QString name;    // a modal window's object name (a form's name); a common dialog's kind:
                     // "Color", "Font", "Open", "Save" or "Printer"
    int style = 0;   // a message box's style argument
    int icon = 0;    // vbCritical, vbQuestion, vbExclamation, vbInformation or 0
    int buttons = 0; // vbOKOnly ... vbRetryCancel
    int defaultAnswer = 0;
    bool systemModal = false;
    bool helpButton = false;
    QString helpFile;
    int helpContext = 0;
    QString defaultText; // an input box's proposed text; a common dialog's starting value
    int answer = 0;      // a message box's answer; an input box's or common dialog's vbOK or
                         // vbCancel
    QString inputText;   // what an input box gave back; what a choose... step chose
    bool expected = true;
};

class DialogDriver
{
public:
    DialogDriver();
    ~DialogDriver();
    DialogDriver(const DialogDriver &) = delete;
    DialogDriver &operator=(const DialogDriver &) = delete;

    // The next message box is answered so (its button must be there); the next input box takes
    // vbOK (its proposed text) or vbCancel.
    void answer(int answer);
    // The next input box gives back this text, as typed and confirmed with OK.
    void input(const QString &text);
    // The next modal window is closed as its close box closes it.
    void closeWindow();
    // The next common dialog is confirmed with this choice: a colour (RGB value), a font (and
    // its colour, which a font dialog with effects gives back; -1 keeps it), a file or files
    // (Windows paths; a bare name lies in the dialog's folder), a printer (empty: the one the
    // dialog starts with) and a number of copies.
    void chooseColor(long rgb);
    void chooseFont(const QFont &font, long color = -1);
    void chooseFile(const QString &windowsPath);
    void chooseFiles(const QStringList &windowsPaths);
    void choosePrinter(const QString &printerName = QString(), int copies = 1);
    // The next box or window is handed to `worker` as a T (QWidget takes any; MessageBoxDialog
    // and InputBoxDialog are the boxes). A box the worker leaves open is put away as Escape
    // would; a window it leaves open is closed.
    template <class T = QWidget, class F> void work(F worker)
    {
        queueWork(QString::fromLatin1(T::staticMetaObject.className()),
                  [worker = std::move(worker)](QWidget &window) mutable {
                      T *typed = qobject_cast<T *>(&window);
                      if (typed)
                          worker(*typed);
                      return typed != nullptr;
                  });
    }

    // Everything shown while this driver was in charge, in order of appearance.
    const QList<ShownWindow> &shown() const;
    // Boxes and windows nobody queued a step for, and steps that did not fit.
    QStringList unexpected() const;
    // Steps still queued: something the test expected never came up.
    QStringList unused() const;
    // Both lists together; empty for a test that went as planned.
    QStringList problems() const;

private:
    friend struct DriverHooks;
    struct Step;
    struct State;

    void queueWork(const QString &type, std::function<bool(QWidget &)> worker);

    std::unique_ptr<State> d;
    DialogDriver *m_outer = nullptr;
};

} // namespace forms
