/*
 * Shows a snapshot of the machine in a fixed-size dialog. The constructor lays out groups of
 * labels with preset texts, connects the buttons and then calls Form_Load, which replaces the
 * presets with readings from the platform layer, the display context and the device flags in
 * MainModule. The small helpers at the top create the widgets, and memoryText and colorsText turn
 * raw numbers into the wording shown. The OK button and reject both end in forms::unload.
 */
#include "SysInfoFrm.h"

#include "Controls.h"
#include "DesktopPrograms.h"
#include "Forms.h"
#include "Help.h"
#include "InfoDialogPictures.h"
#include "MachineSummary.h"
#include "MainModule.h"
#include "MainModuleAddonSet.h"
#include "MainModuleChecks.h"
#include "ModuleHelp.h"
#include "ModuleIO.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "RuntimeFormat.h"
#include "SoundPlayer.h"
#include "SystemInfo.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

using namespace MainModule;

// Stands in a row until Form_Load has a reading for it. The colour row keeps it if no display
// context can be had.
const QString ErrorText = QStringLiteral("Error...");

// The label belongs to its parent, which deletes it. A null name leaves it without an object name,
// as for descriptions that nothing looks up.
QLabel *pixelLabel(QWidget &parent, const char *name, const QString &text, const QRect &at)
{
    auto *label = new QLabel(&parent);
    if (name)
        label->setObjectName(QString::fromLatin1(name));
    label->setText(text);
    // Plain text keeps Qt from taking a value that contains angle brackets for markup.
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(at);
    return label;
}

QGroupBox *group(QWidget &parent, const QString &caption, const QRect &at)
{
    auto *frame = new QGroupBox(caption, &parent);
    frame->setGeometry(at);
    return frame;
}

// A row of a group: the bold, right-aligned description and the value label beside it.
QLabel *row(QWidget &frame, int top, const QString &description, const char *name,
            const QString &design)
{
    // The description ends at 114 and the value starts at 118, so the right-aligned text sits
    // close to its value. Rows are 17 high and callers space them 18 apart.
    QLabel *left = pixelLabel(frame, nullptr, description, {4, top, 110, 17});
    QFont bold = left->font();
    bold.setBold(true);
    left->setFont(bold);
    left->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return pixelLabel(frame, name, design, {118, top, 145, 17});
}

// Created without a caption: the constructor sets the text of two buttons, and InfoDialogPictures
// sets that of Help and OK in Form_Load.
QPushButton *pixelButton(QWidget &parent, const char *name, int top, const QString &toolTip)
{
    QPushButton *button = forms::button(parent, name, QString(), {}, toolTip);
    button->setGeometry(304, top, 105, 33);
    return button;
}

} // namespace

QString SysInfoFrm::memoryText(quint64 bytes)
{
    // The division drops any part of a kilobyte, so 1535 bytes count as 1 KB and 1023 as 0.
    const QString text =
        rt::Format(double(bytes / 1024), QStringLiteral("###,###,###")) + QStringLiteral(" KB");
    // The format has no digit that must appear, so a count of zero yields no figure and leaves
    // just the unit; that is what is recognised here.
    return text.trimmed() == u"KB" ? QStringLiteral("Unknown") : text;
}

// Depths of 8 or fewer share the first text, so 4 bits also read as 256 colours, and 32 bits reach
// the last line. The flag may be null; otherwise it is written in both cases, so the caller need
// not clear it.
QString SysInfoFrm::colorsText(int bitsPerPixel, bool *lowColour)
{
    if (lowColour)
        *lowColour = bitsPerPixel <= 8;
    if (bitsPerPixel <= 8)
        return QStringLiteral("256 (8 bit color)");
    if (bitsPerPixel == 16)
        return QStringLiteral("64,000 (16 bit, High Color)");
    if (bitsPerPixel == 24)
        return QStringLiteral("16 million (24 bit, True Color)");
    return QStringLiteral("> 16 million (32 bit or higher)");
}

