/*
 * Asks which kinds of files of the slide show to list, writes the list to a text file and opens it
 * in a text editor. The constructor builds and connects the controls, then fills them from option
 * variables that outlive the window. OK stores the choices, writes the file and starts the editor,
 * in that order, and closes the window only if both steps succeed. Cancel closes it without
 * storing anything. OK can be pressed only while at least one kind of file is ticked.
 */
#include "frmSelectView.h"

#include "UtilityModule.h"
#include "UtilityShow.h"

#include "Controls.h"
#include "Forms.h"
#include "Help.h"
#include "MainModule.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "Twips.h"

#include "DesktopPrograms.h"
#include "FileIO.h"
#include "RuntimeError.h"
#include "RuntimeText.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace UtilityModule;

constexpr int programIcon = 101;
// In twips, 1440 to the inch: at 96 dots per inch, 5370 by 4815 comes to 358 by 321 pixels.
constexpr int innerWidth = 5370;
constexpr int innerHeight = 4815;

// Places a check box at the common left edge and height, so callers give just the row. The four
// file kinds sit 360 twips apart, from 720 to 1800.
QCheckBox *option(QWidget &parent, const char *name, const char *caption, int top, int width = 4335)
{
    return forms::checkBox(parent, name, QString::fromUtf8(caption), {480, top, width, 255});
}

} // namespace

frmSelectView::frmSelectView()
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Slide Show Filenames"));
    setWindowIcon(ResPictures::windowIcon(programIcon));
    setFixedSize(forms::pixelsFromTwips(innerWidth), forms::pixelsFromTwips(innerHeight));
    forms::setHelpContextId(*this, HelpContextID);

    forms::Label *heading =
        forms::label(*this, "Label23", QStringLiteral("Options:"), {240, 240, 4935, 300});
    heading->setAlignment(Qt::AlignCenter);
    heading->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Without this the label would not paint its background, and the Window colour set below would
    // not show.
    heading->setAutoFillBackground(true);
    QPalette palette = heading->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Inactive, QPalette::Highlight));
    palette.setColor(QPalette::WindowText,
                     palette.color(QPalette::Inactive, QPalette::HighlightedText));
    heading->setPalette(palette);

    CheckSlide = option(*this, "CheckSlide", "&Show image and/or movie filenames.", 720);
    CheckTexture = option(*this, "CheckTexture", "Show &background texture files.", 1080);
    CheckSound = option(*this, "CheckSound", "S&how slide sound files.", 1440);
    CheckPlayList = option(*this, "CheckPlayList", "Sho&w play list sound files.", 1800);
    forms::Label *openWith =
        forms::label(*this, "Label1", QStringLiteral("Open Text With:"), {480, 2280, 4335, 255});
    QFont bold = openWith->font();
    bold.setBold(true);
    openWith->setFont(bold);
    OptionWordpad = new QRadioButton(QStringLiteral("&Wordpad.exe"), this);
    OptionWordpad->setObjectName(QStringLiteral("OptionWordpad"));
    forms::moveInTwips(*OptionWordpad, 480, 2550, 2295, 255);
    OptionNotepad = new QRadioButton(QStringLiteral("&Notepad.exe"), this);
    OptionNotepad->setObjectName(QStringLiteral("OptionNotepad"));
    forms::moveInTwips(*OptionNotepad, 480, 2850, 2295, 255);
    // Wordpad is the starting choice. The two buttons share a parent, so Qt clears this one when
    // Form_Load checks Notepad.
    OptionWordpad->setChecked(true);
    CheckSlideNumbers =
        option(*this, "CheckSlideNumbers", "Incl&ude slide number with filenames.", 3360, 4455);

    CmdDefaults =
        forms::button(*this, "CmdDefaults", QStringLiteral("&Defaults"), {240, 4080, 1575, 495},
                      QStringLiteral("Set all options to their defaults."));
    CmdCancel = forms::button(*this, "CmdCancel", QStringLiteral("&Cancel"),
                              {1920, 4080, 1575, 495}, QStringLiteral("Don't show filenames."));
    CmdOK = forms::button(*this, "CmdOK", QStringLiteral("&OK"), {3600, 4080, 1575, 495},
                          QStringLiteral("Use specified options."));
    CmdOK->setDefault(true);
    CmdOK->setFont(bold);
    CmdOK->setEnabled(false);

    // Each call places its second control right after its first, so the pairs must follow one
    // another as a chain: Cancel, OK, the options from top to bottom, then Defaults.
    setTabOrder(CmdCancel, CmdOK);
    setTabOrder(CmdOK, CheckSlide);
    setTabOrder(CheckSlide, CheckTexture);
    setTabOrder(CheckTexture, CheckSound);
    setTabOrder(CheckSound, CheckPlayList);
    setTabOrder(CheckPlayList, OptionWordpad);
    setTabOrder(OptionWordpad, OptionNotepad);
    setTabOrder(OptionNotepad, CheckSlideNumbers);
    setTabOrder(CheckSlideNumbers, CmdDefaults);

    // CheckSlideNumbers is left out because it changes how names are listed, not whether there are
    // any, and so has no say over OK.
    for (QCheckBox *box : {CheckSlide, CheckTexture, CheckSound, CheckPlayList})
        connect(box, &QCheckBox::toggled, this, &frmSelectView::UpdateOKButton);
    connect(CmdOK, &QPushButton::clicked, this, &frmSelectView::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmSelectView::CmdCancel_Click);
    connect(CmdDefaults, &QPushButton::clicked, this, &frmSelectView::CmdDefaults_Click);

    // Must come after all controls exist, since it sets them through their pointers.
    Form_Load();
    // Focus starts on Cancel although OK is the default button.
    CmdCancel->setFocus();
}

