/*
 * Runs a settings dialog of four tabs whose controls are a working copy of values shared with the
 * rest of the program. The constructor builds and connects the controls and then calls Form_Load,
 * which fills them from those values. Edits stay in the controls until CmdOK_Click copies them
 * back and writes them to the settings file; Cancel, Escape and the title bar's close button drop
 * them. The MP3 player, file association and shortcut buttons do not wait for OK: each acts when
 * pressed. Delays and image types are kept in tables whose order is also the order of the list
 * entries, with small functions converting between index and value.
 */
#include "frmAdvanced.h"

#include "ComObjects.h"
#include "Controls.h"
#include "DesktopLink.h"
#include "Forms.h"
#include "Help.h"
#include "InfoDialogPictures.h"
#include "MainModule.h"
#include "MainModuleChecks.h"
#include "MainModuleSettings.h"
#include "MimeAssociations.h"
#include "ModuleHelp.h"
#include "ModuleINI.h"
#include "ModuleIO.h"
#include "ModuleIOSettings.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "RuntimeFiles.h"
#include "ShortcutterTypeLib.h"
#include "TabControl.h"
#include "ThemeIcon.h"
#include "Twips.h"
#include "frmOpenWith.h"
#include "frmZipProgram.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace MainModule;

const QString Title = QStringLiteral("Pictavo");
const QString Section = QStringLiteral("Viewer");

// Measured in twips, 1440 to the inch. At 15 twips to the pixel the dialog is 480 by 360 pixels.
constexpr int DialogWidth = 7200;
constexpr int DialogHeight = 5400;
constexpr int TabHeight = 4560;

struct DelayEntry
{
    const char *caption;
    int milliseconds;
};
// The position here is the index in ComboDelay, and delayIndex has the same positions written out
// as numbers, so a new or moved entry needs changes there and in delayOf.
constexpr std::array<DelayEntry, 8> Delays = {{{"No Delay", 1},
                                               {"1/4 Second", 250},
                                               {"1/2 Second", 500},
                                               {"1 Second", 1000},
                                               {"2 Seconds", 2000},
                                               {"3 Seconds", 3000},
                                               {"4 Seconds", 4000},
                                               {"5 Seconds", 5000}}};

struct ImageType
{
    const char *caption;
    const char *extension;
};
// The order must match the numbers in typeIndex and typeExtension. One entry can stand for several
// endings, but only the extension given here is used to look up the association.
constexpr std::array<ImageType, 7> Types = {{
    {"JPEG (.JPG, .JIF, .JPE or .JPEG)", ".jpg"},
    {"Graphics Interchange Format (.GIF)", ".gif"},
    {"Windows Bitmap (.BMP)", ".bmp"},
    {"Device Independent Bitmap (.DIB)", ".dib"},
    {"RLE4 or RLE8 Compressed Bitmap (.RLE)", ".rle"},
    {"Windows Meta File (.WMF)", ".wmf"},
    {"Enhanced Metafile (.EMF)", ".emf"},
}};

// What each shortcut button makes: the programs of the suite (the image and the show are
// worked out when pressed).
struct ProgramShortcut
{
    int button;
    const char *question;
    const char *linkTitle;
    const char *program;
    const char *missing; // empty: no test that the program is there
};
// Buttons 2 and 4 have no entry, which is how CmdCreate_Click knows to treat them as the image and
// the slide show. The field missing must be an empty string rather than null, because its first
// character is read.
constexpr std::array<ProgramShortcut, 4> Programs = {{
    {1, "Create a shortcut for Pictavo on your desktop?", "Pictavo", "PICTAVO.EXE", ""},
    {3, "Create a shortcut to the Pictavo Launcher on your desktop?", "Pictavo Launcher",
     "Traydock.EXE",
     "The Pictavo Launcher executable could not be found, unable to create shortcut."},
    {5, "Create a shortcut to the Pictavo Thumbnailer on your desktop?", "Pictavo Thumbnailer",
     "Pagemint.EXE",
     "The Pictavo Thumbnailer executable could not be found, unable to create shortcut."},
    {6, "Create a shortcut to the Pictavo Utility Module on your desktop?",
     "Pictavo Utility Module", "Fixkit.EXE", ""},
}};

