#include "frmMoveCurrentImg.h"

#include "Controls.h"
#include "DirListBox.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "MsgBox.h"

#include <QPushButton>

namespace {

constexpr int movePicture = 105;
constexpr int pathTop = 120;

FileManagementDialog::Design design()
{
    FileManagementDialog::Design d;
    d.caption = QStringLiteral("Move Current Image");
    d.helpTopic = frmMoveCurrentImg::HelpContextID;
    d.picture = movePicture;
    d.pictureTip = QStringLiteral("Move an image file to another directory.");
    d.paneTop = 840;
    d.newFolder = true;
    d.cancelTip = QStringLiteral("Don't move file.");
    d.favoriteName = "CmdFF2";
    return d;
}

} // namespace

frmMoveCurrentImg::frmMoveCurrentImg() : FileManagementDialog(design())
{
    CmdFF2 = CmdFF;
    const QString pathTip = QStringLiteral("Shows path of the image currently being displayed.");
    forms::Label *message = forms::label(*this, "lblCurMsg", QStringLiteral("Current filename:"),
                                         {120, pathTop, 5040, 255});
    forms::Label *current =
        forms::label(*this, "lblCurrent", QStringLiteral("Unable to get filename..."),
                     {120, pathTop + 270, 5040, 255});
    current->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    for (forms::Label *label : {message, current}) {
        label->setCursor(Qt::PointingHandCursor);
        label->setToolTip(pathTip);
    }
    lblCurMsg = message;
    lblCurrent = current;
    // The full path of a deep folder does not fit the label: the text is cut at its start,
    // where the click shows it whole.
    lblCurrent->setTextFormat(Qt::PlainText);

    CmdMove = addButton("CmdMove", QStringLiteral("&Move"), 0,
                        QStringLiteral("Move current image to the selected directory."));
    makeDefault(*CmdMove);
    placeButton(*CmdCancel, 1);

    connect(CmdMove, &QPushButton::clicked, this, &frmMoveCurrentImg::CmdMove_Click);
    disconnect(CmdNew, &QPushButton::clicked, m_kit, nullptr);
    connect(CmdNew, &QPushButton::clicked, this, &frmMoveCurrentImg::CmdNew_Click);
    connect(message, &forms::Label::Click, this, &frmMoveCurrentImg::lblCurMsg_Click);
    connect(current, &forms::Label::Click, this, &frmMoveCurrentImg::lblCurrent_Click);

    Form_Load();
}

frmMoveCurrentImg::~frmMoveCurrentImg() = default;

void frmMoveCurrentImg::Form_Load()
{
    fillFolderCombo();
    lblCurrent->setText(MainModule::CurrentImageFile);
    openCurrentImageFolder();
    selectFolderComboItem();
}

void frmMoveCurrentImg::CmdMove_Click()
{
    MainModule::DialogReturn = folderPath();
    forms::unload(*this);
}

void frmMoveCurrentImg::CmdNew_Click()
{
    m_kit->CmdNew_Click();
}

void frmMoveCurrentImg::CmdFF2_Click()
{
    m_kit->CmdFF_Click();
}

void frmMoveCurrentImg::lblCurrent_Click()
{
    forms::MsgBox(QStringLiteral("Complete path to current image file:") + MainModule::CrLf2 +
                      lblCurrent->text(),
                  forms::vbInformation);
}

void frmMoveCurrentImg::lblCurMsg_Click()
{
    lblCurrent_Click();
}
