/*
 * Edits one rotation list, for wallpapers or for screen savers, depending on a static mode set
 * before the dialog is constructed. The left list offers the file names found in the Windows,
 * system and chosen folders; the right list holds the names to rotate, in order. Changes to the
 * right list stay in the controls until OK copies them to the shared LauncherModule::Rotation,
 * saves them and restarts or stops the main window's timer. The folder is the exception: it is
 * changed in the shared settings while the dialog is open, so closeEvent puts it back unless OK
 * was pressed.
 */
#include "frmWPRotate.h"

#include "Controls.h"
#include "FileListBox.h"
#include "Forms.h"
#include "Help.h"
#include "MainModule.h"
#include "ModuleHelp.h"
#include "ModuleIO.h"
#include "ModuleRotate.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "Process.h"
#include "RuntimeDate.h"
#include "RuntimeFiles.h"
#include "RuntimeFormat.h"
#include "ThemeIcon.h"
#include "Twips.h"
#include "frmGetFolder.h"
#include "frmMain.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QPushButton>
#include <QSet>

using LauncherModule::Kind;

// Zero selects wallpapers and any other value screen savers. kind() reads it on each call, so it
// must not change while the dialog is open.
qint16 frmWPRotate::RotationDialogMode = 0;

namespace {

bool wallpapers()
{
    return frmWPRotate::kind() == Kind::Wallpaper;
}

// Returns a reference to the live settings, not a copy. An assignment through it takes effect at
// once, which is why Form_Load keeps the old folders for closeEvent.
LauncherModule::Rotation &edited()
{
    return LauncherModule::rotation(frmWPRotate::kind());
}

int limit()
{
    return LauncherModule::limitOf(frmWPRotate::kind());
}

void inform(const QString &text)
{
    forms::MsgBox(text, forms::vbOKOnly | forms::vbInformation);
}

// A name the list file cannot hold: it stores each name between double quotes with nothing
// escaped, and one name a line.
bool storable(const QString &name)
{
    // A name like a"b.bmp would appear to end after the a when read back, and a line break of
    // either kind would split one name into two entries. ShowAllFiles leaves such names out
    // without a message.
    return !name.contains(u'"') && !name.contains(u'\n') && !name.contains(u'\r');
}

} // namespace

Kind frmWPRotate::kind()
{
    return RotationDialogMode == 0 ? Kind::Wallpaper : Kind::Saver;
}

