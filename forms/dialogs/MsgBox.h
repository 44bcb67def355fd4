#pragma once

// Message boxes and the input box, with the runtime's names and numbers. A box bears the
// program's title unless the caller names one (a dialog's "Pictavo - [<dialog name>]"), an
// icon, a button set and, on request, a Help button that opens a help topic without closing
// the box. Around every box the main window gives up its always-on-top state (Modal.h).

#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace forms {

// The style argument: one button set, plus an icon, a default button, the modality and the
// Help button.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
    vbDefaultButton4 = 768,
    vbApplicationModal = 0,
    vbSystemModal = 4096,
    vbMsgBoxHelpButton = 16384,
};

// The answers.
enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

// The program's title for boxes that name none ("Pictavo"); empty means the application name.
void setAppTitle(const QString &title);
QString appTitle();

// Shows a message box and returns the answer (vbOK ... vbNo). An unknown button set shows
// nothing and returns 0. `helpFile` empty means the program's help file (Help.h).
int MsgBox(const QString &prompt, int style = vbOKOnly, const QString &title = QString(),
           const QString &helpFile = QString(), int helpContext = 0);

// Asks for a line of text: returns the text on OK, an empty string on Cancel. With a help
// context the box has a Help button and F1 in it opens that topic of `helpFile` (empty: the
// program's help file), leaving the box up.
QString InputBox(const QString &prompt, const QString &title = QString(),
                 const QString &defaultText = QString(), const QString &helpFile = QString(),
                 int helpContext = 0);

// The message box window. MsgBox makes one per call; tests receive it to press its buttons.
class MessageBoxDialog : public QDialog
{
    Q_OBJECT

public:
    MessageBoxDialog(const QString &prompt, int style, const QString &title = QString(),
                     const QString &helpFile = QString(), int helpContext = 0);

    bool isValid() const { return !m_answers.isEmpty(); }
    int boxStyle() const { return m_style; }
    int buttonSet() const { return m_style & 0xF; }
    int icon() const { return m_icon; } // vbCritical ... vbInformation, or 0
    bool isSystemModal() const { return (m_style & vbSystemModal) != 0; }
    bool hasHelpButton() const { return m_helpButton != nullptr; }
    QString prompt() const { return m_prompt; }
    QString helpFile() const { return m_helpFile; }
    int helpContext() const { return m_helpContext; }

    // The answers of the buttons, left to right (the Help button has none).
    QList<int> answers() const { return m_answers; }
    int defaultAnswer() const { return m_defaultAnswer; }
    QPushButton *button(int answer) const;
    QPushButton *helpButton() const { return m_helpButton; }

    // What Escape and the close box give: Cancel where the box has one, OK where OK is the only
    // button, and nothing otherwise (a Yes/No or Abort/Retry/Ignore box must be answered).
    int escapeAnswer() const { return m_escapeAnswer; }
    // The answer for a box that has to be put away unanswered: Escape's, or else No, or Abort.
    int fallbackAnswer() const;

protected:
    void reject() override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void addButton(int answer, const QString &caption, const char *name);

    QString m_prompt;
    QString m_helpFile;
    int m_style = 0;
    int m_icon = 0;
    int m_helpContext = 0;
    int m_defaultAnswer = 0;
    int m_escapeAnswer = 0;
    QList<int> m_answers;
    QList<QPushButton *> m_buttons;
    QPushButton *m_helpButton = nullptr;
};

// The input box window: a prompt, a text line, OK, Cancel and, with a help context, Help.
class InputBoxDialog : public QDialog
{
    Q_OBJECT

public:
    InputBoxDialog(const QString &prompt, const QString &title = QString(),
                   const QString &defaultText = QString(), const QString &helpFile = QString(),
                   int helpContext = 0);

    QString prompt() const { return m_prompt; }
    QString defaultText() const { return m_defaultText; }
    QString helpFile() const { return m_helpFile; }
    int helpContext() const { return m_helpContext; }
    QLineEdit *textBox() const { return m_text; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *helpButton() const { return m_help; } // null without a help context
    QString text() const;

private:
    QString m_prompt;
    QString m_defaultText;
    QString m_helpFile;
    int m_helpContext = 0;
    QLineEdit *m_text = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_help = nullptr;
};

} // namespace forms