// Position and size are in twips. Only an editable box has a line edit, which CmdDefaultMP_Click
// relies on for ComboMPlayer.
QComboBox *comboBox(QWidget &parent, const char *name, const QRect &twips, bool editable = false)
{
    auto *combo = new QComboBox(&parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(editable);
    forms::moveInTwips(*combo, twips.x(), twips.y(), twips.width(), twips.height());
    return combo;
}

// Gives every message of this dialog the same title. Callers that only inform ignore the result;
// those that ask a question compare it with vbNo.
int ask(const QString &text, int style)
{
    return forms::MsgBox(text, style, Title);
}

} // namespace

// Rounds down to the nearest listed delay, so 1500 gives index 3, "1 Second". Values above 5000
// give index 2, the half second that the tab calls the default, and values below 250, negative
// ones included, give "No Delay".
int frmAdvanced::delayIndex(int milliseconds)
{
    if (milliseconds < 250)
        return 0;
    if (milliseconds < 500)
        return 1;
    if (milliseconds < 1000 || milliseconds > 5000)
        return 2;
    if (milliseconds < 2000)
        return 3;
    if (milliseconds < 3000)
        return 4;
    if (milliseconds < 4000)
        return 5;
    if (milliseconds < 5000)
        return 6;
    return 7;
}

// The inverse of delayIndex for listed delays: 2 gives 500. Index 7 and anything out of range,
// such as -1 for no selection, give 5000.
int frmAdvanced::delayOf(int index)
{
    return index >= 0 && index <= 6 ? Delays[std::size_t(index)].milliseconds : 5000;
}

// Compares the last four characters without regard to case. "photo.jpeg" yields "JPEG", which
// matches no test and falls to 0, the JPEG entry; so do an empty path and unknown endings.
int frmAdvanced::typeIndex(const QString &imagePath)
{
    const QString ending = imagePath.right(4).toUpper();
    if (ending == u".GIF")
        return 1;
    if (ending == u".BMP")
        return 2;
    if (ending == u".DIB")
        return 3;
    if (ending == u".RLE")
        return 4;
    if (ending == u".WMF")
        return 5;
    if (ending == u".EMF")
        return 6;
    return 0;
}

// Any index outside 0 to 5 is turned into 6 before the table is read, so a list without a
// selection (-1) gives ".emf" instead of reading out of bounds.
QString frmAdvanced::typeExtension(int index)
{
    return QString::fromLatin1(Types[std::size_t(index >= 0 && index <= 5 ? index : 6)].extension);
}

