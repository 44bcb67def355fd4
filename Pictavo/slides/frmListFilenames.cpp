/*
 * Builds the text list of a slide show and lets the user view, copy or open it. A caller enters
 * through showFor, which hands the show's data to Form_Load before the modal loop starts. From
 * then on the two check boxes drive the list: a change of either one rebuilds the whole text from
 * the stored show. Copying and opening take the text from the box, not from the stored show. The
 * option globals are read on loading and written back only by OK, so the other ways out leave them
 * alone.
 */
#include "frmListFilenames.h"

#include "Clipboard.h"
#include "Controls.h"
#include "DesktopPrograms.h"
#include "Drives.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "Help.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "ModuleHelp.h"
#include "ModuleINI.h"
#include "ModuleIO.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "RuntimeError.h"
#include "SpecialFolders.h"
#include "TextFile.h"
#include "Twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

constexpr int programIcon = 101;
constexpr int helpPicture = 109;
const QString Title = QStringLiteral("Pictavo");
const QString LineEnd = QStringLiteral("\r\n");

// The settings file holds the options as the words True and False, so a bool is turned into one of
// these two before it is stored.
QString flagText(bool on)
{
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

// A name shown without its extension: everything before its last dot.
QString withoutExtension(const QString &text)
{
    // Only the last dot counts: "IMG.01.JPG" becomes "IMG.01", and a text without a dot comes back
    // whole.
    const qsizetype dot = text.lastIndexOf(u'.');
    return dot < 0 ? text : text.left(dot);
}

} // namespace

// Puts the show's name and the slide count on the first two lines, then an empty line, then one
// line per slide. With both options off, a show "C:\S\TRIP.PXS" with the single slide "C:\S\A.JPG"
// gives "TRIP", the count, an empty line and "A".
QString frmListFilenames::listText(const Show &show, bool withExtensions, bool withPaths)
{
    QString name = withPaths ? show.path : ModuleIO::GetFileNamePart(show.path);
    // The show's name loses its last four characters whatever they are, which fits a dot and three
    // letters: "Untitled.PXS" becomes "Untitled". The minimum keeps a shorter name from being cut
    // by more than it has.
    if (!withExtensions)
        name.chop(std::min<qsizetype>(4, name.size()));
    QString text = name + LineEnd + show.slideCount + LineEnd + LineEnd;
    for (const QString &line : show.lines) {
        const QString shown = withPaths ? line : ModuleIO::GetFileNamePart(line);
        text += (withExtensions ? shown : withoutExtension(shown)) + LineEnd;
    }
    return text;
}

// The file name is added without a separator, so the folder has to arrive with its closing
// backslash. The name is fixed, so the same temporary folder gives the same path on each call.
QString frmListFilenames::textFilePath()
{
    QString folder;
    win::GetTempPath(folder);
    return folder + QStringLiteral("Slide Show Filenames.txt");
}

void frmListFilenames::showFor(const Show &show)
{
    frmListFilenames &dialog = forms::Form<frmListFilenames>::get();
    // The load must come before the modal call, which does not return until the dialog is done;
    // otherwise the user would see an empty list.
    dialog.Form_Load(show);
    forms::showModal(dialog, forms::AfterModal::Unload);
}

