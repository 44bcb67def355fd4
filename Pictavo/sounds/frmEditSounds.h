#pragma once

// The sound editor "Edit Slide Sounds" of the slide show editor. Its first tab gives each
// slide a sound of its own (none, a sound file, a CD track; frmEditSoundsSlides.cpp); its
// second builds the show's play list (frmEditSoundsPlayList.cpp) from a source folder pane
// (frmEditSoundsSource.cpp). The tab showing at OK decides how the show plays sound.
//
// The window edits the program-wide show in place: the slides' sounds as it goes (Cancel and
// the close box put back the sounds taken at opening), the play list only at OK. Shown
// modally by showFor(), which says whether the user left it with OK.

#include "Hook.h"
#include "PlayListOrder.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QuickFolderPopup;
class FolderDialogKit;
class SlideLoadFrm;

namespace forms {
class DirListBox;
class DriveListBox;
class FileListBox;
class ImageCombo;
class ImageList;
class Label;
class ListBox;
class MenuItem;
class TabControl;
class Timer;
} // namespace forms

class frmEditSounds : public QDialog
{
    Q_OBJECT

public:
    // What the slide show editor lends the window while it is open.
    struct Editor
    {
        int selectedSlide = 0; // the View List's selected slide, 0 when none
        QString showPath;      // lblFilename ("Untitled.PXS" for a show never saved)
    };

    // The editor's own lists, as the window reads them.
    static Editor fromSlideEditor(const SlideLoadFrm &editor);

    // Shows the window modally over the editor (SlideCount and the per-slide arrays describe
    // the show) and puts the normal pointer back when it has closed. True when it was left by
    // OK; false when cancelled.
    static bool showFor(const Editor &editor);

    frmEditSounds();
    ~frmEditSounds() override;

    static constexpr int HelpContextID = 1530;
    static constexpr int PlayListHelpContextID = 1860;
    static constexpr int TrackEntries = 100; // All Tracks, Track 1 to 99

    // The frame
    forms::TabControl *SSTab1 = nullptr;
    forms::Label *lblMode = nullptr;
    forms::Label *lblModeMsg = nullptr;
    forms::Label *lblBox = nullptr;
    QPushButton *CmdOK = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdHelp = nullptr;
    forms::Timer *TimerPopup = nullptr;
    forms::Label *lblShowName = nullptr;
    forms::Label *lblSelected = nullptr;

    // Tab 0: the slides' sounds
    QGroupBox *FrameFilename = nullptr;
    QPushButton *CmdPrevious = nullptr;
    QPushButton *CmdNext = nullptr;
    QPushButton *CmdPreview = nullptr;
    forms::Label *lblFilename = nullptr;
    QGroupBox *Frame1 = nullptr;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QLineEdit *txtWavFile = nullptr;
    QPushButton *CmdBrowse = nullptr;
    QPushButton *CmdSndInfo = nullptr;
    QPushButton *CmdMP3Player = nullptr;
    QLabel *ImageSpeaker = nullptr;
    QRadioButton *Option3 = nullptr;
    QComboBox *ComboCD = nullptr;
    QLabel *ImageCDROM = nullptr;
    QPushButton *CmdClearAll = nullptr;
    QCheckBox *CheckDontRestart = nullptr;
    QGroupBox *Frame2 = nullptr;
    forms::ListBox *ListSounds = nullptr;
    QPushButton *CmdSet = nullptr;
    QPushButton *CmdSetAll = nullptr;
    QPushButton *CmdSetRange = nullptr;
    forms::Label *lblFile = nullptr;

    // Tab 1: the play list
    QCheckBox *CheckRandom = nullptr;
    QPushButton *CmdAddAll = nullptr;
    QPushButton *CmdAdd = nullptr;
    QPushButton *CmdRemove = nullptr;
    QPushButton *CmdRemoveAll = nullptr;
    QListWidget *ListPlay = nullptr;
    QPushButton *CmdMenu2 = nullptr;
    forms::Label *lblNumSounds = nullptr;

