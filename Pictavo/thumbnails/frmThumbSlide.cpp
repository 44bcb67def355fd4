/*
 * Asks which of two lists to show and returns the answer through the global DialogResult. ask
 * prepares the dialog with Form_Load, which presets the answer to Cancelled, and then shows it
 * modally. Only the Source Files and View List buttons overwrite that preset, so every other way
 * of closing counts as Cancel. The answer is kept outside the dialog, so it can still be read
 * after the dialog has been unloaded.
 */
#include "frmThumbSlide.h"

#include "Controls.h"
#include "Forms.h"
#include "MainModuleState.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "RuntimeFormat.h"
#include "Twips.h"

#include <QPushButton>

namespace {

constexpr int programIcon = 101;
constexpr int questionPicture = 126;

} // namespace

int frmThumbSlide::ask(int sourceCount, int slideCount)
{
    frmThumbSlide &dialog = forms::Form<frmThumbSlide>::get();
    // Has to come before showModal: it sets the preset answer and the button states that showEvent
    // uses to place the focus.
    dialog.Form_Load(sourceCount, slideCount);
    forms::Form<frmThumbSlide>::showModal(forms::AfterModal::Unload);
    return MainModule::DialogResult;
}

frmThumbSlide::frmThumbSlide()
{
    setObjectName(QStringLiteral("frmThumbSlide"));
    // CustomizeWindowHint turns off the default window decorations, so the title bar and the close
    // button have to be asked for by name.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Thumbnail Browser - [Select File List]"));
    setWindowIcon(ResPictures::windowIcon(programIcon));
    setFixedSize(forms::pixelsFromTwips(6255), forms::pixelsFromTwips(2655));

    // At 15 twips to a pixel, the 480 twip square is 32 pixels wide, the size of the picture
    // requested below.
    QLabel *image1 = forms::label(*this, "Image1", QString(), {240, 240, 480, 480});
    image1->setPixmap(ResPictures::windowIcon(questionPicture).pixmap(32, 32));
    lblMsg = forms::label(*this, "lblMsg",
                          QStringLiteral("Do you want to show thumbnails of the files in the "
                                         "\"Source Files List\" or the \"View List\"?"),
                          {960, 240, 5055, 495});
    lblMsg->setWordWrap(true);
    forms::label(*this, nullptr, QStringLiteral("Source File(s):"), {960, 960, 1335, 255});
    lblSourceMsg =
        forms::label(*this, "lblSourceMsg", QStringLiteral("No files in current folder..."),
                     {2340, 960, 3675, 255});
    forms::label(*this, nullptr, QStringLiteral("View List:"), {960, 1320, 1335, 255});
    lblViewMsg = forms::label(*this, "lblViewMsg", QStringLiteral("No slides in current show..."),
                              {2340, 1320, 3675, 255});
    CmdSourceFiles = forms::button(*this, "CmdSourceFiles", QStringLiteral("&Source Files"),
                                   {960, 1920, 1575, 375});
    CmdViewList =
        forms::button(*this, "CmdViewList", QStringLiteral("&View List"), {2640, 1920, 1575, 375});
    CmdCancel = forms::button(*this, "CmdCancel", QStringLiteral("&Cancel"),
                              {4440, 1920, 1575, 375}, QStringLiteral("Don't show thumbnails."));
    connect(CmdSourceFiles, &QPushButton::clicked, this, &frmThumbSlide::CmdSourceFiles_Click);
    connect(CmdViewList, &QPushButton::clicked, this, &frmThumbSlide::CmdViewList_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmThumbSlide::CmdCancel_Click);
}

// Expects a newly built dialog: it disables the button of an empty list but never enables one
// again. An empty list keeps the text set in the constructor, while 1500 source files give "1,500
// files."
void frmThumbSlide::Form_Load(int sourceCount, int slideCount)
{
    if (sourceCount == 0)
        CmdSourceFiles->setEnabled(false);
    else
        lblSourceMsg->setText(rt::Format(double(sourceCount), QStringLiteral("###,###")) +
                              QStringLiteral(" files."));
    if (slideCount == 0)
        CmdViewList->setEnabled(false);
    else
        lblViewMsg->setText(rt::Format(double(slideCount), QStringLiteral("###,###")) +
                            QStringLiteral(" slides."));
    // The close box runs none of the click handlers, so this preset is what ask returns for it. It
    // also wipes out the answer left by an earlier dialog.
    MainModule::DialogResult = Cancelled;
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
}

// The focus is placed here and not in the constructor, because Form_Load decides later which
// buttons are enabled. Source Files comes first; View List gets the focus only when it has slides
// and there are no source files.
void frmThumbSlide::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!CmdViewList->isEnabled())
        CmdSourceFiles->setFocus();
    else if (CmdSourceFiles->isEnabled())
        CmdSourceFiles->setFocus();
    else
        CmdViewList->setFocus();
}

void frmThumbSlide::CmdSourceFiles_Click()
{
    // The answer is stored before the unload, which ends the modal showing and lets ask read it.
    MainModule::DialogResult = SourceFiles;
    Form_Unload();
}

void frmThumbSlide::CmdViewList_Click()
{
    MainModule::DialogResult = ViewList;
    Form_Unload();
}

// Stores nothing, so the Cancelled preset from Form_Load stands.
void frmThumbSlide::CmdCancel_Click()
{
    Form_Unload();
}

void frmThumbSlide::Form_Unload()
{
    // The hourglass is left on when the dialog goes; nothing here sets the pointer back, so that
    // falls to whatever runs next.
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    forms::unload(*this);
}