frmWPRotate::frmWPRotate()
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Rotate Wallpapers"));
    // The measures are twips: at 96 dots per inch, 15 to the pixel, the window is 560 by 420
    // pixels.
    setFixedSize(forms::pixelsFromTwips(8400), forms::pixelsFromTwips(6300));

    lblFiles = forms::label(*this, "lblFiles", QStringLiteral("Available Wallpaper Files:"),
                            {120, 120, 3900, 255});
    ListFiles = forms::listBox(*this, "ListFiles", {120, 390, 3900, 2160});
    // This list box stays invisible. It serves as a folder reader: ShowAllFiles sets its path and
    // copies the names that match its pattern, with hidden and system files included.
    File1 = new forms::FileListBox(this);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setVisible(false);
    File1->setHiddenFiles(true);
    File1->setSystemFiles(true);
    CmdView = forms::button(*this, "CmdView", QString(), {120, 2640, 495, 375},
                            QStringLiteral("View the selected file."));
    CmdView->setIcon(forms::themeIcon("zoom-in", "pictavo-fullscreen", u"V"));
    CmdAddAll =
        forms::button(*this, "CmdAddAll", QStringLiteral("A&dd All"), {720, 2640, 1455, 375},
                      QStringLiteral("Add all files to rotation list."));
    CmdAddFile =
        forms::button(*this, "CmdAddFile", QStringLiteral("&Add File  >>"), {2280, 2640, 1740, 375},
                      QStringLiteral("Add selected file to rotation list."));

    forms::label(*this, nullptr, QStringLiteral("Folder Options:"), {120, 3150, 3900, 255});
    CmdBrowse = forms::button(*this, "CmdBrowse", QString(), {120, 3420, 495, 420},
                              QStringLiteral("Select a folder to browse."));
    CmdBrowse->setIcon(forms::themeIcon("folder-open", "pictavo-open", u"B"));
    lblFolderMsg = forms::label(*this, "lblFolderMsg", QStringLiteral("Current Folder:"),
                                {720, 3420, 3300, 255});
    QFont bold = lblFolderMsg->font();
    bold.setBold(true);
    lblFolderMsg->setFont(bold);
    lblFolder = forms::label(*this, "lblFolder", QString(), {720, 3660, 3300, 255});
    // The caption and the path react alike, and a click on either shows the full path in a
    // message, since a long one does not fit the label.
    for (forms::Label *label : {lblFolderMsg, lblFolder}) {
        label->setToolTip(QStringLiteral("Click here if you are unable to see full path."));
        label->setCursor(Qt::PointingHandCursor);
        connect(label, &forms::Label::Click, this, &frmWPRotate::lblFolder_Click);
    }

    forms::label(*this, nullptr, QStringLiteral("Rotation Options:"), {120, 4020, 3900, 255});
    CheckRotate =
        forms::checkBox(*this, "CheckRotate", QStringLiteral("&Rotate selected wallpaper files."),
                        {240, 4290, 3780, 315});
    lblInterval = forms::label(*this, "lblInterval", QStringLiteral("Ti&me Interval:"),
                               {240, 4680, 1800, 255});
    ComboInterval = new QComboBox(this);
    ComboInterval->setObjectName(QStringLiteral("ComboInterval"));
    forms::moveInTwips(*ComboInterval, 240, 4950, 1800, 315);
    lblRotate =
        forms::label(*this, "lblRotate", QStringLiteral("Rotat&e At:"), {2160, 4680, 1860, 255});
    ComboRotate = new QComboBox(this);
    ComboRotate->setObjectName(QStringLiteral("ComboRotate"));
    forms::moveInTwips(*ComboRotate, 2160, 4950, 1860, 315);

    lblListMsg = forms::label(*this, "lblListMsg", QString(), {4320, 120, 3960, 255});
    CmdRemove = forms::button(*this, "CmdRemove", QStringLiteral("<<  Remo&ve File"),
                              {4320, 390, 1740, 375},
                              QStringLiteral("Remove selected file from rotation list."));
    CmdClearList = forms::button(*this, "CmdClearList", QStringLiteral("Clear &List"),
                                 {6120, 390, 1455, 375}, QStringLiteral("Clear rotation list."));
    CmdView2 = forms::button(*this, "CmdView2", QString(), {7680, 390, 495, 375},
                             QStringLiteral("Preview file selected in rotation list."));
    CmdView2->setIcon(forms::themeIcon("zoom-in", "pictavo-fullscreen", u"V"));
    ListRotate = forms::listBox(*this, "ListRotate", {4320, 840, 3960, 2970});
    forms::label(*this, nullptr, QStringLiteral("Move File in Rotation List:"),
                 {4320, 3900, 3960, 255});
    CmdUp = forms::button(*this, "CmdUp", QStringLiteral("&Up"), {4320, 4170, 930, 375},
                          QStringLiteral("Move selected file up one."));
    CmdDown = forms::button(*this, "CmdDown", QStringLiteral("Do&wn"), {5330, 4170, 930, 375},
                            QStringLiteral("Move selected file down one."));
    CmdTop = forms::button(*this, "CmdTop", QStringLiteral("&Top"), {6340, 4170, 930, 375},
                           QStringLiteral("Move selected file to top of the list."));
    CmdBottom = forms::button(*this, "CmdBottom", QStringLiteral("&Bottom"), {7350, 4170, 930, 375},
                              QStringLiteral("Move selected file to bottom of the list."));
    CmdHelp = forms::button(*this, "CmdHelp", QString(), {4320, 5700, 495, 420},
                            QStringLiteral("Press \"F1\" for help."));
    CmdHelp->setIcon(forms::themeIcon("help-contents", "pictavo-help", u"?"));
    CmdCancel = forms::button(*this, "CmdCancel", QStringLiteral("&Cancel"),
                              {5640, 5700, 1215, 375}, QStringLiteral("Don't save changes."));
    CmdOK = forms::button(*this, "CmdOK", QStringLiteral("&OK"), {7020, 5700, 1215, 375},
                          QStringLiteral("Click here to save changes to rotation list."));
    QFont boldButton = CmdOK->font();
    boldButton.setBold(true);
    CmdOK->setFont(boldButton);
    CmdOK->setDefault(true);

    // The access keys of the two captions move to their lists.
    lblInterval->setBuddy(ComboInterval);
    lblRotate->setBuddy(ComboRotate);

    connect(CmdView, &QPushButton::clicked, this, &frmWPRotate::CmdView_Click);
    connect(CmdAddAll, &QPushButton::clicked, this, &frmWPRotate::CmdAddAll_Click);
    connect(CmdAddFile, &QPushButton::clicked, this, &frmWPRotate::CmdAddFile_Click);
    connect(ListFiles, &forms::ListBox::DblClick, this, &frmWPRotate::CmdAddFile_Click);
    connect(CmdBrowse, &QPushButton::clicked, this, &frmWPRotate::CmdBrowse_Click);
    // The clicked signal comes from the user only; setChecked in code does not emit it. Methods
    // that change the box themselves therefore have to call enableOptions too.
    connect(CheckRotate, &QCheckBox::clicked, this, &frmWPRotate::CheckRotate_Click);
    // Likewise, activated is not emitted by setCurrentIndex, so Form_Load calls
    // ComboInterval_Click by hand.
    connect(ComboInterval, &QComboBox::activated, this, &frmWPRotate::ComboInterval_Click);
    connect(CmdRemove, &QPushButton::clicked, this, &frmWPRotate::CmdRemove_Click);
    connect(ListRotate, &forms::ListBox::DblClick, this, &frmWPRotate::CmdRemove_Click);
    connect(CmdClearList, &QPushButton::clicked, this, &frmWPRotate::CmdClearList_Click);
    connect(CmdView2, &QPushButton::clicked, this, &frmWPRotate::CmdView2_Click);
    connect(CmdUp, &QPushButton::clicked, this, &frmWPRotate::CmdUp_Click);
    connect(CmdDown, &QPushButton::clicked, this, &frmWPRotate::CmdDown_Click);
    connect(CmdTop, &QPushButton::clicked, this, &frmWPRotate::CmdTop_Click);
    connect(CmdBottom, &QPushButton::clicked, this, &frmWPRotate::CmdBottom_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &frmWPRotate::CmdHelp_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmWPRotate::CmdCancel_Click);
    connect(CmdOK, &QPushButton::clicked, this, &frmWPRotate::CmdOK_Click);
    // Comes last because it fills the controls created above.
    Form_Load();
}

