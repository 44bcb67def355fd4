/*
 * Shows one folder and file picker that serves nine jobs, chosen by EditorState::BrowseMode, which
 * the caller sets before the form is created. The constructor makes the controls for every job,
 * and Form_Load copies the mode and shows what that job needs. OK checks the choice and hands it
 * over through DialogReturn, ImportFile, the editor's image list or one of its text boxes. On
 * closing, Form_Unload stores the folder for the next visit and puts the focus back in the editor.
 */
#include "frmBrowse.h"

#include "Controls.h"
#include "DirListBox.h"
#include "DriveListBox.h"
#include "EditorControls.h"
#include "EditorStartup.h"
#include "EditorState.h"
#include "FileListBox.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "Help.h"
#include "MainModule.h"
#include "MsgBox.h"
#include "PageImport.h"
#include "PageText.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "RuntimeFormat.h"
#include "Twips.h"
#include "frmMain.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using EditorStartup::Settings;
using MainModule::CrLf;
using MainModule::CrLf2;
using namespace EditorState;

namespace {

// An unscoped enum, so that its values pass straight into the int parameter of selectionCommand.
enum SelectionRule { SelectAll, SelectNone, Invert };

// What differs in wording between the modes. The pointers refer to string literals, which live as
// long as the program, so a ModeLook can be copied freely.
struct ModeLook
{
    const char *caption;
    int helpContext;
    const char *fileLabel;
    const char *okTip;
};

ModeLook lookOf(int mode)
{
    switch (mode) {
    case BrowseDestination:
        return {"Create Web Page", 620, "", "Click here to use the selected folder."};
    case BrowseAddImages:
        return {"Add Image File(s)", 550,
                "Select Image File(s):", "Click here to add the selected file(s)."};
    case BrowseImportHtml:
        return {"Import HTML Document", 500,
                "Select HTML File:", "Click here to import the selected HTML file."};
    case BrowseImportShow:
        return {"Import Pictavo Slide Show", 510,
                "Select Slide Show File:", "Click here to import the selected slide show file."};
    case BrowseLogo:
        return {"Browse for Logo Graphic", 660,
                "Select Image File:", "Click here to use the selected file."};
    case BrowseHeadTexture:
        return {"Browse for Background Texture", 660,
                "Select Image File:", "Click here to use the selected file."};
    case BrowseEmailGraphic:
        return {"Browse for E-Mail Graphic", 660,
                "Select Image File:", "Click here to use the selected file."};
    case BrowseFullTexture:
        return {"Browse for Fullscreen Background Texture", 660,
                "Select Image File:", "Click here to use the selected file."};
    // BrowseHomeGraphic ends here, as does any value without a case of its own.
    default:
        return {"Browse for Home Page Graphic", 660,
                "Select Image File:", "Click here to use the selected file."};
    }
}

bool isImportMode(int mode)
{
    // The import modes are numbered from 100 up, so 101 is one and 4 is not. A new mode with a
    // number of 100 or more would be treated as an import throughout this form.
    return mode >= BrowseImportHtml;
}

// The remembered folder of a mode's group.
QString &rememberedFolder(int mode)
{
    // A reference into Settings is returned, so the same choice of group serves Form_Load for
    // reading and Form_Unload for writing. Adding images and choosing a graphic share one folder,
    // and so do the two imports.
    if (mode == BrowseDestination)
        return Settings.LastSavePath;
    return isImportMode(mode) ? Settings.LastImportPath : Settings.LastImagePath;
}

} // namespace

void frmBrowse::showModal()
{
    // Unloading after the modal run means the next call builds a new form, which reads BrowseMode
    // again; a form kept alive would stay in its old mode.
    forms::Form<frmBrowse>::showModal(forms::AfterModal::Unload);
}