// Builds the tabs page by page, then the buttons below them. Form_Load must come last, since it
// needs the controls to exist and the check box signal to be connected.
frmAdvanced::frmAdvanced()
{
    setObjectName(QStringLiteral("frmAdvanced"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Advanced Settings"));
    setFixedSize(forms::pixelsFromTwips(DialogWidth), forms::pixelsFromTwips(DialogHeight));
    forms::setHelpContextId(*this, HelpContextID);

    SSTab1 = new forms::TabControl(this, 4);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    forms::moveInTwips(*SSTab1, 120, 120, DialogWidth - 240, TabHeight);
    SSTab1->setTabCaption(0, QStringLiteral("&File System"));
    SSTab1->setTabCaption(1, QStringLiteral("&Misc. Options"));
    SSTab1->setTabCaption(2, QStringLiteral("File &Associations"));
    SSTab1->setTabCaption(3, QStringLiteral("&Shortcuts"));

    // File System.
    QWidget &files = *SSTab1->page(0);
    forms::label(files, nullptr, QStringLiteral("Default floppy drive:"), {240, 540, 3500, 255});
    ComboFloppy = comboBox(files, "ComboFloppy", {3840, 480, 1200, 315});
    forms::label(files, nullptr, QStringLiteral("CD-ROM drive used for CD-Audio:"),
                 {240, 960, 3500, 255});
    ComboCDROM = comboBox(files, "ComboCDROM", {3840, 900, 1500, 315});
    CmdDefaultCD =
        forms::button(files, "CmdDefaultCD", QStringLiteral("D&efault"), {5460, 885, 1200, 345},
                      QStringLiteral("Click here to select the default CD-ROM drive."));
    CheckRecycleBin = forms::checkBox(files, "CheckRecycleBin",
                                      QStringLiteral("Use Recycle &Bin when deleting files."),
                                      {240, 1380, 6400, 285});
    CheckCopyDesc = forms::checkBox(
        files, "CheckCopyDesc",
        QStringLiteral("Sa&ve a copy of description text when moving or copying files."),
        {240, 1710, 6400, 285});
    CheckFloppyDesc = forms::checkBox(files, "CheckFloppyDesc",
                                      QStringLiteral("Don't copy or move description text to "
                                                     "floppy dis&k."),
                                      {600, 2040, 6040, 285});
    // Matches CheckCopyDesc, which starts unticked. Its toggled signal fires only on a change, so
    // if Form_Load leaves it unticked, nothing else would disable this box.
    CheckFloppyDesc->setEnabled(false);
    forms::label(files, nullptr, QStringLiteral("Media Player executable filename:"),
                 {240, 2520, 5000, 255});
    ComboMPlayer = comboBox(files, "ComboMPlayer", {240, 2790, 3600, 315}, true);
    CmdDefaultMP =
        forms::button(files, "CmdDefaultMP", QStringLiteral("Defa&ult"), {3960, 2775, 1200, 345},
                      QStringLiteral("Click here to select the default Media Player."));
    forms::label(files, nullptr, QStringLiteral("MP3 Player:"), {240, 3330, 1500, 255});
    CmdMP3Player =
        forms::button(files, "CmdMP3Player", QStringLiteral("MP3..."), {1800, 3270, 1200, 375},
                      QStringLiteral("Select a program to play MP3 files."));
    forms::label(files, nullptr,
                 QStringLiteral("Press the Help button for more information on these settings."),
                 {240, 3900, 6400, 255});

    // Misc. Options.
    QWidget &misc = *SSTab1->page(1);
    forms::label(misc, "lblDelayMsg",
                 QStringLiteral("Delay before showing preview in open dialog:"),
                 {240, 540, 4000, 255});
    ComboDelay = comboBox(misc, "ComboDelay", {4320, 480, 1800, 315});
    forms::label(misc, "lblMiscMsg", QStringLiteral("(1/2 Second is the default setting.)"),
                 {4320, 840, 2520, 255});
    CheckDisableSS = forms::checkBox(misc, "CheckDisableSS",
                                     QStringLiteral("Disable screen saver d&uring slide shows."),
                                     {240, 1380, 6400, 285});
    CheckPauseSnd = forms::checkBox(misc, "CheckPauseSnd",
                                    QStringLiteral("Make sound w&hen slide show is paused or "
                                                   "restarted."),
                                    {240, 1710, 6400, 285});

    // File Associations.
    QWidget &assoc = *SSTab1->page(2);
    forms::label(assoc, nullptr, QStringLiteral("File types available for association:"),
                 {240, 480, 6400, 255});
    ListTypes = forms::listBox(assoc, "ListTypes", {240, 750, 6400, 1650});
    forms::label(assoc, nullptr, QStringLiteral("Selected file type association:"),
                 {240, 2520, 6400, 255});
    lblOpensWith = forms::label(assoc, "lblOpensWith", QString(), {240, 2790, 6400, 315});
    lblOpensWith->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    CmdOpenWith =
        forms::button(assoc, "CmdOpenWith", QStringLiteral("Open &With..."), {240, 3300, 1800, 375},
                      QStringLiteral("Choose program to open current image."));
    QLabel *howTo = forms::label(assoc, nullptr,
                                 QStringLiteral("To change an association, open an image of that "
                                                "type and press the \"Open With...\" button."),
                                 {2160, 3240, 4480, 600});
    howTo->setWordWrap(true);

    // Shortcuts.
    QWidget &links = *SSTab1->page(3);
    const std::array<const char *, 7> opens = {"",
                                               "Pictavo",
                                               "The image that is open",
                                               "Pictavo Launcher",
                                               "The last slide show",
                                               "Pictavo Thumbnailer",
                                               "Pictavo Utility Module"};
    // Rows are 540 twips apart: button 1 is at 480 and button 6 at 3180, ending at 3555, within
    // the tab height of 4560. Index 0 of both arrays stays unused so that n matches the button
    // numbers in Programs.
    for (int n = 1; n <= 6; ++n) {
        const int top = 480 + (n - 1) * 540;
        const QByteArray name = "CmdCreate" + QByteArray::number(n);
        CmdCreate[std::size_t(n)] =
            forms::button(links, name.constData(), QStringLiteral("Create..."),
                          {240, top, 1500, 375}, QStringLiteral("Create this shortcut."));
        forms::label(links, nullptr, QString::fromUtf8(opens[std::size_t(n)]),
                     {1920, top + 60, 4700, 255});
        connect(CmdCreate[std::size_t(n)], &QPushButton::clicked, this,
                [this, n] { CmdCreate_Click(n); });
    }

    // Gives 4860, which is 180 below the tabs; buttons 420 high end at 5280 and leave a margin of
    // 120 at the bottom.
    const int buttonTop = 120 + TabHeight + 180;
    CmdHelp = forms::button(*this, "CmdHelp", QString(), {120, buttonTop, 1200, 420},
                            QStringLiteral("Press \"F1\" for help on any dialog."));
    InfoDialogPictures::helpButton(*CmdHelp);
    CmdOK = forms::button(*this, "CmdOK", QStringLiteral("&OK"),
                          {DialogWidth - 2880, buttonTop, 1260, 420},
                          QStringLiteral("Save the current settings."));
    CmdOK->setDefault(true);
    CmdCancel = forms::button(*this, "CmdCancel", QStringLiteral("&Cancel"),
                              {DialogWidth - 1500, buttonTop, 1260, 420},
                              QStringLiteral("Don't save changes."));

    connect(CmdOK, &QPushButton::clicked, this, &frmAdvanced::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmAdvanced::CmdCancel_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &frmAdvanced::CmdHelp_Click);
    connect(CmdDefaultCD, &QPushButton::clicked, this, &frmAdvanced::CmdDefaultCD_Click);
    connect(CmdDefaultMP, &QPushButton::clicked, this, &frmAdvanced::CmdDefaultMP_Click);
    connect(CmdMP3Player, &QPushButton::clicked, this, &frmAdvanced::CmdMP3Player_Click);
    // Has to be connected before Form_Load ticks the box, because that tick is what enables
    // CheckFloppyDesc.
    connect(CheckCopyDesc, &QCheckBox::toggled, this, &frmAdvanced::CheckCopyDesc_Click);
    connect(ListTypes, &forms::ListBox::Click, this, &frmAdvanced::ListTypes_Click);
    connect(CmdOpenWith, &QPushButton::clicked, this, &frmAdvanced::CmdOpenWith_Click);

    Form_Load();
}

frmAdvanced::~frmAdvanced() = default;

void frmAdvanced::Form_Load()
{
    setWindowIcon(ResPictures::windowIcon(101));
    SSTab1->setTab(0);

    ComboMPlayer->addItems({QStringLiteral("MPlayer2.exe"), QStringLiteral("MPlayer.exe")});
    // Comes after addItems, because filling an empty combo box selects its first entry and would
    // replace the stored name. The name need not be one of the entries.
    ComboMPlayer->setEditText(MPlayerEXE);

    for (const ImageType &type : Types)
        ListTypes->addItem(QString::fromLatin1(type.caption));
    forms::DoEvents();
    // Starts on the type of the open image, or on JPEG when none is open. The list must be filled
    // before this.
    ListTypes->setListIndex(typeIndex(CurrentImageFile));

    ComboFloppy->addItems({QStringLiteral("A:\\"), QStringLiteral("B:\\")});
    // Only "B:\", in either case, selects the second entry; any other stored value shows as A.
    ComboFloppy->setCurrentIndex(DefaultFloppy.toUpper() == u"B:\\" ? 1 : 0);

    ComboCDROM->addItem(QStringLiteral("No CD-ROM"));
    // Adds D: to Z: after "No CD-ROM", so D: is entry 1, E: is entry 2 and Z: is entry 23.
    for (char16_t letter = u'D'; letter <= u'Z'; ++letter)
        ComboCDROM->addItem(QString(QChar(letter)) + u':');
    ComboCDROM->setCurrentIndex(0);
    // A stored letter takes precedence, and the drive is looked up only when none is stored.
    // Without HasCdAudio the box stays on "No CD-ROM".
    if (HasCdAudio)
        selectCdDrive(CdRomDriveLetter.isEmpty() ? ModuleIO::GetCdRomDrive() : CdRomDriveLetter);

    // On these systems the box is greyed out and is not given the stored value.
    if (OldWindowsNT)
        CheckRecycleBin->setEnabled(false);
    else
        CheckRecycleBin->setChecked(UseRecycleBin);

    CheckCopyDesc->setChecked(CopyDescription);
    // The box says "Don't copy", the opposite of the setting, so the value is inverted here and
    // again in CmdOK_Click.
    CheckFloppyDesc->setChecked(!CopyDescFloppy);

    for (const DelayEntry &delay : Delays)
        ComboDelay->addItem(QString::fromLatin1(delay.caption));
    // A stored delay that is not in the list is shown rounded, and OK then stores the rounded
    // value: 1500 becomes 1000.
    ComboDelay->setCurrentIndex(delayIndex(OpenPreviewTimer));

    CheckDisableSS->setChecked(DisableScreenSaver);
    CheckPauseSnd->setChecked(MakePauseSnd);
    forms::setMousePointer(forms::vbDefault);
}

// Only the first letter counts, so "e:\" and "E:" both select entry 2. An empty drive, or a letter
// not in the list such as C, leaves "No CD-ROM" selected.
void frmAdvanced::selectCdDrive(const QString &drive)
{
    ComboCDROM->setCurrentIndex(0);
    if (drive.isEmpty())
        return;
    const QChar letter = drive.at(0).toUpper();
    // Starts at 1 because entry 0 begins with an N and would be taken for drive N.
    for (int i = 1; i < ComboCDROM->count(); ++i) {
        if (ComboCDROM->itemText(i).at(0) == letter) {
            ComboCDROM->setCurrentIndex(i);
            return;
        }
    }
}

// Each setting is updated in memory and in the file's "Viewer" section together, so the program
// uses the new values at once. All keys are set between one load and one save of the same file, as
// SetIniValue itself names no file.
void frmAdvanced::CmdOK_Click()
{
    ModuleINI::LoadIniFile(ModuleIO::settingsFilePath());
    const auto set = [](const QString &key, const QString &value) {
        ModuleINI::SetIniValue(Section, key, value);
    };
    DefaultFloppy =
        ComboFloppy->currentIndex() == 0 ? QStringLiteral("A:\\") : QStringLiteral("B:\\");
    set(QStringLiteral("DefaultFloppy"), DefaultFloppy);
    // Entry 0 and no selection (-1) are both stored as an empty letter; otherwise the text is
    // stored as listed, for example "E:" without a backslash.
    CdRomDriveLetter = ComboCDROM->currentIndex() <= 0 ? QString() : ComboCDROM->currentText();
    set(QStringLiteral("CdRomDriveLetter"), CdRomDriveLetter);
    // Cut to 260 characters first and trimmed afterwards. A name of nothing but spaces therefore
    // ends up empty and is replaced by the default below.
    MPlayerEXE = ComboMPlayer->currentText().left(260).trimmed();
    if (MPlayerEXE.isEmpty())
        MPlayerEXE = QStringLiteral("MPlayer2.exe");
    set(QStringLiteral("MPlayerEXE"), MPlayerEXE);
    UseRecycleBin = CheckRecycleBin->isChecked();
    set(QStringLiteral("UseRecycleBin"), ModuleIO::iniFlag(UseRecycleBin));
    CopyDescription = CheckCopyDesc->isChecked();
    set(QStringLiteral("CopyDescription"), ModuleIO::iniFlag(CopyDescription));
    CopyDescFloppy = !CheckFloppyDesc->isChecked();
    set(QStringLiteral("CopyDescFloppy"), ModuleIO::iniFlag(CopyDescFloppy));
    // The largest value delayOf returns is 5000, so the narrowing to 16 bits loses nothing.
    OpenPreviewTimer = qint16(delayOf(ComboDelay->currentIndex()));
    set(QStringLiteral("OpenPreviewTimer"), ModuleIO::iniNumber(OpenPreviewTimer));
    DisableScreenSaver = CheckDisableSS->isChecked();
    set(QStringLiteral("DisableScreenSaver"), ModuleIO::iniFlag(DisableScreenSaver));
    MakePauseSnd = CheckPauseSnd->isChecked();
    set(QStringLiteral("MakePauseSnd"), ModuleIO::iniFlag(MakePauseSnd));
    ModuleINI::SaveIniFile(ModuleIO::settingsFilePath());
    forms::unload(*this);
}

void frmAdvanced::CmdCancel_Click()
{
    forms::unload(*this);
}

// QDialog calls this for the Escape key, which so counts as Cancel and stores nothing.
void frmAdvanced::reject()
{
    CmdCancel_Click();
}

void frmAdvanced::CmdHelp_Click()
{
    ModuleHelp::ShowHelpTopic(HelpContextID);
}

// Changes only the selection in the box; the drive is stored when OK is pressed. The message shows
// the first two characters, so "d:\" is reported as "D:".
void frmAdvanced::CmdDefaultCD_Click()
{
    const QString drive = ModuleIO::GetCdRomDrive();
    if (drive.isEmpty()) {
        ComboCDROM->setCurrentIndex(0);
        ask(QStringLiteral("This computer does not appear to have a CD-ROM drive, unable to set "
                           "default..."),
            forms::vbOKOnly | forms::vbInformation);
        return;
    }
    selectCdDrive(drive);
    ask(drive.left(2).toUpper() + QStringLiteral(" is your default CD-ROM drive..."),
        forms::vbOKOnly | forms::vbInformation);
}

void frmAdvanced::CmdDefaultMP_Click()
{
    // Entry 0 is MPlayer2.exe, the first name added in Form_Load and the same one CmdOK_Click
    // falls back to.
    ComboMPlayer->setCurrentIndex(0);
    ComboMPlayer->setEditText(ComboMPlayer->itemText(0));
    // With the whole name selected and the focus in the box, typing replaces it at once.
    ComboMPlayer->lineEdit()->selectAll();
    ComboMPlayer->setFocus();
}

void frmAdvanced::CmdMP3Player_Click()
{
    if (forms::isBusy())
        return;
    // Neither this method nor CmdOK_Click stores the choice, so keeping it is left to
    // chooseMP3Player.
    frmZipProgram::chooseMP3Player();
}

void frmAdvanced::CheckCopyDesc_Click()
{
    // Only the enabled state follows the other box. The tick itself is kept, and CmdOK_Click
    // stores it even while the box is greyed out.
    CheckFloppyDesc->setEnabled(CheckCopyDesc->isChecked());
}

// The program is looked up only if the type has a description. A description "GIF image" with a
// program that has the id "viewer" but no name gives "GIF image, opened by viewer"; without a
// description the result is "[Not specified.]", whatever program is set.
QString frmAdvanced::associationText(const QString &mimeType)
{
    namespace mime = platform::mimeassoc;
    QString text = mime::description(mimeType);
    if (!text.isEmpty()) {
        if (const std::optional<mime::Application> program = mime::defaultApplication(mimeType)) {
            text += QStringLiteral(", opened by ") +
                    (program->name.isEmpty() ? program->id : program->name);
        }
    }
    return text.isEmpty() ? QStringLiteral("[Not specified.]") : text;
}

// Goes from the list index to an extension, from that to a MIME type, and from that to the text
// shown.
void frmAdvanced::ListTypes_Click()
{
    lblOpensWith->setText(associationText(
        platform::mimeassoc::mimeTypeOfExtension(typeExtension(ListTypes->listIndex()))));
}

// Works on the image that is open, not on the type selected in the list, and so refuses when no
// image is open.
void frmAdvanced::CmdOpenWith_Click()
{
    if (CurrentImageFile.isEmpty()) {
        ask(QStringLiteral("Open an image in the Main Viewing Window and then try again..."),
            forms::vbOKOnly | forms::vbInformation);
        return;
    }
    QString error;
    // A message appears only when the call fails and also gives an error text; a failure without
    // text passes silently.
    if (!frmOpenWith::chooseFor(CurrentImageFile, &error) && !error.isEmpty()) {
        ask(QStringLiteral("Unable to open \"File Association\" dialog.") + CrLf2 + error +
                QStringLiteral("..."),
            forms::vbOKOnly | forms::vbExclamation);
    }
}

// Writes two files with the same title to the desktop: a .lnk and a .desktop launcher. The flag
// program tells whether target is to be run or is a file to be opened; for a file, the launcher
// gets no working folder, though the .lnk still does.
void frmAdvanced::createShortcut(const QString &linkTitle, const QString &target,
                                 const QString &workingFolder, const QString &iconFile,
                                 bool program)
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    win::ComPtr<Shortcutter::_cPTShellLink> link;
    if (win::FAILED(win::createInstance(Shortcutter::CLSID_cPTShellLink,
                                        Shortcutter::IID__cPTShellLink, link))) {
        ask(QStringLiteral("Pictavo is having trouble adding the shortcut to your desktop..."),
            forms::vbOKOnly | forms::vbInformation);
    } else {
        QString desktop;
        win::LONG found = 0;
        link->GetSystemFolderPath(win::LONG(winId()), Shortcutter::CSIDL_DESKTOP, desktop, found);
        if (found != 0) {
            // The title is appended directly, so the folder must end in exactly one backslash:
            // "C:\Desktop" becomes "C:\Desktop\" and then "C:\Desktop\Pictavo.lnk".
            if (!desktop.endsWith(u'\\'))
                desktop += u'\\';
            win::LONG created = 0;
            link->CreateShellLink(desktop + linkTitle + QStringLiteral(".lnk"), target,
                                  workingFolder, QString(), iconFile, 0,
                                  Shortcutter::SHOWCMDFLAGS(0), created);
            // The desktop starts its own launchers, not .lnk files.
            platform::desktoplink::writeLauncher(
                desktop + linkTitle + QStringLiteral(".desktop"),
                {linkTitle, target, program ? workingFolder : QString(), program});
        } else {
            ask(QStringLiteral("An error occurred while getting the path to your desktop folder, "
                               "unable to create shortcut..."),
                forms::vbOKOnly | forms::vbExclamation);
        }
    }
    // Success and both failures all arrive here, as nothing above returns early. The link object
    // is released and the normal pointer restored in each case; an early return added above would
    // leave the hourglass on.
    forms::DoEvents();
    link.reset();
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
}

// Buttons 1, 3, 5 and 6 are found in Programs and finish inside the loop. Only 2, the open image,
// and 4, the last slide show, get past it.
void frmAdvanced::CmdCreate_Click(int button)
{
    for (const ProgramShortcut &shortcut : Programs) {
        if (shortcut.button != button)
            continue;
        const QString target = AppPath + QString::fromLatin1(shortcut.program);
        // Dir gives an empty string when the file does not exist. The test comes before the
        // question, so the user is not asked to confirm a shortcut that cannot be made; entries
        // with an empty text skip it.
        if (*shortcut.missing && rt::Dir(target).isEmpty()) {
            ask(QString::fromLatin1(shortcut.missing) + CrLf2 + target,
                forms::vbOKOnly | forms::vbInformation);
            return;
        }
        DialogResult =
            qint16(ask(QString::fromLatin1(shortcut.question), forms::vbYesNo | forms::vbQuestion));
        if (DialogResult == forms::vbNo)
            return;
        // The program file also supplies the icon, and its folder AppPath is the working folder.
        createShortcut(QString::fromLatin1(shortcut.linkTitle), target, AppPath, target, true);
        return;
    }
    // Anything that is not 2 is taken as the slide show; the constructor connects only 1 to 6, so
    // that can only be 4.
    const bool image = button == 2;
    const QString path = image ? CurrentImageFile : LastSlideShow;
    if (path.isEmpty()) {
        ask(image ? QStringLiteral("An image file is currently not open.") + CrLf2 +
                        QStringLiteral("Open the image you would like to create a shortcut for "
                                       "and then try again...")
                  : QStringLiteral("Unable to determine the slide show that was last opened.") +
                        CrLf2 +
                        QStringLiteral("Open the slide show you would like to create a shortcut "
                                       "for and then try again..."),
            forms::vbOKOnly | forms::vbInformation);
        return;
    }
    DialogResult = qint16(ask((image ? QStringLiteral("Create a shortcut for the following image "
                                                      "on your desktop?")
                                     : QStringLiteral("Create a shortcut for the following slide "
                                                      "show on your desktop?")) +
                                  CrLf2 + path,
                              forms::vbYesNo | forms::vbQuestion));
    if (DialogResult == forms::vbNo)
        return;
    // The folder is what is left of the path once the name is cut from its end. For
    // "C:\Pics\cat.jpg" with the name "cat.jpg", 15 less 7 characters leaves "C:\Pics\", backslash
    // included, and the link is called "cat.jpg.lnk".
    const QString name = ModuleIO::GetFileNamePart(path);
    createShortcut(name, path, path.left(path.size() - name.size()), QString(), false);
}

// Nothing is saved here, so closing from the title bar keeps the old settings. QDialog::closeEvent
// is left out because it calls reject() on a visible dialog, which would start the closing again.
void frmAdvanced::closeEvent(QCloseEvent *event)
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    event->accept();
}