frmWPRotate::~frmWPRotate() = default;

// Each mode has its own help topic. Form_Load uses the number for the window and CmdHelp_Click for
// the button.
int frmWPRotate::helpContext() const
{
    return wallpapers() ? 380 : 370;
}

void frmWPRotate::Form_Load()
{
    // Until OK clears this flag, any closing of the window counts as a cancel.
    m_notConfirmed = true;
    // Both folders have to be remembered before ShowAllFiles runs, because that method may already
    // replace the folder being edited.
    m_wallpaperFolder = LauncherModule::Wallpaper.folder;
    m_saverFolder = LauncherModule::Saver.folder;
    if (wallpapers()) {
        File1->setPattern(QStringLiteral("*.bmp"));
    } else {
        setWindowTitle(QStringLiteral("Rotate Screen Savers"));
        lblFiles->setText(QStringLiteral("Available Screen Saver Files:"));
        CheckRotate->setText(QStringLiteral("&Rotate selected screen saver files."));
        // Screen saver mode lists programs (SCR) and the suite's own slide shows (PXS) together;
        // preview() starts the two kinds in different ways.
        File1->setPattern(QStringLiteral("*.SCR;*.PXS"));
    }
    forms::setHelpContextId(*this, helpContext());
    ComboInterval->addItems(ModuleRotate::intervalCaptions());
    ComboRotate->addItems(ModuleRotate::rotateAtCaptions());
    ComboInterval->setCurrentIndex(0);
    ComboRotate->setCurrentIndex(0);
    // Runs before the folder label is filled, so that the label shows the fallback folder if
    // ShowAllFiles had to choose one.
    ShowAllFiles();
    const LauncherModule::Rotation &r = edited();
    lblFolder->setText(r.folder);
    lblFolderMsg->setText(wallpapers() ? QStringLiteral("Wallpaper Folder:")
                                       : QStringLiteral("Screen Saver Folder:"));
    CheckRotate->setChecked(r.on);
    enableOptions(r.on);
    // A stored index outside the list is pulled to the nearest end: -3 becomes 0, and one that is
    // too large becomes the last entry. The captions must be in the combo boxes before an index is
    // selected.
    ComboInterval->setCurrentIndex(
        std::clamp<int>(r.interval, 0, LauncherModule::IntervalCount - 1));
    ComboRotate->setCurrentIndex(std::clamp<int>(r.rotateAt, 0, LauncherModule::RotateAtCount - 1));
    // Shows or hides the time choice to suit the interval just selected.
    ComboInterval_Click();
    // The first empty name ends the list; names behind it are not shown and so would not be
    // written back by OK.
    for (const QString &name : r.list) {
        if (name.isEmpty())
            break;
        ListRotate->addItem(name);
    }
    UpdateRotationCount();
    // Needs both lists complete, as it compares one with the other.
    CheckRotateFiles();
    forms::setMousePointer(forms::vbDefault);
}