    // Tab 1: the source pane
    forms::DriveListBox *Drive1 = nullptr;
    forms::ImageCombo *ImageCombo1 = nullptr;
    forms::ImageList *ImageListDrv = nullptr;
    QPushButton *CmdFF = nullptr;
    ::QuickFolderPopup *QuickFolderPopup = nullptr;
    forms::DirListBox *Dir1 = nullptr;
    forms::FileListBox *File1 = nullptr;
    QPushButton *CmdMenu1 = nullptr;
    forms::Label *lblSourceMsg = nullptr;

    // The source popup
    QMenu *mnuSourcePopup = nullptr;
    forms::MenuItem *mnuCloseMenu2 = nullptr;
    QMenu *mnuSelect1 = nullptr;
    forms::MenuItem *mnuAddAll = nullptr;
    forms::MenuItem *mnuAddSelected = nullptr;
    forms::MenuItem *mnuSoundInfo1 = nullptr;
    forms::MenuItem *mnuSOpenSelected = nullptr;
    // The play list popup
    QMenu *mnuListPopup = nullptr;
    forms::MenuItem *mnuCloseMenu3 = nullptr;
    QMenu *mnuSelect2 = nullptr;
    forms::MenuItem *mnuRemoveAll = nullptr;
    forms::MenuItem *mnuRemoveSelected = nullptr;
    QMenu *mnuSoundOrder = nullptr;
    forms::MenuItem *mnuMissing = nullptr;
    forms::MenuItem *mnuExploreSelFile = nullptr;
    forms::MenuItem *mnuSoundInfo2 = nullptr;
    forms::MenuItem *mnuPOpenSelected = nullptr;

    int currentSlide() const { return CurrentSlide; }

    // Public operations, used by the sound file browser and the range dialog as well.
    void PlayListPopulate();
    void PlayListUpdate();
    void UpdatePLCaptions();
    // Adds a path to the list of the show's sounds unless it is empty or already listed
    // (without regard to case).
    void AddToSoundsList(const QString &fileName);
    // Checks the first tab's choice and stores it as the current slide's sound; false (after
    // its message) when the choice will not do.
    void SaveThisSetting(bool &ok);
    void CmdAdd_Click();
    void File1_PathChange();
    void ShowSound();
    // The first tab's choice as a slide's sound value: empty for no sound, the track's index,
    // or a sound file once it passes the checks (with their messages) and is added to the list
    // of the show's sounds. Nothing when the file will not do. The range dialog's Select gives
    // it to every slide picked.
    std::optional<QString> checkedChoice();

    // The frame
    void CmdOK_Click();
    void CmdCancel_Click();
    void CmdHelp_Click();
    void SSTab1_Click(int previousTab);
    void lblMode_Click();
    void lblShowName_Click();
    void lblSelected_Click();
    void TimerPopup_Timer();
    // Key releases of the window, before its controls see them.
    void Form_KeyUp(int keyCode, int shift);

    // Tab 0
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void CmdPrevious_Click();
    void CmdNext_Click();
    void CmdPreview_Click();
    void lblFilename_Click();
    void CmdBrowse_Click();
    void CmdMP3Player_Click();
    void CmdSndInfo_Click();
    void ListSounds_MouseDown();
    void ListSounds_DblClick();
    void CmdSet_Click();
    void CmdSetAll_Click();
    void CmdSetRange_Click();
    void CmdClearAll_Click();
    // Files dropped (Windows paths, in order) on the sound box and on the list of sounds.
    void txtWavFile_Drop(const QStringList &files);
    void ListSounds_Drop(const QStringList &files);

    // Tab 1: the play list
    void CmdAddAll_Click();
    void CmdRemove_Click();
    void CmdRemoveAll_Click();
    void mnuMoveUp_Click();
    void mnuMoveDown_Click();
    void mnuMoveTop_Click();
    void mnuMoveBottom_Click();
    void mnuReverse_Click();
    void mnuRandomize_Click();
    void mnuMissing_Click();
    void ListPlay_KeyUp(int keyCode, int shift);
    void ListPlay_MouseUp(int button);
    void CmdMenu2_Click();

