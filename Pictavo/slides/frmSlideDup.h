#pragma once

// The Found Duplicate Slides dialog: lists the files that stand more than once in the slide
// show editor's View List (upper-cased full paths, each once), lets the user read a full path
// and preview a file, and on OK, when "Select all duplicates" is ticked, selects every View
// List entry that names one of them (first occurrences too) and no other. The tick is kept in
// SelectDuplicates whichever way the dialog closes. It changes nothing in the show.

#include <QDialog>
#include <QString>
#include <QStringList>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace forms {
class ListBox;
}

class frmSlideDup : public QDialog
{
    Q_OBJECT

public:
    // Loads the dialog with the duplicated paths and shows it modally over the editor, whose
    // View List and show path (lblFilename) OK works on.
    static void showFor(const QStringList &duplicates, QListWidget &viewList,
                        const QString &showPath);

    frmSlideDup();
    ~frmSlideDup() override;

    static constexpr int HelpContextID = 220;

    QLabel *lblMsg = nullptr;
    forms::ListBox *List1 = nullptr;
    QCheckBox *CheckSelectDup = nullptr;
    QPushButton *CmdOK = nullptr;
    QPushButton *CmdPreview = nullptr;
    QPushButton *CmdHelp = nullptr;

    void CmdOK_Click();
    void CmdPreview_Click();
    void CmdHelp_Click();
    void List1_DblClick();

public Q_SLOTS:
    // Escape runs OK, wherever the focus is.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();

    QListWidget *m_viewList = nullptr;
    QString m_showPath;
};
