/*
 * Edits one of two settings with the same controls: the main window's background texture or its
 * default image. Form_Load takes the mode from DialogResult, so the opener has to set that before
 * constructing the dialog; 1 means the default image. Both settings use the same form: an empty
 * string stands for the built-in picture, "(None)" for no picture, and other text for a file path.
 * Form_Load turns that string into a checked option, and CmdOK_Click turns the option back into a
 * string, applies it to the main window and saves it.
 */
#include "frmMainTexture.h"

#include "Controls.h"
#include "Forms.h"
#include "Help.h"
#include "InfoDialogPictures.h"
#include "MainModule.h"
#include "MainModuleBackground.h"
#include "MainModuleSettings.h"
#include "MainViewFrm.h"
#include "ModuleHelp.h"
#include "ModuleIOSettings.h"
#include "MsgBox.h"
#include "PictureLoader.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "RuntimeFiles.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace MainModule;

const QString Title = QStringLiteral("Pictavo");
constexpr int TextureTopic = 1820;
constexpr int DefaultImageTopic = 1990;

// Ignores case, so "(none)" counts too. An empty value is not "none": it selects the built-in
// picture.
bool isNone(const QString &value)
{
    return value.compare(QStringLiteral("(None)"), Qt::CaseInsensitive) == 0;
}

// Sets only the pointing hand. The caller still has to connect the label's Click signal, or the
// label looks clickable and does nothing.
forms::Label *clickable(QWidget &parent, const char *name, const QString &caption,
                        const QRect &twips)
{
    forms::Label *label = forms::label(parent, name, caption, twips);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

} // namespace