// Widgets come first, then the connections, then Form_Load, which writes to nearly all of the
// labels and would meet null pointers if it ran earlier.
SysInfoFrm::SysInfoFrm()
{
    setObjectName(QStringLiteral("SysInfoFrm"));
    // CustomizeWindowHint switches off the default window decorations, so just the title bar and
    // the close button named here are asked for.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("System Information"));
    // The design's 424 by 377 pixels, and below them the facts of this machine.
    setFixedSize(424, 530);
    forms::setHelpContextId(*this, HelpContextID);

    QGroupBox *display = group(*this, QStringLiteral("Display Settings:"), {24, 16, 267, 81});
    lblWidth = row(*display, 20, QStringLiteral("Width:"), "lblWidth", ErrorText);
    lblHeight = row(*display, 38, QStringLiteral("Height:"), "lblHeight", ErrorText);
    lblColors = row(*display, 56, QStringLiteral("Colors:"), "lblColors", ErrorText);

    QGroupBox *media = group(*this, QStringLiteral("Multimedia Devices:"), {24, 104, 267, 81});
    // These three rows start at "Yes", and Form_Load only ever changes them to "No".
    lblWaveAudio =
        row(*media, 20, QStringLiteral("Digital Audio:"), "lblWaveAudio", QStringLiteral("Yes"));
    lblMIDI =
        row(*media, 38, QStringLiteral("MIDI Synthesizer:"), "lblMIDI", QStringLiteral("Yes"));
    lblCDAudio = row(*media, 56, QStringLiteral("CD Audio:"), "lblCDAudio", QStringLiteral("Yes"));

    QGroupBox *memory = group(*this, QStringLiteral("Memory Status:"), {24, 192, 267, 97});
    lblTP = row(*memory, 20, QStringLiteral("Total Physical:"), "lblTP", ErrorText);
    lblAP = row(*memory, 38, QStringLiteral("Available Physical:"), "lblAP", ErrorText);
    lblTV = row(*memory, 56, QStringLiteral("Total Virtual:"), "lblTV", ErrorText);
    lblAV = row(*memory, 74, QStringLiteral("Available Virtual:"), "lblAV", ErrorText);

    QGroupBox *temp = group(*this, QStringLiteral("Temporary Files Folder:"), {24, 296, 267, 57});
    // A forms::Label rather than a QLabel, because its Click signal is connected below.
    lblTempDir = new forms::Label(temp);
    lblTempDir->setObjectName(QStringLiteral("lblTempDir"));
    lblTempDir->setText(QStringLiteral("Unable to get path..."));
    lblTempDir->setGeometry(8, 18, 251, 34);
    lblTempDir->setWordWrap(true);
    lblTempDir->setToolTip(QStringLiteral("Click here to view the complete path."));

    QGroupBox *machine = group(*this, QStringLiteral("This Machine:"), {24, 364, 385, 150});
    lstMachine = new QListWidget(machine);
    lstMachine->setObjectName(QStringLiteral("lstMachine"));
    lstMachine->setGeometry(8, 20, 369, 122);
    // The list is for reading only, so its lines cannot be selected.
    lstMachine->setSelectionMode(QAbstractItemView::NoSelection);

    QLabel *title =
        pixelLabel(*this, nullptr, QStringLiteral("System Information"), {296, 24, 120, 17});
    title->setAlignment(Qt::AlignCenter);
    Image1 = pixelLabel(*this, "Image1", QString(), {340, 48, 32, 32});
    Image1->setToolTip(QStringLiteral("System Information"));
    lblNote = pixelLabel(*this, "lblNote", QStringLiteral("NOTE:"), {296, 92, 120, 17});
    QFont bold = lblNote->font();
    bold.setBold(true);
    lblNote->setFont(bold);
    lblNote->setAlignment(Qt::AlignCenter);
    // The note and its message stay hidden until Form_Load finds a colour depth of 8 bits or
    // fewer.
    lblNote->hide();
    lblNoteMsg = pixelLabel(*this, "lblNoteMsg",
                            QStringLiteral("You should set your current display mode to more "
                                           "than 256 colors -- this program will look and "
                                           "perform better as a result..."),
                            {296, 110, 120, 90});
    lblNoteMsg->setWordWrap(true);
    lblNoteMsg->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblNoteMsg->hide();

    CmdHelp =
        pixelButton(*this, "CmdHelp", 208, QStringLiteral("Press \"F1\" for help on any dialog."));
    CmdSettings =
        pixelButton(*this, "CmdSettings", 248,
                    QStringLiteral("Click here to edit your current display properties."));
    CmdSettings->setText(QStringLiteral("Display"));
    CmdMultimedia = pixelButton(*this, "CmdMultimedia", 288,
                                QStringLiteral("Click here to edit your multimedia properties."));
    CmdMultimedia->setText(QStringLiteral("Multimedia"));
    CmdOK = pixelButton(*this, "CmdOK", 328, QStringLiteral("Click here to continue."));
    // Enter closes the dialog, as the default button is the one that unloads it.
    CmdOK->setDefault(true);

    connect(CmdHelp, &QPushButton::clicked, this, &SysInfoFrm::CmdHelp_Click);
    connect(CmdSettings, &QPushButton::clicked, this, &SysInfoFrm::CmdSettings_Click);
    connect(CmdMultimedia, &QPushButton::clicked, this, &SysInfoFrm::CmdMultimedia_Click);
    connect(CmdOK, &QPushButton::clicked, this, &SysInfoFrm::CmdOK_Click);
    connect(lblTempDir, &forms::Label::Click, this, &SysInfoFrm::lblTempDir_Click);

    Form_Load();
}

SysInfoFrm::~SysInfoFrm() = default;