// Has to be called after each change in the number of files, as the caption does not follow the
// list by itself. A count of 1234 reads (1,234 Files). Its DoEvents call can deliver other input
// before it returns.
void frmWPRotate::UpdateRotationCount()
{
    const int count = ListRotate->listCount();
    QString text;
    if (count == 0)
        text = QStringLiteral("(No Files)");
    else if (count == 1)
        text = QStringLiteral("(One File)");
    else
        text =
            u'(' + rt::Format(double(count), QStringLiteral("###,###")) + QStringLiteral(" Files)");
    lblListMsg->setText(QStringLiteral("Rotation List:     ") + text);
    forms::DoEvents();
}

void frmWPRotate::ShowAllFiles()
{
    ListFiles->clear();
    // Appends the matching files of one folder and returns false if the path is empty or cannot be
    // opened, in which case nothing is added. Only names are kept, without the folder; preview()
    // has to look up the path again.
    const auto addFolder = [this](const QString &folder) {
        if (folder.isEmpty() || File1->setPath(folder).failed())
            return false;
        for (int i = 0; i < File1->listCount(); ++i)
            if (storable(File1->list(i)))
                ListFiles->addItem(File1->list(i));
        return true;
    };
    addFolder(ModuleIO::GetWindowsFolder());
    addFolder(ModuleIO::GetSystemFolder());
    LauncherModule::Rotation &r = edited();
    if (r.folder.isEmpty() || File1->setPath(r.folder).failed()) {
        const QString slides = MainModule::AppPath + QStringLiteral("Slides\\");
        r.folder = rt::Dir(slides, rt::vbDirectory).isEmpty() ? MainModule::AppPath : slides;
    }
    addFolder(r.folder);
}