frmSelectView::~frmSelectView() = default;

// The one place that names the listing file. WriteFileListing writes to it and CmdOK_Click opens
// it, so both must keep using this method.
QString frmSelectView::listingPath()
{
    return MainModule::AppPath + QStringLiteral("Fixkit.tmp");
}

void frmSelectView::Form_Load()
{
    CheckSlide->setChecked(chkSlide);
    CheckTexture->setChecked(chkTexture);
    CheckSound->setChecked(chkSound);
    CheckPlayList->setChecked(chkPlayList);
    CheckSlideNumbers->setChecked(SlideNumbers);
    if (UseNotepad)
        OptionNotepad->setChecked(true);
    // Needed even though the boxes are connected: toggled is sent only on a change, so if all four
    // stored options are off, no signal arrives.
    UpdateOKButton();
}

void frmSelectView::UpdateOKButton()
{
    CmdOK->setEnabled(CheckSlide->isChecked() || CheckTexture->isChecked() ||
                      CheckSound->isChecked() || CheckPlayList->isChecked());
}

// Resets the controls only; the stored options keep their values until OK is pressed. Ticking the
// boxes also enables OK through their toggled signals.
void frmSelectView::CmdDefaults_Click()
{
    for (QCheckBox *box : {CheckSlide, CheckTexture, CheckSound, CheckPlayList})
        box->setChecked(true);
    OptionWordpad->setChecked(true);
    CheckSlideNumbers->setChecked(false);
}

// Does the work of the Defaults button and does not call the base class, so a reject resets the
// options and leaves the window open. Cancel closes through forms::unload instead.
void frmSelectView::reject()
{
    CmdDefaults_Click();
}

void frmSelectView::CmdCancel_Click()
{
    forms::unload(*this);
}

// `written` carries the first failure through to the end: if opening fails, the loop stops at its
// first line and close is skipped. The error text is read from the file object, so the message
// gives the reason for that failure.
bool frmSelectView::WriteFileListing()
{
    rt::OutputFile file;
    bool written = file.open(listingPath());
    for (const QString &line : UtilityShow::FileListing()) {
        if (!written)
            break;
        written = file.printLine(line);
    }
    // Closing counts as part of writing, because buffered text may fail to reach the disk only at
    // this point.
    written = written && file.close();
    if (!written) {
        forms::MsgBox(QStringLiteral("Unable to create temporary file to hold slide show "
                                     "filenames.") +
                          rt::vbCrLf2 + rt::errorText(file.error()) + QStringLiteral("..."),
                      forms::vbExclamation, Title);
    }
    return written;
}

void frmSelectView::CmdOK_Click()
{
    if (forms::isBusy())
        return;
    // Stored before the listing is made: FileListing is called without arguments, so the choices
    // can reach it only through shared variables. They stay stored even if a later step fails.
    chkSlide = CheckSlide->isChecked();
    chkTexture = CheckTexture->isChecked();
    chkSound = CheckSound->isChecked();
    chkPlayList = CheckPlayList->isChecked();
    SlideNumbers = CheckSlideNumbers->isChecked();
    // A listing that could not be written is not shown: the viewer would open the listing of an
    // earlier show, or nothing, as if it were this one.
    if (!WriteFileListing())
        return;
    const bool notepad = OptionNotepad->isChecked();
    const platform::desktop::Started started =
        platform::desktop::start(platform::desktop::Program::TextEditor, {listingPath()});
    if (!started.ok()) {
        forms::MsgBox((notepad ? QStringLiteral("Unable to start NOTEPAD.EXE to display the "
                                                "filenames.")
                               : QStringLiteral("Unable to start WORDPAD.EXE to display the "
                                                "filenames.")) +
                          rt::vbCrLf2 + started.errorText + QStringLiteral("..."),
                      forms::vbCritical, Title);
        return;
    }
    // Remembered only once the editor has started, unlike the options above; after a failed start
    // the window stays open and the earlier preference stands.
    UseNotepad = notepad;
    forms::DoEvents();
    forms::unload(*this);
}