frmListFilenames::frmListFilenames()
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Slide Show Filenames"));
    // Sizes are in twips, 1440 to the inch. At 96 dots per inch 15 twips make a pixel, so 7455 by
    // 5535 comes to 497 by 369.
    setFixedSize(forms::pixelsFromTwips(7455), forms::pixelsFromTwips(5535));
    forms::setHelpContextId(*this, HelpContextID);

    forms::label(*this, "Label3",
                 QStringLiteral("Files in Current Slide Show:          (Right-click for menu)"),
                 {240, 180, 6975, 255});
    txtFilenames = new QPlainTextEdit(this);
    txtFilenames->setObjectName(QStringLiteral("txtFilenames"));
    txtFilenames->setToolTip(QStringLiteral("Click right mouse button for menu."));
    // Without wrapping, a long path stays on one line and is scrolled sideways, so lines and
    // slides keep matching one to one.
    txtFilenames->setLineWrapMode(QPlainTextEdit::NoWrap);
    forms::moveInTwips(*txtFilenames, 240, 480, 6975, 2910);

    auto *frame = new QGroupBox(QStringLiteral("Filename Options:"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    forms::moveInTwips(*frame, 240, 3540, 3615, 1215);
    CheckShowExt = forms::checkBox(*frame, "CheckShowExt", QStringLiteral("&Show file extensions."),
                                   {240, 360, 3255, 285});
    CheckPath = forms::checkBox(*frame, "CheckPath", QStringLiteral("S&how file paths."),
                                {240, 720, 3255, 285});

    CmdCopyText = forms::button(*this, "CmdCopyText", QStringLiteral("Copy &Text"),
                                {3960, 3600, 1215, 420}, QStringLiteral("Copy text to clipboard."));
    CmdOpenNotepad =
        forms::button(*this, "CmdOpenNotepad", QStringLiteral("Open With &Notepad"),
                      {5280, 3600, 1935, 420}, QStringLiteral("Open text with Notepad."));
    CmdHelp = forms::button(*this, "CmdHelp", QString(), {240, 4935, 1335, 420},
                            QStringLiteral("Press \"F1\" for help on any dialog."));
    CmdOK = forms::button(*this, "CmdOK", QStringLiteral("&OK"), {4080, 4935, 1500, 420},
                          QStringLiteral("Click here to save options."));
    CmdOK->setDefault(true);
    CmdCancel =
        forms::button(*this, "CmdCancel", QStringLiteral("&Cancel"), {5700, 4935, 1515, 420},
                      QStringLiteral("Click here to discard changes."));

    // The toggled signal also fires when code changes a box, but not when the state stays the
    // same. Form_Load counts on both.
    connect(CheckShowExt, &QCheckBox::toggled, this, &frmListFilenames::CheckShowExt_Click);
    connect(CheckPath, &QCheckBox::toggled, this, &frmListFilenames::CheckPath_Click);
    connect(CmdCopyText, &QPushButton::clicked, this, &frmListFilenames::CmdCopyText_Click);
    connect(CmdOpenNotepad, &QPushButton::clicked, this, &frmListFilenames::CmdOpenNotepad_Click);
    connect(CmdOK, &QPushButton::clicked, this, &frmListFilenames::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmListFilenames::CmdCancel_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &frmListFilenames::CmdHelp_Click);
}

frmListFilenames::~frmListFilenames() = default;

// Fills the controls from the show and the saved options. The show is stored first because ticking
// a box below already builds the list from it.
void frmListFilenames::Form_Load(const Show &show)
{
    m_show = show;
    FolderDialogKit::setButtonPicture(*CmdHelp, helpPicture, "help-contents",
                                      QStringLiteral("&Help"));
    setWindowIcon(ResPictures::windowIcon(programIcon));
    // Set ahead of the check boxes: ticking CheckShowExt runs fill at once, and fill reads
    // ShowPaths.
    ShowPaths = MainModule::SlideShowFilePath;
    // An unticked box that stays unticked sends no signal, so the list without extensions is
    // filled by a direct call. In the other case the tick itself leads to ShowWithExt.
    if (!MainModule::SlideShowFileExt)
        ShowWithoutExt();
    else
        CheckShowExt->setChecked(true);
    // This tick builds the list a second time, with the same content, because ShowPaths already
    // holds the value.
    if (MainModule::SlideShowFilePath)
        CheckPath->setChecked(true);
    forms::setMousePointer(forms::vbDefault);
}

// Both options meet here: the extensions come as the argument, the paths from ShowPaths. The box
// is hidden while its text is exchanged.
void frmListFilenames::fill(bool withExtensions)
{
    txtFilenames->hide();
    txtFilenames->setPlainText(listText(m_show, withExtensions, ShowPaths));
    txtFilenames->show();
}

void frmListFilenames::ShowWithExt()
{
    fill(true);
}

void frmListFilenames::ShowWithoutExt()
{
    fill(false);
}

// Reads the box instead of taking the signal's value, so that CheckPath_Click can call it as a
// plain rebuild.
void frmListFilenames::CheckShowExt_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    if (CheckShowExt->isChecked())
        ShowWithExt();
    else
        ShowWithoutExt();
    forms::setMousePointer(forms::vbDefault);
}

