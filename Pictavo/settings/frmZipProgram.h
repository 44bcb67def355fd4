#pragma once

// The program chooser for the zip program and, in its MP3 mode (ChooseMP3Player), for the
// program that plays MP3 files during slide shows. The user picks a program file in the folder
// lists and gives it a caption of at most 40 characters; OK keeps both (ZipProgram and ZipName,
// or MP3Program and MP3Name) and writes them to the settings file, and in zip mode brings the
// main window's Zip menu up to date. The clear button chooses no zip program, or the program's
// own player for MP3 files.
//
// A program here is an executable file: the host's programs have no ".EXE" to recognise them
// by, so the list shows every file and OK refuses one that cannot be started.

#include "FileManagementDialog.h"

class QLineEdit;

class frmZipProgram : public FileManagementDialog
{
    Q_OBJECT

public:
    frmZipProgram();
    ~frmZipProgram() override;

    static constexpr int ZipHelpContextID = 1770;
    static constexpr int MP3HelpContextID = 1760;
    static constexpr int MaxCaption = 40;

    // Shows the chooser modally in MP3 mode, as the MP3 Player buttons of the show options,
    // the sound editor and the advanced settings do.
    static void chooseMP3Player();
    // Shows it in zip mode, as the main window's Select Zip Program does.
    static void chooseZipProgram();

    QLabel *Frame1 = nullptr;
    QLabel *Frame2 = nullptr;
    QLineEdit *txtDescription = nullptr;
    QLabel *lblNote = nullptr;
    QPushButton *CmdOK = nullptr;
    QPushButton *CmdWinZip = nullptr;
    QPushButton *CmdClear = nullptr;
    QPushButton *CmdProgFile = nullptr;

    void CmdOK_Click();
    void CmdClear_Click();
    void CmdWinZip_Click();
    void CmdProgFile_Click();
    void File1_PathChange();
    void File1_Click();

protected:
    void Dir1_Change() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    // The main window's Zip menu after a change of the zip program.
    static void updateZipMenu();

    bool m_mp3 = false;
};
