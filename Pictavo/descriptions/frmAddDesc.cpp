/*
 * Lets the user pick one file name out of a list and passes it to the open frmAdvDescription
 * through the text of its lblAddFile. The constructor only builds the controls; the caller fills
 * in title and names before the modal run. The Add button and a double click both end in
 * CmdOK_Click, the one place that checks the choice. Cancel writes nothing, so the caller clears
 * the label first and reads an empty one as no choice.
 */
#include "frmAddDesc.h"

#include "Controls.h"
#include "Forms.h"
#include "Help.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "Twips.h"
#include "frmAdvDescription.h"

#include <QGroupBox>
#include <QPushButton>

frmAddDesc::frmAddDesc()
{
    setObjectName(QStringLiteral("frmAddDesc"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Add Description"));
    forms::setHelpContextId(*this, frmAdvDescription::HelpContextID);
    setWindowIcon(ResPictures::windowIcon(101));
    setFixedSize(forms::pixelsFromTwips(6615), forms::pixelsFromTwips(4215));

    Frame1 = new QGroupBox(QStringLiteral("Folder:"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    forms::moveInTwips(*Frame1, 120, 60, 6375, 3480);
    forms::label(*Frame1, nullptr, QStringLiteral("Select one of the following files:"),
                 {120, 300, 6000, 255});
    List1 = forms::listBox(*Frame1, "List1", {120, 600, 6135, 2160});
    auto *hint = forms::label(*Frame1, nullptr,
                              QStringLiteral("None of the above files have a description.  "
                                             "Select one of them and then click the \"Add\" "
                                             "button."),
                              {120, 2820, 6135, 540});
    hint->setWordWrap(true);
    CmdOK = forms::button(*this, "CmdOK", QStringLiteral("&Add"), {3960, 3660, 1215, 375},
                          QStringLiteral("Add a description to this image."));
    CmdOK->setDefault(true);
    CmdCancel = forms::button(*this, "CmdCancel", QStringLiteral("&Cancel"),
                              {5280, 3660, 1215, 375}, QStringLiteral("Don't add a description."));
    connect(CmdOK, &QPushButton::clicked, this, &frmAddDesc::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmAddDesc::CmdCancel_Click);
    connect(List1, &forms::ListBox::DblClick, this, &frmAddDesc::CmdOK_Click);
    // The manager turns the hourglass on before it creates this dialog; the user needs the normal
    // pointer here.
    forms::setMousePointer(forms::vbDefault);
}

void frmAddDesc::CmdOK_Click()
{
    // The manager opens the list with index -1, so Add without a choice ends here and the dialog
    // stays open.
    if (List1->listIndex() < 0) {
        forms::MsgBox(QStringLiteral("Select a file to create a description for and then try "
                                     "again..."),
                      forms::vbOKOnly | forms::vbInformation, QStringLiteral("Pictavo"));
        return;
    }
    if (frmAdvDescription *manager = forms::Form<frmAdvDescription>::find())
        manager->lblAddFile->setText(List1->list(List1->listIndex()));
    // The hourglass stays on past the closing; the manager sets the pointer back once the modal
    // run returns.
    forms::setMousePointer(forms::vbHourglass);
    accept();
}

void frmAddDesc::CmdCancel_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    reject();
}
