#pragma once

// The Select SOME... dialog of the slide show editor: selects, in the View List or in the source
// file list, the entries whose names hold a typed run of characters or belong to a chosen file
// format, and clears the selection of every other entry of that list. The caption of Frame1
// names the list: exactly ViewListCaption means the View List, anything else the source list.
// The mode, the pattern and the format of the last Select are kept in SelectSomeOption,
// SelectSomePattern and SelectSomeFormat (stored with the exit settings).

#include <QDialog>
#include <QString>

#include <functional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmSelectSome : public QDialog
{
    Q_OBJECT

public:
    // One of the editor's lists, as the dialog reads and selects it.
    struct List
    {
        std::function<int()> count;
        std::function<QString(int)> text; // a View List line, or a bare file name
        std::function<void(int, bool)> select;
    };

    struct Opening
    {
        List viewList;
        List sourceFiles;
        bool onSourceFiles = false; // the editor's source list popup opened it
    };

    static const QString ViewListCaption;
    static const QString SourceListCaption;
    static constexpr int HelpContextID = 1480;
    static constexpr int PatternLimit = 100;

    // Loads the dialog, names the list in Frame1's caption and shows it modally.
    static void showFor(const Opening &opening);

    // The texts of the format list, in order; the index is SelectSomeFormat.
    static const QStringList &formatNames();
    // The text a name is searched for: the upper-cased pattern, or the key extension of the
    // format (".JPG" ... ".MPEG"; any index outside 0 to 10 gives ".MPEG").
    static QString testText(bool formatMode, const QString &pattern, int format);
    // Whether an upper-cased name holds the test text; the key extensions ".JPG", ".MOV" and
    // ".MPEG" stand for their whole family of extensions.
    static bool matches(const QString &upperName, const QString &test);

    frmSelectSome();
    ~frmSelectSome() override;

    QGroupBox *Frame1 = nullptr;
    QRadioButton *OptionPattern = nullptr;
    QLineEdit *txtPattern = nullptr;
    QRadioButton *OptionFormat = nullptr;
    QComboBox *ComboFormat = nullptr;
    QPushButton *CmdSelect = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdHelp = nullptr;

    void CmdSelect_Click();
    void CmdCancel_Click();
    void CmdHelp_Click();
    void OptionPattern_Click();
    void OptionFormat_Click();

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void Form_Activate();
    void say(const QString &text);

    Opening m_opening;
};
