#pragma once

// The slide description editor, shown modally over the slide show editor. This is the
// dialog's frame: it opens on the slide selected in the editor's View List (the first slide
// when none is selected), shows that slide's description in Text1 and stores the edited text
// back into the loaded show on OK; Cancel leaves the show as it was.

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmDescription : public QDialog
{
    Q_OBJECT

public:
    frmDescription();

    QLabel *lblFilename = nullptr; // the slide's file
    QPlainTextEdit *Text1 = nullptr;
    QPushButton *CmdOK = nullptr;
    QPushButton *CmdCancel = nullptr;

    // The slide the dialog edits, -1 when the show has none.
    int slideIndex() const { return m_index; }

    void CmdOK_Click();
    void CmdCancel_Click();

private:
    void Form_Load();

    int m_index = -1;
};