// Drops names from the rotation list that are no longer among the available files. Only the list
// on screen changes; the stored one follows when OK is pressed.
void frmWPRotate::CheckRotateFiles()
{
    // Without this test an empty file list, for example when no folder could be read, would make
    // each rotation entry look missing and empty the list.
    if (ListFiles->listCount() == 0 || ListRotate->listCount() == 0)
        return;
    QSet<QString> available;
    // Both sides are compared in upper case, as Windows file names do not differ by case. The set
    // saves a search through the whole file list for each entry.
    for (int i = 0; i < ListFiles->listCount(); ++i)
        available.insert(ListFiles->list(i).toUpper());
    int removed = 0;
    // Goes backwards because removing an entry moves the later ones up. If entry 2 is removed, the
    // old entry 3 takes its place, and that one has already been checked.
    for (int i = ListRotate->listCount() - 1; i >= 0; --i) {
        if (!available.contains(ListRotate->list(i).toUpper())) {
            ListRotate->removeItem(i);
            ++removed;
        }
    }
    if (removed == 0)
        return;
    UpdateRotationCount();
    if (removed == 1)
        inform(QStringLiteral("One file in the rotation list could no longer be found, it has "
                              "been removed..."));
    else
        inform(QString::number(removed) +
               QStringLiteral(" files in the rotation list could no longer be found, they have "
                              "been removed..."));
}

void frmWPRotate::enableOptions(bool on)
{
    // The casts give the four pointers one common type, which the braced list needs for the loop.
    for (QWidget *control :
         {static_cast<QWidget *>(lblInterval), static_cast<QWidget *>(ComboInterval),
          static_cast<QWidget *>(lblRotate), static_cast<QWidget *>(ComboRotate)})
        control->setEnabled(on);
}

void frmWPRotate::CheckRotate_Click()
{
    enableOptions(CheckRotate->isChecked());
}

void frmWPRotate::ComboInterval_Click()
{
    // Index 32 still hides the time choice and index 33 is the first to show it, so this number
    // must stay in step with the order of the interval captions.
    const bool daily = ComboInterval->currentIndex() > 32;
    lblRotate->setVisible(daily);
    ComboRotate->setVisible(daily);
}

