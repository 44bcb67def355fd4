#pragma once

// The Slide Show Filenames dialog: the loaded show's name, its slide count and the file names
// of the View List's slides as plain text, one a line, with or without extensions and paths.
// Copy Text puts the text on the clipboard; Open With Notepad writes it to a text file in the
// private temporary folder and opens that file in the desktop's text editor (the clipboard is
// left alone). OK keeps the two options (SlideShowFileExt, SlideShowFilePath) and writes them
// to the settings file at once; Cancel keeps the old ones.

#include <QDialog>
#include <QString>
#include <QStringList>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

class frmListFilenames : public QDialog
{
    Q_OBJECT

public:
    // What the dialog lists: the editor's show path (lblFilename), its slide-count caption
    // (lblNumSlides) and the View List's lines.
    struct Show
    {
        QString path;
        QString slideCount;
        QStringList lines;
    };

    // Loads the dialog for the show and shows it modally; it puts the normal pointer back.
    static void showFor(const Show &show);

    // The list text, each line ending in CR LF.
    static QString listText(const Show &show, bool withExtensions, bool withPaths);
    // The file the text editor is handed.
    static QString textFilePath();

    frmListFilenames();
    ~frmListFilenames() override;

    static constexpr int HelpContextID = 1450;

    QPlainTextEdit *txtFilenames = nullptr;
    QCheckBox *CheckShowExt = nullptr;
    QCheckBox *CheckPath = nullptr;
    QPushButton *CmdCopyText = nullptr;
    QPushButton *CmdOpenNotepad = nullptr;
    QPushButton *CmdOK = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdHelp = nullptr;

    void ShowWithExt();
    void ShowWithoutExt();
    void CheckShowExt_Click();
    void CheckPath_Click();
    void CmdCopyText_Click();
    void CmdOpenNotepad_Click();
    void CmdOK_Click();
    void CmdCancel_Click();
    void CmdHelp_Click();

public Q_SLOTS:
    void reject() override;

private:
    void Form_Load(const Show &show);
    void fill(bool withExtensions);

    Show m_show;
    bool ShowPaths = false;
};