// Fills the dialog once, from the constructor; nothing here repeats, so later changes in free
// memory or display mode show only in a newly opened dialog.
void SysInfoFrm::Form_Load()
{
    lblTempDir->setCursor(Qt::PointingHandCursor);
    InfoDialogPictures::helpButton(*CmdHelp);
    InfoDialogPictures::closeButton(*CmdOK);
    // The same icon resource serves the picture in the dialog and the window's own icon.
    Image1->setPixmap(rt::LoadResPicture(101, rt::vbResIcon));
    setWindowIcon(ResPictures::windowIcon(101));

    lblTempDir->setText(ModuleIO::GetTempFolder());

    // One reading of the memory; the figures are shown in full, as this machine's memory is
    // far beyond the 32-bit counts of the Windows call.
    const platform::machine::MemoryFigures memory = platform::machine::memoryFigures();
    forms::DoEvents();
    lblTP->setText(memoryText(memory.totalPhysical));
    lblAP->setText(memoryText(memory.availablePhysical));
    // The two rows labelled virtual show the page file figures of the reading.
    lblTV->setText(memoryText(memory.totalPageFile));
    lblAV->setText(memoryText(memory.availablePageFile));

    const QSize screen = platform::machine::screenSize();
    lblWidth->setText(QString::number(screen.width()) + QStringLiteral(" pixels"));
    lblHeight->setText(QString::number(screen.height()) + QStringLiteral(" pixels"));

    // An information context is enough to ask for the device's properties; nothing is drawn with
    // it.
    const win::HDC display = win::CreateIC(QStringLiteral("DISPLAY"), QString(), QString());
    if (display) {
        const int bits = win::GetDeviceCaps(display, win::BITSPIXEL);
        // The depth has been read by now, so the context is released at once. This must stay
        // inside the test, where the handle is known to be valid.
        win::DeleteDC(display);
        bool lowColour = false;
        lblColors->setText(colorsText(bits, &lowColour));
        // The note and its message are switched together: 8 bits shows both, 16 bits hides both.
        lblNote->setVisible(lowColour);
        lblNoteMsg->setVisible(lowColour);
    }

    // The three flags were set elsewhere; no device is probed here.
    if (!HasMidiDevice)
        lblMIDI->setText(QStringLiteral("No"));
    if (!HasWaveDevice)
        lblWaveAudio->setText(QStringLiteral("No"));
    if (!HasCdAudio)
        lblCDAudio->setText(QStringLiteral("No"));

    lstMachine->addItems(platform::machine::summaryLines());

    // The sound needs both the name and the version of an add-on set. It plays in the background
    // while the dialog goes on opening, and because of SND_NODEFAULT a missing file gives silence
    // instead of the system's default sound.
    if (!AddonSetName.isEmpty() && !AddonSetVersion.isEmpty()) {
        win::PlaySound(AppPath + QStringLiteral("Bonus\\SELECTED.WAV"), 0,
                       win::SND_ASYNC | win::SND_NODEFAULT | win::SND_FILENAME);
        forms::DoEvents();
    }
}

// Ends a busy pointer that was set before the dialog opened, but not until the window is being
// shown.
void SysInfoFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    forms::setMousePointer(forms::vbDefault);
}

void SysInfoFrm::CmdMultimedia_Click()
{
    // Unlike the display settings button, this one reports a program that did not start.
    if (!platform::desktop::start(platform::desktop::Program::SoundSettings).ok())
        forms::MsgBox(QStringLiteral("An error occurred while trying to open the multimedia "
                                     "properties dialog..."),
                      forms::vbOKOnly | forms::vbInformation, QStringLiteral("Pictavo"));
}

void SysInfoFrm::CmdSettings_Click()
{
    // A display settings program that cannot be started is passed over without a word.
    platform::desktop::start(platform::desktop::Program::DisplaySettings);
}

// The label has room for about two lines and may cut off a long path, so the message box repeats
// its full text.
void SysInfoFrm::lblTempDir_Click()
{
    forms::MsgBox(QStringLiteral("Complete path to your temporary files folder:") + CrLf2 +
                      lblTempDir->text(),
                  forms::vbOKOnly | forms::vbInformation, QStringLiteral("Pictavo"));
}

void SysInfoFrm::CmdHelp_Click()
{
    // The same topic the constructor attached to the window as its help context.
    ModuleHelp::ShowHelpTopic(HelpContextID);
}

void SysInfoFrm::CmdOK_Click()
{
    forms::unload(*this);
}

// Escape arrives here. QDialog's own version would only hide the window; this one unloads it, just
// as the OK button does.
void SysInfoFrm::reject()
{
    CmdOK_Click();
}

// Accepts the event without calling QDialog's handler, which would call reject and so start
// forms::unload again from within the closing.
void SysInfoFrm::closeEvent(QCloseEvent *event)
{
    event->accept();
}
