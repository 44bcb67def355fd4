#pragma once

// The Search For Duplicate Files dialog: walks every folder of the chosen drives and lists
// every image file (on request also movies and sounds) whose name, without regard to case,
// occurs more than once. Groups stand in the order in which their second file was met, each
// listing its files from the most recently met to the first met. Names are kept in a hash map
// keyed by the upper-cased name, so each file costs one look-up however many came before.
//
// The Search button stops a running search ("&Cancel"); a Search pressed while a cancelled
// search is still returning runs once that search has returned, never beside it. The window
// does not close while a search is on the stack.

#include <QDialog>
#include <QString>
#include <QStringList>

#include <vector>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace forms {
class ListBox;
}

class frmDuplicateFiles : public QDialog
{
    Q_OBJECT

public:
    frmDuplicateFiles();
    ~frmDuplicateFiles() override;

    static constexpr int HelpContextID = 1060;
    static const QString IdleText;

    forms::ListBox *ListFiles = nullptr;
    QListWidget *ListDrives = nullptr;
    QPushButton *CmdAll = nullptr;
    QPushButton *CmdNone = nullptr;
    QPushButton *CmdFixed = nullptr;
    QPushButton *CmdRemovable = nullptr;
    QPushButton *CmdCDROM = nullptr;
    QPushButton *CmdNetwork = nullptr;
    QCheckBox *CheckMovies = nullptr;
    QCheckBox *CheckSounds = nullptr;
    QPushButton *CmdFind = nullptr;
    QPushButton *CmdClose = nullptr;
    QPushButton *CmdDelete = nullptr;
    QPushButton *CmdOpen = nullptr;
    QPushButton *CmdPreview = nullptr;
    QPushButton *CmdShowPath = nullptr;
    QPushButton *CmdHelp = nullptr;
    QLabel *picStatus = nullptr;
    QLabel *Image1 = nullptr;

    bool SearchCancelled = false;
    qint32 RecordedCount = 0;
    qint32 DuplicateCount = 0;

    // The drive line of a root: "C:\  [Fixed Disk]".
    static QString driveLine(const QString &root);

    void CmdFind_Click();
    void CmdClose_Click();
    void CmdAll_Click();
    void CmdNone_Click();
    // Selects exactly the lines of one type text ("  [Fixed Disk]", ...); false when none.
    bool selectType(const QString &typeText, const QString &missing);
    void CmdDelete_Click();
    void CmdShowPath_Click();
    void CmdOpen_Click();
    void CmdPreview_Click();
    void CmdHelp_Click();

    QString status() const;
    // The result lines of the last search in display order (what the list shows after it).
    QStringList duplicatePaths() const;
    // Folders the last search could not read.
    int skippedFolders() const { return m_skipped; }

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // True, with a word to the user, while a search still needs the window.
    bool searchHoldsTheWindow();
    void Form_Load();
    void runSearch();
    // The search's test after each step: Cancel, or the program's end (a signal's request waits
    // while the search runs), which cancels the search as Cancel does.
    bool searchCancelled();
    // Probes a drive line, with Retry and Cancel while it cannot be read; false: skip it.
    bool probeDrive(const QString &line, bool &errorShown);
    void record(const QString &folder, const QString &name);
    void setStatus(const QString &text);
    void setSearchingControls(bool searching);

    // The first file of each name, names told apart as Windows tells them (letter case aside),
    // and the group it opened (-1: none yet). A whole drive holds hundreds of thousands of
    // names: they lie in one flat array with an open-addressed index of their positions, both
    // kept from one search to the next, so that a name costs neither an upper-cased copy nor a
    // node of its own.
    struct NameRecord
    {
        QString name;
        // The path is joined only when a second file of the name turns up: the folder text is
        // shared by every file of a folder.
        QString folder;
        quint32 hash = 0;
        int group = -1;
    };
    std::vector<NameRecord> m_records;
    std::vector<qint32> m_index; // a record's position, or -1 for a free slot
    void clearNames();
    // The record of the name: a new one when the name was not met before (`added`).
    NameRecord &findOrAdd(const QString &folder, const QString &name, bool &added);
    // Each group's paths in display order.
    std::vector<QStringList> m_groups;
    bool m_searchOnStack = false;
    bool m_restartAsked = false;
    int m_skipped = 0;
};
