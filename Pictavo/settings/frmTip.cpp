/*
 * Shows one line of a text file as a tip, picked at random when the dialog is built and stepped
 * through in file order by the Next button. The constructor creates and connects the controls
 * first, because Form_Load then fills them with pictures, the stored check box state and the first
 * tip. LoadTips, ShowNextTip and DisplayCurrentTip share TipList and the 1-based CurrentTipIndex.
 * OK, Escape and the close box all just end the dialog, since the check box saves its choice at
 * the moment of the click.
 */
#include "frmTip.h"

#include "Controls.h"
#include "FileIO.h"
#include "Forms.h"
#include "Help.h"
#include "InfoDialogPictures.h"
#include "MainModule.h"
#include "MainModuleAddonSet.h"
#include "ModuleHelp.h"
#include "Pointer.h"
#include "Registry.h"
#include "ResPictures.h"
#include "Runtime.h"
#include "RuntimeFiles.h"
#include "RuntimeNumber.h"
#include "SoundPlayer.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace {

using namespace MainModule;

// Reading in Form_Load and writing in the click handler go through these same three names, so the
// stored choice is found again at the next start.
const QString SettingsApp = QStringLiteral("Pictavo");
const QString SettingsSection = QStringLiteral("Settings");
const QString TipsValue = QStringLiteral("Show Tips at Startup");

