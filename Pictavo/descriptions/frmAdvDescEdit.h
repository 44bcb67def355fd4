#pragma once

// "Edit Description": one description text for the description file manager. The caller sets
// the frame's caption ("File: a.jpg") and the text; OK hands the trimmed, non-empty text back
// through the manager's lblAddText and closes; Cancel closes and leaves it empty.

#include <QDialog>

class QGroupBox;
class QPlainTextEdit;
class QPushButton;

class frmAdvDescEdit : public QDialog
{
    Q_OBJECT

public:
    frmAdvDescEdit();

    QGroupBox *Frame1 = nullptr;
    QPlainTextEdit *Text1 = nullptr;
    QPushButton *CmdClear = nullptr;
    QPushButton *CmdOK = nullptr;
    QPushButton *CmdCancel = nullptr;

    // A description as the description file can keep it: one line, no comma or double quote
    // (the keys are refused where they are typed; a paste is mended here), at most 200
    // characters.
    static QString storable(const QString &text);

    void CmdClear_Click();
    void CmdOK_Click();
    void CmdCancel_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