    // Tab 1: the source pane and the popup commands
    void Dir1_Change();
    void File1_KeyUp(int keyCode, int shift);
    void File1_MouseUp(int button);
    void CmdMenu1_Click();
    void mnuSSelectAll_Click();
    void mnuSSelectNone_Click();
    void mnuSInvertSelection_Click();
    void mnuPSelectAll_Click();
    void mnuPSelectNone_Click();
    void mnuPInvert_Click();
    void mnuSOpenSelected_Click();
    void mnuPOpenSelected_Click();
    void mnuMediaPlayer1_Click();
    void mnuMediaPlayer2_Click();
    void mnuExploreFolder1_Click();
    void mnuExploreSelFile_Click();
    void mnuExploreShow_Click();
    void mnuFolderInfo_Click();
    void mnuListInfo_Click();
    void mnuSoundInfo1_Click();
    void mnuSoundInfo2_Click();
    void mnuRefresh_Click();
    void mnuSBrowse_Click();

public Q_SLOTS:
    // Escape cancels, as the Cancel button does.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void buildFrame();
    void buildSlideTab();
    void buildPlayListTab();
    void buildSourcePane();
    void buildSourcePopup();
    void buildListPopup();
    void installHooks();
    void cancelSteps();

    // Tab 0 helpers
    void selectOption(int option);
    void setChoiceControls(int option);
    int chosenOption() const;
    // The box's text, trimmed, as the choice of `slide` without checks.
    void storeUncheckedChoice();
    // M1 to M3 for a file name; true when it will do.
    bool soundFileAccepted(const QString &name);
    void showSoundsListFile();
    void soundMoved(const QString &oldPath, const QString &newPath, bool slideSound);
    void soundDeleted(const QString &path, bool slideSound);
    // Makes the drive of the program folder current when the current drive cannot be read.
    static void probeCurrentDrive();

    // Play list helpers
    int selectedCount() const;
    int firstSelected() const;
    void addFiles(const QStringList &names, int insertAt);
    bool playListRefused(int count, const QString &none, const QString &one);
    // An order command of the play list: whether it has the busy guard, the rearrangement,
    // and its refusals.
    struct OrderCommand
    {
        bool guarded = true;
        std::function<PlayListOrder::Outcome(PlayListOrder::Entries &, int &current)> run;
        QString empty;
        QString one;
        QString none;
        QString atEdge;
    };
    void runOrder(const OrderCommand &command);
    PlayListOrder::Entries playEntries() const;
    void setPlayEntries(const PlayListOrder::Entries &entries, int current);
    static const QString CloseMenuCaption;
    static QString openCaption(const char *key);
    // The selection commands: every entry selected, none, or each the opposite of before.
    enum class Marking { All, None, Invert };
    void markSource(Marking marking, const QString &whenEmpty);
    void markPlayList(Marking marking, const QString &whenEmpty);
    QString sourceFolder() const;
    void startMediaPlayer(const QString &file);
    void explore(const QString &folder, const QString &failure);
    void folderReport(const QString &heading, const QString &where, const QStringList &paths,
                      int selected, const QString &title);

    // What the first tab shows: the option, the track list's entry and the box's text.
    struct Choice
    {
        int option = 1;
        int track = 0;
        QString text;
        bool operator==(const Choice &) const = default;
    };
    Choice shownChoice() const;
    bool keepsForeignValue() const;

    qint16 CurrentSlide = 0;
    Choice m_shown;
    std::vector<QString> SavedSounds;
    bool ClosingByButton = false;
    bool m_cancelled = false;
    Editor m_editor;
    FolderDialogKit *m_folderKit = nullptr;
    platform::HookInstallation m_movedHook;
    platform::HookInstallation m_deletedHook;
    QObject *m_keyPreview = nullptr;
};