void frmWPRotate::CmdAddAll_Click()
{
    // UpdateRotationCount lets waiting events run, so another click could arrive while this method
    // is still at work; it is dropped here.
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    if (ListFiles->listCount() == 0) {
        inform(QStringLiteral("There are no files to add to the rotation list..."));
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    // The message does not end the command: as many files as fit are still added. With a limit of
    // 100, say, 80 files in the list and 30 available, the user is told and the first 20 are
    // added.
    if (ListFiles->listCount() + ListRotate->listCount() > limit())
        inform((wallpapers() ? QStringLiteral("There are too many wallpaper files to add to the "
                                              "rotation list, only ")
                             : QStringLiteral("There are too many screen saver files to add to "
                                              "the rotation list, only ")) +
               rt::Format(double(limit()), QStringLiteral("###,###")) +
               QStringLiteral(" files can be in the list..."));
    CheckRotate->setChecked(true);
    enableOptions(true);
    // Painting is held back while the names are added, so that the list is not redrawn for each
    // one. It must be switched on again afterwards.
    ListRotate->setUpdatesEnabled(false);
    for (int i = 0; i < ListFiles->listCount() && ListRotate->listCount() < limit(); ++i)
        ListRotate->addItem(ListFiles->list(i));
    ListRotate->setUpdatesEnabled(true);
    UpdateRotationCount();
    forms::setMousePointer(forms::vbDefault);
}

// Tests for a full list first, then for an empty file list, then for a missing selection. A name
// already in the rotation list is accepted again. A double click in the file list also comes here.
void frmWPRotate::CmdAddFile_Click()
{
    if (ListRotate->listCount() >= limit()) {
        inform(wallpapers()
                   ? QStringLiteral("You may not add any more wallpaper files to the rotation "
                                    "list...")
                   : QStringLiteral("You may not add any more screen savers to the rotation "
                                    "list..."));
        return;
    }
    if (ListFiles->listCount() == 0) {
        inform(QStringLiteral("There are no files to add to the rotation list..."));
        return;
    }
    if (ListFiles->listIndex() == -1) {
        inform(QStringLiteral("Select a file to add to the rotation list and then try again..."));
        return;
    }
    // Adding a file switches rotation on, and the option controls have to be enabled separately
    // because setChecked does not trigger CheckRotate_Click.
    CheckRotate->setChecked(true);
    enableOptions(true);
    ListRotate->addItem(ListFiles->list(ListFiles->listIndex()));
    UpdateRotationCount();
}

void frmWPRotate::CmdRemove_Click()
{
    if (ListRotate->listCount() == 0) {
        inform(QStringLiteral("There are no files to remove from the rotation list..."));
        return;
    }
    // The index is read once, before the removal, since the next selection is worked out from it.
    const int index = ListRotate->listIndex();
    if (index == -1) {
        inform(QStringLiteral("Select the file to remove from the rotation list and then try "
                              "again..."));
        return;
    }
    ListRotate->removeItem(index);
    // Selects the entry above the removed one, so repeated clicks work upwards: after removing
    // entry 3, entry 2 is selected. After entry 0 the new first entry is selected, and an emptied
    // list gets no selection.
    if (ListRotate->listCount() > 0)
        ListRotate->setListIndex(std::max(0, index - 1));
    UpdateRotationCount();
}

void frmWPRotate::CmdClearList_Click()
{
    if (ListRotate->listCount() == 0) {
        inform(QStringLiteral("There are no files in the list to clear..."));
        return;
    }
    if (forms::MsgBox(QStringLiteral("Remove all of the files from the rotation list?"),
                      forms::vbQuestion | forms::vbYesNo) != forms::vbYes)
        return;
    ListRotate->clear();
    UpdateRotationCount();
    // An empty list has nothing to rotate, so the check box and its options go off with it. The
    // stored list is untouched until OK.
    CheckRotate->setChecked(false);
    enableOptions(false);
}

// Does the work for all four move buttons. After the checks there are at least two files, one of
// them is selected, and it has room to move in the wanted direction, so target lies within the
// list.
void frmWPRotate::moveSelected(Move move)
{
    const int count = ListRotate->listCount();
    if (count == 0) {
        inform(QStringLiteral("There are no files in the rotation list to move..."));
        return;
    }
    if (count == 1) {
        inform(QStringLiteral("There is only one file in the rotation list, nothing to move..."));
        return;
    }
    const int index = ListRotate->listIndex();
    if (index == -1) {
        inform(QStringLiteral("Nothing has been selected to move.") + MainModule::CrLf2 +
               QStringLiteral("Select a file in the rotation list and then try again..."));
        return;
    }
    const bool upwards = move == Move::Top || move == Move::Up;
    if (upwards && index == 0) {
        inform(QStringLiteral("The selected file is already at the top of the list..."));
        return;
    }
    if (!upwards && index == count - 1) {
        inform(QStringLiteral("The selected file is already at the bottom of the list..."));
        return;
    }
    // In a list of five with entry 2 selected, Top gives 0, Up 1, Down 3 and Bottom 4.
    const int target = move == Move::Top    ? 0
                       : move == Move::Up   ? index - 1
                       : move == Move::Down ? index + 1
                                            : count - 1;
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << ListRotate->list(i);
    // The other names keep their order: moving index 3 of A, B, C, D to 0 gives D, A, B, C. The
    // list box is then refilled from the result.
    names.move(index, target);
    ListRotate->clear();
    for (const QString &name : names)
        ListRotate->addItem(name);
    // Clearing the list lost the selection. Selecting the file at its new place lets the user
    // press the same button again to move it further.
    ListRotate->setListIndex(target);
}

void frmWPRotate::CmdUp_Click()
{
    moveSelected(Move::Up);
}

void frmWPRotate::CmdDown_Click()
{
    moveSelected(Move::Down);
}

void frmWPRotate::CmdTop_Click()
{
    moveSelected(Move::Top);
}

void frmWPRotate::CmdBottom_Click()
{
    moveSelected(Move::Bottom);
}

// Serves both lists. A wallpaper or a slide show is opened by the main program, while another
// screen saver file is started as a program itself.
void frmWPRotate::preview(const QString &name)
{
    // The lists hold bare names, so the path is looked up at the time of use. An empty result
    // means the file was not found, and both branches report this before starting anything.
    const QString path = ModuleRotate::resolveName(kind(), name);
    const QString mainProgram = MainModule::AppPath + QStringLiteral("Pictavo.EXE");
    rt::Error error;
    if (wallpapers()) {
        if (path.isEmpty()) {
            inform(QStringLiteral("The selected wallpaper file can no longer be found, it must "
                                  "have been moved and/or deleted..."));
            return;
        }
        // A result of zero or less means that the program did not start; the reason is then in
        // error.
        if (rt::ShellProgram(mainProgram, {QStringLiteral("/FULLSCREEN"), path}, rt::vbNormalFocus,
                             &error) <= 0)
            forms::MsgBox(QStringLiteral("Unable to start Pictavo to preview the selected file.") +
                              MainModule::CrLf2 + mainProgram + MainModule::CrLf2 +
                              error.description() + QStringLiteral("..."),
                          forms::vbOKOnly | forms::vbCritical);
        return;
    }
    if (path.isEmpty()) {
        inform(QStringLiteral("The selected screen saver file can no longer be found, it must "
                              "have been moved and/or deleted..."));
        return;
    }
    double started = 0;
    // The extension is compared in upper case, so show.pxs counts as a slide show as well.
    if (path.right(4).toUpper() == QStringLiteral(".PXS")) {
        rt::Error missing;
        // Only the error matters here: asking for the attributes is a test that the main program
        // exists. Its absence gets a message of its own, which speaks of the main program and not
        // of the selected file.
        rt::GetAttr(mainProgram, &missing);
        if (missing.failed()) {
            forms::MsgBox(QStringLiteral("Unable to start Pictavo to open the selected slide show "
                                         "file.") +
                              MainModule::CrLf2 + name,
                          forms::vbOKOnly | forms::vbCritical);
            return;
        }
        started = rt::ShellProgram(mainProgram, {QStringLiteral("SCRNSAVE"), path},
                                   rt::vbNormalFocus, &error);
    } else {
        // The switch /S is the Windows convention for telling a screen saver to run at once.
        started = rt::ShellProgram(path, {QStringLiteral("/S")}, rt::vbNormalFocus, &error);
    }
    // Reached by both kinds of saver, as each stores its start result in started.
    if (started <= 0)
        forms::MsgBox(QStringLiteral("Unable to open the selected screen saver file.") +
                          MainModule::CrLf2 + name + MainModule::CrLf2 + error.description() +
                          QStringLiteral("..."),
                      forms::vbOKOnly | forms::vbCritical);
}

void frmWPRotate::CmdView_Click()
{
    if (ListFiles->listCount() == 0) {
        inform(QStringLiteral("There are no files to preview..."));
        return;
    }
    // An index of -1 means no selection and must not reach list() below.
    if (ListFiles->listIndex() == -1) {
        inform(QStringLiteral("Nothing has been selected to preview.") + MainModule::CrLf2 +
               QStringLiteral("Select a file and then try again..."));
        return;
    }
    preview(ListFiles->list(ListFiles->listIndex()));
}

void frmWPRotate::CmdView2_Click()
{
    if (ListRotate->listCount() == 0) {
        inform(QStringLiteral("There are no files in the rotation list to preview..."));
        return;
    }
    if (ListRotate->listIndex() == -1) {
        inform(QStringLiteral("Nothing has been selected to preview.") + MainModule::CrLf2 +
               QStringLiteral("Select a file in the rotation list and then try again..."));
        return;
    }
    // Uses the same preview as CmdView_Click, with the name taken from the rotation list; the two
    // checks above guarantee a valid index.
    preview(ListRotate->list(ListRotate->listIndex()));
}

// The folder dialog is modal, so the pointer is reset after it has closed. A change to the stored
// folder made meanwhile lasts only if OK is pressed later, because closeEvent restores it
// otherwise.
void frmWPRotate::CmdBrowse_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    forms::Form<frmGetFolder>::showModal(forms::AfterModal::Unload);
    forms::setMousePointer(forms::vbDefault);
}