QLabel *pixelLabel(QWidget &parent, const char *name, const QRect &at)
{
    auto *label = new QLabel(&parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(at);
    // Plain text keeps characters such as < and & in a tip from being read as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QPushButton *pixelButton(QWidget &parent, const char *name, const QRect &at, const QString &toolTip)
{
    // The caption is empty because Form_Load puts a picture on the button; the tool tip carries
    // the wording.
    QPushButton *button = forms::button(parent, name, QString(), {}, toolTip);
    button->setGeometry(at);
    return button;
}

} // namespace

QString frmTip::notFoundText()
{
    return QStringLiteral("That the ") + tipsFileName() + QStringLiteral(" file was not found? ") +
           QStringLiteral("\r\n\r\n") +
           QStringLiteral("Pictavo may not have been properly installed or files could have "
                          "since been damaged and/or deleted... ");
}

frmTip::frmTip()
{
    setObjectName(QStringLiteral("frmTip"));
    // CustomizeWindowHint switches off the default title bar buttons, so just the title and the
    // close button named here remain.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Tip of the Day"));
    // The controls sit at fixed pixel positions, so the dialog must not be resized.
    setFixedSize(401, 249);
    forms::setHelpContextId(*this, HelpContextID);

    auto *border = new QFrame(this);
    border->setGeometry(0, 0, 401, 249);
    border->setFrameStyle(QFrame::Box | QFrame::Plain);

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(16, 16, 273, 181);
    // A plain child widget does not paint its own background; without this the white palette below
    // would have no effect.
    Picture1->setAutoFillBackground(true);
    QPalette white = Picture1->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    Picture1->setPalette(white);

    // Created before the text labels so that it lies beneath them: later siblings are stacked on
    // top.
    Image1 = pixelLabel(*Picture1, "Image1", {32, 0, 241, 181});
    Image2 = pixelLabel(*Picture1, "Image2", {8, 8, 33, 33});
    Label1 = pixelLabel(*Picture1, "Label1", {48, 12, 177, 17});
    Label1->setText(QStringLiteral("Did you know..."));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    QPalette caption = Label1->palette();
    caption.setColor(QPalette::WindowText, palette().color(QPalette::Highlight));
    Label1->setPalette(caption);
    lblTipText = pixelLabel(*Picture1, "lblTipText", {20, 56, 225, 109});
    lblTipText->setWordWrap(true);
    lblTipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    chkLoadTipsAtStartup = forms::checkBox(*this, "chkLoadTipsAtStartup",
                                           QStringLiteral("&Show tips at startup."), {});
    // Wider than designed: the caption is longer in this machine's fonts.
    chkLoadTipsAtStartup->setGeometry(16, 212, 260, 21);

    CmdOK =
        pixelButton(*this, "CmdOK", {304, 200, 81, 33}, QStringLiteral("Click here to continue."));
    CmdOK->setDefault(true);
    cmdNextTip =
        pixelButton(*this, "cmdNextTip", {304, 167, 81, 28}, QStringLiteral("Show the next tip."));
    CmdHelp = pixelButton(*this, "CmdHelp", {304, 134, 81, 28},
                          QStringLiteral("Press \"F1\" for help on any dialog."));
    setTabOrder(CmdOK, chkLoadTipsAtStartup);
    setTabOrder(chkLoadTipsAtStartup, CmdHelp);
    setTabOrder(CmdHelp, cmdNextTip);

    // clicked follows the user's action and, unlike toggled, is not sent by setChecked, so loading
    // the stored state writes nothing back.
    connect(chkLoadTipsAtStartup, &QCheckBox::clicked, this, &frmTip::chkLoadTipsAtStartup_Click);
    connect(cmdNextTip, &QPushButton::clicked, this, &frmTip::cmdNextTip_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &frmTip::CmdHelp_Click);
    connect(CmdOK, &QPushButton::clicked, this, &frmTip::CmdOK_Click);

    Form_Load();
    CmdOK->setFocus();
}

frmTip::~frmTip() = default;

void frmTip::Form_Load()
{
    setWindowIcon(ResPictures::windowIcon(101));
    InfoDialogPictures::nextButton(*cmdNextTip);
    InfoDialogPictures::helpButton(*CmdHelp);
    InfoDialogPictures::closeButton(*CmdOK);
    Image1->setPixmap(InfoDialogPictures::watermark(241, 181));
    Image2->setPixmap(rt::LoadResPicture(101, rt::vbResIcon));

    // A stored value that is not a whole number counts as the default: the tips are shown.
    const QString stored =
        rt::GetSetting(SettingsApp, SettingsSection, TipsValue, QStringLiteral("1"));
    m_loading = true;
    // "0" leaves the box unchecked, while "1" or any other whole number checks it. A missing value
    // arrives as "1" through the default above.
    if (rt::CInt(stored).value_or(1) != 0)
        chkLoadTipsAtStartup->setChecked(true);
    m_loading = false;

    rt::Randomize();
    TipList.clear();
    // The list was emptied just before, so after a failure the Next button finds no tip and this
    // message stays on display.
    if (!LoadTips(AppPath + tipsFileName()))
        lblTipText->setText(notFoundText());

    // The sound needs both add-on values to be set. It plays asynchronously, so the dialog does
    // not wait for it, and SND_NODEFAULT keeps the system from substituting its default sound when
    // the file is missing.
    if (!AddonSetName.isEmpty() && !AddonSetVersion.isEmpty()) {
        win::PlaySound(AppPath + QStringLiteral("Bonus\\SELECTED.WAV"), 0,
                       win::SND_ASYNC | win::SND_NODEFAULT | win::SND_FILENAME);
        forms::DoEvents();
    }
}

bool frmTip::LoadTips(const QString &path)
{
    if (path.isEmpty() || rt::Dir(path).isEmpty())
        return false;
    rt::InputFile file;
    if (!file.open(path))
        return false;
    // Lines are collected in a local list, so a read error halfway leaves TipList and the current
    // position untouched.
    QStringList tips;
    QString line;
    while (!file.eof()) {
        if (!file.lineInput(line))
            return false;
        tips << line;
    }
    file.close();
    TipList = tips;
    const auto count = TipList.size();
    // With 40 tips, a random number of 0 gives tip 1, 0.5 gives 20 + 1 = 21 and 0.99 gives 39 + 1
    // = 40. An empty file still counts as loaded and sets position 1.
    CurrentTipIndex = count == 0 ? 1 : qint32(double(rt::Rnd()) * double(count)) + 1;
    // The generator's numbers stay below 1, but a rounding at the top must not point past
    // the list.
    if (CurrentTipIndex > count)
        CurrentTipIndex = qint32(std::max<qsizetype>(count, 1));
    DisplayCurrentTip();
    return true;
}

void frmTip::DisplayCurrentTip()
{
    if (TipList.isEmpty())
        return;
    // The position counts from 1 and the list from 0.
    lblTipText->setText(TipList.value(CurrentTipIndex - 1));
}

void frmTip::ShowNextTip()
{
    ++CurrentTipIndex;
    // After the last tip the first one follows: with 3 tips, position 3 becomes 4 and then 1. An
    // empty list also falls back to 1.
    if (CurrentTipIndex > TipList.size())
        CurrentTipIndex = 1;
    DisplayCurrentTip();
}

void frmTip::chkLoadTipsAtStartup_Click()
{
    if (m_loading)
        return;
    rt::SaveSetting(SettingsApp, SettingsSection, TipsValue,
                    chkLoadTipsAtStartup->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmTip::cmdNextTip_Click()
{
    ShowNextTip();
}

void frmTip::CmdHelp_Click()
{
    ModuleHelp::ShowHelpTopic(HelpButtonTopic);
}

void frmTip::CmdOK_Click()
{
    forms::unload(*this);
}

void frmTip::reject()
{
    // Escape reaches a dialog through reject, so it takes the same way out as the OK button.
    CmdOK_Click();
}

void frmTip::closeEvent(QCloseEvent *event)
{
    // Accepting here directly bypasses QDialog's own handling, which would call reject and so
    // unload the dialog from within its closing.
    event->accept();
}
