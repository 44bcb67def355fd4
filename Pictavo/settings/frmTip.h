#pragma once

// The Tip of the Day: one tip of TIPOFDAY.DAT (in the program folder) picked at random, the
// next one on request, and the user's choice whether the dialog greets each start of the
// program (the value "Show Tips at Startup" of the program's settings area, written at once
// when the box is clicked). The tips file is shipped with the program and never written.

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;

class frmTip : public QDialog
{
    Q_OBJECT

public:
    frmTip();
    ~frmTip() override;

    static constexpr int HelpContextID = 1250;
    static constexpr int HelpButtonTopic = 10;
    // The tips file, in the program folder.
    static QString tipsFileName() { return QStringLiteral("TIPOFDAY.DAT"); }
    // What the tip area says when the tips file cannot be read.
    static QString notFoundText();

    QWidget *Picture1 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Image2 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *lblTipText = nullptr;
    QCheckBox *chkLoadTipsAtStartup = nullptr;
    QPushButton *CmdHelp = nullptr;
    QPushButton *cmdNextTip = nullptr;
    QPushButton *CmdOK = nullptr;

    // Fills the tip list from a file (a Windows path) and shows a first tip picked at random;
    // false, changing nothing, when no ordinary file can be read there.
    bool LoadTips(const QString &path);
    void DisplayCurrentTip();

    const QStringList &tips() const { return TipList; }
    // The 1-based position of the tip on display.
    qint32 currentTipIndex() const { return CurrentTipIndex; }

    void chkLoadTipsAtStartup_Click();
    void cmdNextTip_Click();
    void CmdHelp_Click();
    void CmdOK_Click();

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void ShowNextTip();

    QStringList TipList;
    qint32 CurrentTipIndex = 1;
    bool m_loading = false;
};