void frmWPRotate::lblFolder_Click()
{
    inform(lblFolderMsg->text() + MainModule::CrLf2 + lblFolder->text());
}

void frmWPRotate::CmdHelp_Click()
{
    ModuleHelp::ShowHelpTopic(helpContext());
}

// Copies the controls to the live settings, saves them, and only then deals with the timer and
// closes the dialog.
void frmWPRotate::CmdOK_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // Rotation cannot be on with an empty list, so the box is cleared before its state is read.
    if (ListRotate->listCount() == 0)
        CheckRotate->setChecked(false);
    LauncherModule::Rotation &r = edited();
    r.on = CheckRotate->isChecked();
    r.interval = qint16(ComboInterval->currentIndex());
    r.rotateAt = qint16(ComboRotate->currentIndex());
    // The stored list is rebuilt from the one on screen in the same order, and never beyond the
    // limit for this kind.
    r.list.clear();
    for (int i = 0; i < ListRotate->listCount() && i < limit(); ++i)
        r.list << ListRotate->list(i);
    ModuleRotate::saveRotation(kind());
    // Must be cleared before the dialog is unloaded; otherwise closeEvent would put the old
    // folders back.
    m_notConfirmed = false;
    frmMain *main = forms::Form<frmMain>::find();
    // One timer serves both kinds, so it has to keep running as long as either is on, even if the
    // kind edited here was just switched off.
    if (LauncherModule::Wallpaper.on || LauncherModule::Saver.on) {
        // Setting the last change a year back makes the next one look overdue, so the new settings
        // need not wait for a full interval. This has to happen before ResumeRotation, which runs
        // a tick directly.
        r.lastTime = rt::Now().addYears(-1);
        r.lastFile = ListRotate->listCount() > 0 ? ListRotate->list(0) : QString();
        forms::DoEvents();
        if (main)
            main->ResumeRotation();
    } else if (main) {
        // Neither kind rotates any more, so the timer has no work left.
        main->StopRotateTimer();
    }
    forms::unload(*this);
}

void frmWPRotate::CmdCancel_Click()
{
    // Here m_notConfirmed is still true, so closing the window restores the folders.
    forms::unload(*this);
}

// Sends Qt's Escape key handling through the Cancel path, so that the window really closes and
// closeEvent can run.
void frmWPRotate::reject()
{
    CmdCancel_Click();
}

void frmWPRotate::closeEvent(QCloseEvent *event)
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // Both folders are restored, whichever kind was edited. This is done here and not in
    // CmdCancel_Click, so that the close button in the title bar is covered as well.
    if (m_notConfirmed) {
        LauncherModule::Wallpaper.folder = m_wallpaperFolder;
        LauncherModule::Saver.folder = m_saverFolder;
    }
    // The event is accepted without calling QDialog's handler, which would call reject() and so
    // unload the form again.
    event->accept();
}