// The texts set here are those of the texture mode; Form_Load replaces them for the default image.
// It is called last because it changes controls and needs them all to exist.
frmMainTexture::frmMainTexture()
{
    setObjectName(QStringLiteral("frmMainTexture"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Select Background Texture"));
    setFixedSize(forms::pixelsFromTwips(6600), forms::pixelsFromTwips(4260));
    forms::setHelpContextId(*this, TextureTopic);

    Frame1 = new QGroupBox(QStringLiteral("Background Texture Options:"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    forms::moveInTwips(*Frame1, 120, 120, 6360, 1380);
    // The option buttons share Frame1 as parent, which makes them exclude one another without a
    // button group.
    const auto option = [this](const char *name, const QString &caption, int top) {
        auto *button = new QRadioButton(caption, Frame1);
        button->setObjectName(QString::fromLatin1(name));
        forms::moveInTwips(*button, 180, top, 6060, 285);
        return button;
    };
    OptionNone = option("OptionNone", QStringLiteral("&Don't show a background texture."), 300);
    OptionDefault = option("OptionDefault",
                           QStringLiteral("Show default \"&Pictavo\" background texture."), 630);
    OptionSelect =
        option("OptionSelect",
               QStringLiteral("Sho&w currently selected file as background texture."), 960);
    // Form_Load relies on this choice: it checks another option for an empty value or a path, but
    // none for "(None)".
    OptionNone->setChecked(true);

    lblBackgroundMsg =
        clickable(*this, "lblBackgroundMsg", QStringLiteral("Current Background Texture File:"),
                  {120, 1620, 6360, 255});
    lblBackground =
        clickable(*this, "lblBackground", QStringLiteral("Not showing a background texture..."),
                  {240, 1890, 6240, 285});
    lblOpenFileMsg = clickable(*this, "lblOpenFileMsg", QStringLiteral("Currently Open Image:"),
                               {120, 2340, 6360, 255});
    lblOpenFile = clickable(*this, "lblOpenFile",
                            QStringLiteral("File is not open in Main Viewing Window..."),
                            {240, 2610, 6240, 285});
    for (forms::Label *label : {lblBackground, lblOpenFile})
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    CmdHelp = forms::button(*this, "CmdHelp", QString(), {120, 3600, 1200, 420},
                            QStringLiteral("Press \"F1\" for help on any dialog."));
    InfoDialogPictures::helpButton(*CmdHelp);
    CmdOK = forms::button(*this, "CmdOK", QStringLiteral("&OK"), {3840, 3600, 1260, 420},
                          QStringLiteral("Save changes."));
    CmdOK->setDefault(true);
    CmdCancel = forms::button(*this, "CmdCancel", QStringLiteral("&Cancel"),
                              {5220, 3600, 1260, 420}, QStringLiteral("Don't save changes."));

    connect(CmdOK, &QPushButton::clicked, this, &frmMainTexture::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmMainTexture::CmdCancel_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &frmMainTexture::CmdHelp_Click);
    // A heading and the value under it open the same message.
    connect(lblBackground, &forms::Label::Click, this, &frmMainTexture::lblBackground_Click);
    connect(lblBackgroundMsg, &forms::Label::Click, this, &frmMainTexture::lblBackground_Click);
    connect(lblOpenFile, &forms::Label::Click, this, &frmMainTexture::lblOpenFile_Click);
    connect(lblOpenFileMsg, &forms::Label::Click, this, &frmMainTexture::lblOpenFile_Click);

    Form_Load();
}

frmMainTexture::~frmMainTexture() = default;

void frmMainTexture::Form_Load()
{
    // Kept in a member because DialogResult is shared and can change while the dialog is open;
    // frmEditorProgram, for one, stores a message box answer in it. CmdOK_Click and CmdHelp_Click
    // use the member.
    m_defaultImage = DialogResult == 1;
    if (m_defaultImage) {
        setWindowTitle(QStringLiteral("Select Default Image"));
        forms::setHelpContextId(*this, DefaultImageTopic);
        lblBackgroundMsg->setText(QStringLiteral("Current Default Image File:"));
        lblBackground->setText(QStringLiteral("Not showing a default image..."));
        Frame1->setTitle(QStringLiteral("Default Image Options:"));
        OptionSelect->setText(QStringLiteral("Sho&w currently selected file as default image."));
        OptionDefault->setText(QStringLiteral("Show default \"&Pictavo\" image."));
        OptionNone->setText(QStringLiteral("&Don't show a default image."));
    }
    setWindowIcon(ResPictures::windowIcon(101));

    const QString value = m_defaultImage ? DefaultImage : MainViewBackground;
    // The third option has three states. With an image open it means that image. With none open
    // but a path stored, it stays enabled under its earlier text and means keeping the stored
    // file. With neither, there is nothing to choose and it is disabled.
    if (!CurrentImageFile.isEmpty()) {
        lblOpenFile->setText(CurrentImageFile);
        OptionSelect->setText(m_defaultImage
                                  ? QStringLiteral("Sho&w currently open image as default.")
                                  : QStringLiteral("Sho&w currently open image as background "
                                                   "texture."));
    } else if (value.isEmpty() || isNone(value)) {
        OptionSelect->setEnabled(false);
        OptionSelect->setText(m_defaultImage
                                  ? QStringLiteral("You must open an image file to select a "
                                                   "default...")
                                  : QStringLiteral("You must open an image to select a "
                                                   "background texture file..."));
    }

    // An empty value checks the default option and a path checks the select option. "(None)"
    // matches neither branch, so the constructor's choice and label text remain.
    if (value.isEmpty()) {
        lblBackground->setText(m_defaultImage ? QStringLiteral("Showing default Pictavo image...")
                                              : QStringLiteral("Showing default Pictavo background "
                                                               "texture..."));
        OptionDefault->setChecked(true);
    } else if (!isNone(value)) {
        lblBackground->setText(value);
        // If an image is open as well, pressing OK with this option takes the open image and
        // replaces the stored path.
        OptionSelect->setChecked(true);
    }
    forms::setMousePointer(forms::vbDefault);
}

// Only tests that the file can be found and loaded as a picture; the loaded picture is dropped on
// return and nothing is displayed or stored. A false result tells CmdOK_Click to stay open. A
// message explains it, except when loading was stopped.
bool frmMainTexture::tileOpenImage(const QString &path)
{
    const QString failure = QStringLiteral("Unable to select currently open image as background "
                                           "texture.");
    if (rt::Dir(path).isEmpty()) {
        forms::MsgBox(failure + CrLf2 + QStringLiteral("Error: file not found..."),
                      forms::vbOKOnly | forms::vbExclamation, Title);
        return false;
    }
    const rt::LoadedPicture loaded = rt::LoadPicture(path);
    // The program is being asked to end: nothing is chosen, and the dialog stays as it is.
    if (loaded.stopped())
        return false;
    // A load that reports success but yields a null picture is treated as a failure too.
    if (!loaded.ok() || loaded.picture.isNull()) {
        forms::MsgBox(failure + CrLf2 + loaded.error.description() + QStringLiteral("..."),
                      forms::vbOKOnly | forms::vbCritical, Title);
        return false;
    }
    return true;
}

// Works out the new setting first, then assigns it, refreshes the main window and saves. The one
// early return comes before the assignment, so a texture that fails to load leaves the old setting
// in place.
void frmMainTexture::CmdOK_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    MainViewFrm *main = MainViewFrm::current();
    // Starting from the stored value covers the select option with no image open: no branch below
    // changes it, and the same path is written back.
    QString value = m_defaultImage ? DefaultImage : MainViewBackground;
    const bool imageOpen = !CurrentImageFile.isEmpty();

    if (OptionNone->isChecked()) {
        value = QStringLiteral("(None)");
    } else if (OptionDefault->isChecked()) {
        value.clear();
    } else if (OptionSelect->isChecked() && imageOpen) {
        // The label holds the path that Form_Load copied from CurrentImageFile, so the file stored
        // is the one the user sees.
        const QString path = lblOpenFile->text();
        // Only a texture is test-loaded. In default image mode the path is taken as it stands.
        if (!m_defaultImage && !tileOpenImage(path)) {
            forms::setMousePointer(forms::vbDefault);
            return;
        }
        value = path;
    }

    if (m_defaultImage) {
        DefaultImage = value;
        // While an image is open the new default is only stored, and the main window is left
        // alone.
        if (!imageOpen)
            ApplyMainBackground();
    } else {
        // False only when the select option is checked with no image open. The value is then the
        // old one, so there is nothing to redraw.
        const bool repaint = !(OptionSelect->isChecked() && !imageOpen);
        MainViewBackground = value;
        if (main && repaint)
            main->showBackgroundTexture();
    }

    // Passes the shared setting and not the local value, so it has to come after the assignments
    // above.
    ModuleIO::saveSetting(m_defaultImage ? DefaultImage : MainViewBackground);
    forms::unload(*this);
}

// The settings are assigned only in CmdOK_Click, so there is nothing to undo here.
void frmMainTexture::CmdCancel_Click()
{
    forms::unload(*this);
}

// Escape arrives here. Going through Cancel unloads the form, where the base method would only
// hide it.
void frmMainTexture::reject()
{
    CmdCancel_Click();
}

// Follows the mode in the same way as the help context that Form_Load sets, so the button and F1
// have the same topic.
void frmMainTexture::CmdHelp_Click()
{
    ModuleHelp::ShowHelpTopic(m_defaultImage ? DefaultImageTopic : TextureTopic);
}

// Shows the heading and value in a message box, where a path too long for the label can be read in
// full. The heading comes from the label, so it fits either mode.
void frmMainTexture::lblBackground_Click()
{
    forms::MsgBox(lblBackgroundMsg->text() + CrLf2 + lblBackground->text(),
                  forms::vbOKOnly | forms::vbInformation, Title);
}

void frmMainTexture::lblOpenFile_Click()
{
    forms::MsgBox(lblOpenFileMsg->text() + CrLf2 + lblOpenFile->text(),
                  forms::vbOKOnly | forms::vbInformation, Title);
}

// Accepts the close directly. The base method would call reject, which unloads the form again.
void frmMainTexture::closeEvent(QCloseEvent *event)
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    event->accept();
}