frmBrowse::frmBrowse()
{
    setObjectName(QStringLiteral("frmBrowse"));
    // CustomizeWindowHint drops the default title bar buttons, so just the title and the close box
    // remain, to suit the fixed size.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Browse"));
    setWindowIcon(ResPictures::windowIcon(101));
    // At 15 twips per pixel the window is 593 by 413 pixels.
    setFixedSize(forms::pixelsFromTwips(8895), forms::pixelsFromTwips(6195));

    forms::label(*this, "Label3", QStringLiteral("Select Drive:"), {240, 120, 4500, 255});
    forms::label(*this, "Label4", QStringLiteral("Select Directory:"), {240, 840, 4500, 255});
    lblSelFile = forms::label(*this, "lblSelFile", QStringLiteral("Select Image File:"),
                              {240, 3240, 4500, 255});
    FolderDialogKit::Setup setup;
    setup.Drive1 = QRect(240, 390, 5040, 315);
    setup.CmdFF = QRect(5340, 375, 495, 345);
    setup.Dir1 = QRect(240, 1110, 5595, 2010);
    setup.File1 = QRect(240, 3510, 5595, 2535);
    setup.CmdNew = QRect(6120, 1500, 2535, 420);
    setup.pattern = ImagePattern;
    // The folder places are passed as a function rather than a ready value, so a call made later
    // sees the settings of that moment.
    m_folderKit = new FolderDialogKit(*this, *this, setup, &EditorStartup::folderPlaces);
    // The lines below use File1, CmdFF and CmdNew, which the kit makes, so the sharing has to come
    // first.
    m_folderKit->shareControls(*this);
    // Hidden files are listed as well; system files are not.
    File1->setHiddenFiles(true);
    CmdFF->setToolTip(QStringLiteral("Change directory to your Favorite Folder."));
    CmdNew->setToolTip(QStringLiteral("Create a new folder."));
    CmdNew->setText(QStringLiteral("New Folder"));
    CmdNew->setVisible(false);

    CmdOK = forms::button(*this, "CmdOK", QStringLiteral("&OK"), {6120, 390, 2535, 375},
                          QStringLiteral("Click here to use the selected file."));
    QFont bold = CmdOK->font();
    bold.setBold(true);
    CmdOK->setFont(bold);
    CmdOK->setDefault(true);
    CmdCancel = forms::button(*this, "CmdCancel", QStringLiteral("&Cancel"), {6120, 840, 2535, 375},
                              QStringLiteral("Click here to cancel."));
    CmdAll = forms::button(*this, "CmdAll", QStringLiteral("Select &All"), {6120, 3510, 2535, 375},
                           QStringLiteral("Select all files."));
    CmdNone = forms::button(*this, "CmdNone", QStringLiteral("Select &None"),
                            {6120, 3960, 2535, 375}, QStringLiteral("De-select all files."));
    CmdInvert =
        forms::button(*this, "CmdInvert", QStringLiteral("&Invert"), {6120, 4410, 2535, 375},
                      QStringLiteral("Invert current selections."));
    // These stay hidden unless images are being added, the one mode that allows several files.
    for (QPushButton *button : {CmdAll, CmdNone, CmdInvert})
        button->setVisible(false);

    // The white box and its labels lie over the lower part of the file list, both ending at 6045
    // twips. They are shown in the destination mode, where Form_Load hides the list.
    lblBox = forms::label(*this, "lblBox", QString(), {240, 5040, 5595, 1005});
    lblBox->setStyleSheet(QStringLiteral("background: white; border: 1px solid black;"));
    lblPageMsg =
        forms::label(*this, "lblPageMsg", QStringLiteral("Web page name:"), {360, 5190, 1560, 255});
    lblFileMsg = forms::label(*this, "lblFileMsg", QStringLiteral("Index filename:"),
                              {360, 5610, 1560, 255});
    for (QLabel *heading : {lblPageMsg, lblFileMsg}) {
        heading->setFont(bold);
        heading->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    lblPageName = forms::label(*this, "lblPageName", QString(), {2040, 5190, 3675, 255});
    lblPageFile = forms::label(*this, "lblPageFile", QString(), {2040, 5610, 3675, 255});
    for (QWidget *box :
         std::initializer_list<QWidget *>{lblBox, lblPageMsg, lblFileMsg, lblPageName, lblPageFile})
        box->setVisible(false);

    connect(CmdOK, &QPushButton::clicked, this, &frmBrowse::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmBrowse::CmdCancel_Click);
    connect(CmdAll, &QPushButton::clicked, this, [this] { selectionCommand(SelectAll); });
    connect(CmdNone, &QPushButton::clicked, this, [this] { selectionCommand(SelectNone); });
    connect(CmdInvert, &QPushButton::clicked, this, [this] { selectionCommand(Invert); });
    // A double-click goes through the same checks and questions as the OK button.
    connect(File1, &forms::FileListBox::DblClick, this, &frmBrowse::CmdOK_Click);
    connect(m_folderKit, &FolderDialogKit::Dir1Changed, this, &frmBrowse::Dir1_Change);
    // This comes last because it changes the texts, places and visibility of the controls made
    // above.
    Form_Load();
}

frmBrowse::~frmBrowse() = default;

QString frmBrowse::folder() const
{
    // The result ends in one backslash, so a file name can be appended directly: "C:\Pics" becomes
    // "C:\Pics\", while the root "C:\" stays as it is.
    const QString path = Dir1->path();
    return path.endsWith(u'\\') ? path : path + u'\\';
}

void frmBrowse::Form_Load()
{
    // The mode is copied once, so a later change of the shared value cannot make OK or Form_Unload
    // act for a different job than the one shown.
    m_mode = BrowseMode;
    frmMain *main = forms::Form<frmMain>::find();
    // The remembered folder is the starting point; a file already chosen in the editor moves the
    // picker on to its own folder further down.
    m_folderKit->moveTo(rememberedFolder(m_mode));

    const ModeLook look = lookOf(m_mode);
    forms::setHelpContextId(*this, look.helpContext);
    setWindowTitle(QString::fromUtf8(look.caption));
    CmdOK->setToolTip(QString::fromUtf8(look.okTip));
    lblSelFile->setText(QString::fromUtf8(look.fileLabel));
    QString start;
    if (m_mode == BrowseDestination) {
        for (QWidget *box : std::initializer_list<QWidget *>{CmdNew, lblBox, lblFileMsg, lblPageMsg,
                                                             lblPageFile, lblPageName})
            box->setVisible(true);
        // The editor is looked up, not created, so it may be null. The labels then stay empty and
        // the picker still works.
        if (main) {
            lblPageFile->setText(main->txtPageFilename->currentText());
            lblPageName->setText(main->txtPageName->text());
        }
        // The tool tips carry the same texts, for names too long for their labels.
        lblPageFile->setToolTip(lblPageFile->text());
        lblPageName->setToolTip(lblPageName->text());
        File1->setVisible(false);
        lblSelFile->setVisible(false);
        // With the file list gone, the directory list grows to end at 4920 twips, just above the
        // white box at 5040.
        forms::moveInTwips(*Dir1, 240, 1110, 5595, 3810);
    } else if (m_mode == BrowseAddImages) {
        if (main && main->ListImages->currentItem())
            start = main->ListImages->currentItem()->text();
        for (QPushButton *button : {CmdAll, CmdNone, CmdInvert})
            button->setVisible(true);
        // This has to be set before Dir1_Change runs below, which reads it to decide whether to
        // make the first file current.
        File1->setMultiSelect(forms::vbMultiSelectExtended);
    } else if (isImportMode(m_mode)) {
        // The picture pattern from the constructor is replaced before the list is searched for a
        // name.
        File1->setPattern(m_mode == BrowseImportHtml ? HtmlPattern : ShowPattern);
    } else if (main) {
        if (QLineEdit *box = main->graphicBox(m_mode))
            start = box->text();
    }
    QString name;
    if (!start.isEmpty()) {
        // For "C:\Pics\Logo.gif" the name is "LOGO.GIF", 8 characters, and cutting those off the
        // 16 leaves "C:\Pics\" as the folder. The upper case serves the comparison below.
        name = Pagemint::GetFileNamePart(start).toUpper();
        m_folderKit->moveTo(start.left(start.size() - name.size()));
    }
    // Called directly so that the list follows the folder even if no change was signalled. It must
    // come before the search for the name, as it would otherwise put the first file back in place
    // of the match.
    Dir1_Change();
    if (!name.isEmpty()) {
        // Letter case is ignored and the first match wins. When the file is no longer there, a
        // single-choice list stays on its first file.
        for (int i = 0; i < File1->listCount(); ++i) {
            if (File1->list(i).toUpper() == name) {
                File1->setListIndex(i);
                break;
            }
        }
    }
    m_folderKit->fillFolderCombo();
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
}

void frmBrowse::Dir1_Change()
{
    // The kit has shown the folder in the file list and the picker; the first file is current.
    if (File1->path() != Dir1->path())
        File1->setPath(Dir1->path());
    // In the multiple-choice mode no file is made current, so that OK with nothing selected can
    // offer to add the whole folder.
    if (File1->listCount() > 0 && File1->multiSelect() == forms::vbMultiSelectNone)
        File1->setListIndex(0);
}

void frmBrowse::selectionCommand(int rule)
{
    // The rule chooses the wording of the message; the selection is left alone.
    if (File1->listCount() == 0) {
        forms::MsgBox(rule == SelectAll ? QStringLiteral("There are no files in the selected "
                                                         "directory to select...")
                      : rule == SelectNone
                          ? QStringLiteral("There are no files in the selected directory to "
                                           "de-select...")
                          : QStringLiteral("There are no files in the selected directory, nothing "
                                           "to select and/or de-select..."),
                      forms::vbOKOnly | forms::vbInformation);
        return;
    }
    // The list is hidden during the loop, so it does not repaint for each changed row.
    File1->setVisible(false);
    // Inverting a list of three files with the first and third selected leaves just the second
    // selected.
    for (int i = 0; i < File1->listCount(); ++i)
        File1->setSelected(i, rule == SelectAll    ? true
                              : rule == SelectNone ? false
                                                   : !File1->selected(i));
    File1->setVisible(true);
}

void frmBrowse::CmdOK_Click()
{
    // The hourglass is set for the whole command, so each path that returns with the window still
    // open has to set the default pointer again.
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    frmMain *main = forms::Form<frmMain>::find();
    // A destination needs no file, so this mode leaves before the file checks; a folder without
    // files is a valid answer. The folder is read before the form is unloaded.
    if (m_mode == BrowseDestination) {
        DialogReturn = folder();
        forms::unload(*this);
        return;
    }
    if (File1->listCount() == 0) {
        forms::MsgBox(QStringLiteral("There are no files in the file list to select..."),
                      forms::vbOKOnly | forms::vbInformation);
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    if (m_mode == BrowseAddImages) {
        int count = 0;
        for (int i = 0; i < File1->listCount(); ++i)
            count += File1->selected(i) ? 1 : 0;
        // No selection is taken as a possible wish for the whole folder, which is asked. After Yes
        // the files are really selected, because the loop that collects the paths goes by the
        // selection.
        if (count == 0) {
            DialogResult = forms::MsgBox(
                QStringLiteral("Add all of the file(s) in this folder to the image list?"),
                forms::vbYesNo | forms::vbQuestion);
            if (DialogResult != forms::vbYes) {
                forms::setMousePointer(forms::vbDefault);
                return;
            }
            count = File1->listCount();
            selectionCommand(SelectAll);
        }
        forms::DoEvents();
        const int listed = main ? main->ListImages->count() : 0;
        // The whole batch is checked before anything is added, so a refusal leaves the image list
        // unchanged and the selection in place to be reduced. Reaching the limit exactly is
        // allowed: were it 1000, then 990 listed and 10 selected would pass, but 11 would not.
        if (listed + count > Pagemint::MaxImages) {
            // The number already listed can be 0, so its format ends in 0 to show that digit; the
            // number selected and the total are at least 1 here.
            forms::MsgBox(QStringLiteral("You can only have ") +
                              rt::Format(Pagemint::MaxImages, QStringLiteral("###,###")) +
                              QStringLiteral(" files in your image list at one time.") + CrLf2 +
                              QStringLiteral("You selected ") +
                              rt::Format(count, QStringLiteral("###,###")) +
                              QStringLiteral(" file(s).") + CrLf + QStringLiteral("There are ") +
                              rt::Format(listed, QStringLiteral("###,##0")) +
                              QStringLiteral(" file(s) in your image list.") + CrLf +
                              QStringLiteral("Total = ") +
                              rt::Format(listed + count, QStringLiteral("###,###")) +
                              QStringLiteral(" file(s)") + CrLf2 +
                              QStringLiteral("Remove some files from the list and/or select fewer "
                                             "files and then try again..."),
                          forms::vbOKOnly | forms::vbExclamation);
            forms::setMousePointer(forms::vbDefault);
            return;
        }
    } else if (File1->listIndex() < 0) {
        forms::MsgBox(QStringLiteral("Select a file from the list and then try again..."),
                      forms::vbOKOnly | forms::vbInformation);
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    const QString path = folder();
    if (m_mode == BrowseAddImages) {
        // The full paths are gathered in list order and passed on in one call. The count shown in
        // the editor is refreshed after that, so it includes them.
        QStringList added;
        for (int i = 0; i < File1->listCount(); ++i) {
            if (File1->selected(i))
                added << path + File1->list(i);
        }
        if (main) {
            main->addImages(added);
            main->showFileCount();
        }
    } else if (isImportMode(m_mode)) {
        // Yes stores the path and closes the picker; the import itself is not started here. Any
        // other answer keeps the window open, so another file can be chosen.
        DialogResult = forms::MsgBox(
            QStringLiteral("Your current options and data may be replaced by the contents of "
                           "this file.") +
                CrLf2 + QStringLiteral("Import selected file anyway?"),
            forms::vbYesNo | forms::vbQuestion);
        if (DialogResult != forms::vbYes) {
            forms::setMousePointer(forms::vbDefault);
            return;
        }
        ImportFile = path + File1->list(File1->listIndex());
    } else if (main) {
        // A mode for which the editor gives no box changes nothing, and the picker still closes.
        if (QLineEdit *box = main->graphicBox(m_mode))
            box->setText(path + File1->list(File1->listIndex()));
    }
    forms::unload(*this);
}

void frmBrowse::CmdCancel_Click()
{
    // DialogReturn and ImportFile are not touched on this path or in Form_Load, so a caller that
    // tells a cancel by an empty value has to clear them before showing the picker.
    forms::unload(*this);
}

void frmBrowse::closeEvent(QCloseEvent *event)
{
    // The flag is set before the call because Form_Unload lets waiting events run, and a second
    // close arriving then must not start it again.
    if (!m_unloaded) {
        m_unloaded = true;
        Form_Unload();
    }
    event->accept();
}

void frmBrowse::Form_Unload()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    hide();
    forms::DoEvents();
    // The folder is stored whichever way the window was closed, so a cancelled visit is remembered
    // too. It goes to the group of the mode copied at the start.
    rememberedFolder(m_mode) = folder();
    frmMain *main = forms::Form<frmMain>::find();
    if (!main)
        return;
    // The focus returns to the control the choice was for. When graphicBox gives null for the
    // mode, the focus is left where it is.
    if (m_mode == BrowseAddImages)
        EditorControls::setFocusIfPossible(main->ListImages);
    else if (QLineEdit *box = main->graphicBox(m_mode))
        EditorControls::setFocusIfPossible(box);
}
