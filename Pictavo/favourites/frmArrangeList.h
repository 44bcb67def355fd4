#pragma once

// The favourite list arrangement dialog: the user puts the favourite files (ArrangeShows 0,
// "Arrange Favorite Files List") or the favourite shows (any other value, "Arrange Favorite
// Shows List") in order, sorts them, removes entries and removes every entry whose file is
// gone. The dialog works on a copy; only OK writes the list back, without gaps, and saves it
// (the files through the Favorite Files menu's rebuild, the shows through their writer).

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

namespace forms {
class Label;
}

class frmArrangeList : public QDialog
{
    Q_OBJECT

public:
    // Sets ArrangeShows and shows the dialog modally.
    static void showFor(bool shows);

    frmArrangeList();

    QLabel *lblMsg = nullptr;
    QListWidget *List1 = nullptr;
    forms::Label *lblSelFile = nullptr;
    QLabel *lblNumFiles = nullptr;
    QPushButton *CmdMoveUp = nullptr;
    QPushButton *CmdMoveDown = nullptr;
    QPushButton *CmdTop = nullptr;
    QPushButton *CmdBottom = nullptr;
    QPushButton *CmdSort = nullptr;
    QPushButton *CmdRemove = nullptr;
    QPushButton *CmdVerify = nullptr;
    QPushButton *CmdOK = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdHelp = nullptr;

    // The hidden sorted copy that Sort reads (alphabetical without regard to case).
    QStringList sortedList() const;
    int helpContext() const { return m_helpContext; }

    void List1_Click();
    void List1_DblClick();
    void lblSelFile_Click();
    void CmdMoveUp_Click();
    void CmdMoveDown_Click();
    void CmdTop_Click();
    void CmdBottom_Click();
    void CmdSort_Click();
    void CmdRemove_Click();
    void CmdVerify_Click();
    void CmdOK_Click();
    void CmdCancel_Click();
    void CmdHelp_Click();

private:
    enum class Move { Up, Down, Top, Bottom };

    void Form_Load();
    void Form_Unload();
    void move(Move where);
    void addSorted(const QString &path);
    void setCountLine();
    QString word() const;

    bool m_shows = false;
    int m_helpContext = 1580;
    QStringList m_sorted;
};