// ShowPaths has to change before the rebuild, which would otherwise repeat the old list.
void frmListFilenames::CheckPath_Click()
{
    ShowPaths = CheckPath->isChecked();
    CheckShowExt_Click();
}

void frmListFilenames::CmdCopyText_Click()
{
    rt::Clipboard::Clear();
    // The text is what the box holds at this moment, so it follows the options and includes
    // anything typed into the box.
    rt::Clipboard::SetText(txtFilenames->toPlainText());
    forms::MsgBox(QStringLiteral("The file list has been copied to the clipboard..."),
                  forms::vbOKOnly | forms::vbInformation, Title);
}

void frmListFilenames::CmdOpenNotepad_Click()
{
    // The editor gets a file of its own: nothing is typed into whatever window is active, and
    // the clipboard keeps what the user put there.
    const QString path = textFilePath();
    const auto fail = [](const QString &reason) {
        forms::MsgBox(QStringLiteral("Unable to open file list in Notepad.") + MainModule::CrLf2 +
                          reason + QStringLiteral("..."),
                      forms::vbOKOnly | forms::vbExclamation, Title);
    };
    QString text = txtFilenames->toPlainText();
    // The box gives its lines back with a bare LF. Folding CR LF to LF first keeps the next
    // replacement from turning an existing pair into CR CR LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\n', LineEnd);
    platform::textfile::FileError error = platform::textfile::FileError::None;
    // Writing takes the path in the host's form, while the start call below is given the
    // unconverted one.
    if (!platform::textfile::writeText(platform::toHost(path), text, &error)) {
        // A full disk keeps its own message; other write failures are reported as a path or file
        // access error. The editor is not started after either.
        const rt::Error written{error == platform::textfile::FileError::DiskFull
                                    ? rt::errDiskFull
                                    : rt::errPathFileAccess};
        return fail(written.description());
    }
    const platform::desktop::Started started =
        platform::desktop::start(platform::desktop::Program::TextEditor, {path});
    if (!started.ok())
        fail(started.errorText);
}

void frmListFilenames::CmdOK_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // The globals are set before the file is touched, since the values written below are read from
    // them.
    MainModule::SlideShowFileExt = CheckShowExt->isChecked();
    MainModule::SlideShowFilePath = CheckPath->isChecked();
    const QString file = MainModule::AppPath + QStringLiteral("PICTAVO.INI");
    // The order is load, change two values, save: the changes go into what was just loaded.
    // AppPath is joined without a separator and so must end in one.
    ModuleINI::LoadIniFile(file);
    ModuleINI::SetIniValue(QStringLiteral("Viewer"), QStringLiteral("SlideShowFileExt"),
                           flagText(MainModule::SlideShowFileExt));
    ModuleINI::SetIniValue(QStringLiteral("Viewer"), QStringLiteral("SlideShowFilePath"),
                           flagText(MainModule::SlideShowFilePath));
    ModuleINI::SaveIniFile(file);
    forms::setMousePointer(forms::vbDefault);
    // Unloading comes last, as the form may be gone afterwards.
    forms::unload(*this);
}

void frmListFilenames::CmdCancel_Click()
{
    forms::unload(*this);
}

// Qt calls this on Escape. Going through Cancel unloads the form, where QDialog's own version
// would merely hide it.
void frmListFilenames::reject()
{
    CmdCancel_Click();
}

void frmListFilenames::CmdHelp_Click()
{
    ModuleHelp::ShowHelpTopic(HelpContextID);
}
