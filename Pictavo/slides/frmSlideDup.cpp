/*
 * Shows a list of duplicated slide paths and, on OK, turns it into a selection in the View List it
 * was given. showFor builds the dialog, hands it the list widget and the show's path, fills List1
 * and runs it modally. Double-click and Preview work on the current row of List1, while
 * CmdOK_Click walks the whole of it. Ticking the box has no effect until OK or Escape, and
 * closeEvent stores the tick in SelectDuplicates for the next dialog.
 */
#include "frmSlideDup.h"

#include "Controls.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "FullViewFrm.h"
#include "Help.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "ModuleHelp.h"
#include "ModuleIO.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

namespace {

constexpr int programIcon = 101;
constexpr int helpPicture = 109;
const QString Title = QStringLiteral("Pictavo");

} // namespace

void frmSlideDup::showFor(const QStringList &duplicates, QListWidget &viewList,
                          const QString &showPath)
{
    // Fetching the form runs the constructor and with it Form_Load, so the controls exist before
    // the paths are added. The View List is kept as a plain pointer and has to outlive the dialog.
    frmSlideDup &dialog = forms::Form<frmSlideDup>::get();
    dialog.m_viewList = &viewList;
    dialog.m_showPath = showPath;
    for (const QString &path : duplicates)
        dialog.List1->addItem(path);
    forms::showModal(dialog, forms::AfterModal::Unload);
}

frmSlideDup::frmSlideDup()
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Found Duplicate Slides"));
    setFixedSize(forms::pixelsFromTwips(6855), forms::pixelsFromTwips(4335));
    forms::setHelpContextId(*this, HelpContextID);

    lblMsg = forms::label(*this, "lblMsg",
                          QStringLiteral("The current slide show contains the following "
                                         "duplicate files:"),
                          {240, 180, 6375, 255});
    List1 = forms::listBox(*this, "List1", {240, 480, 6375, 2430});
    CheckSelectDup = forms::checkBox(*this, "CheckSelectDup",
                                     QStringLiteral("&Select all duplicates in View List."),
                                     {240, 3060, 6375, 285});
    CmdHelp = forms::button(*this, "CmdHelp", QString(), {240, 3660, 1335, 495},
                            QStringLiteral("Press \"F1\" for help on any dialog."));
    CmdPreview =
        forms::button(*this, "CmdPreview", QStringLiteral("Preview"), {3840, 3660, 1335, 495},
                      QStringLiteral("Click here to view the selected image."));
    const QIcon magnifier = QIcon::fromTheme(QStringLiteral("zoom-in"));
    // An icon theme may have no magnifier; the button then keeps just its text.
    if (!magnifier.isNull())
        CmdPreview->setIcon(magnifier);
    CmdPreview->setDefault(true);
    CmdOK = forms::button(*this, "CmdOK", QStringLiteral("&OK"), {5280, 3660, 1335, 495},
                          QStringLiteral("Click here to continue."));

    setTabOrder(CmdOK, List1);
    setTabOrder(List1, CheckSelectDup);
    setTabOrder(CheckSelectDup, CmdHelp);
    setTabOrder(CmdHelp, CmdPreview);

    connect(CmdOK, &QPushButton::clicked, this, &frmSlideDup::CmdOK_Click);
    connect(CmdPreview, &QPushButton::clicked, this, &frmSlideDup::CmdPreview_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &frmSlideDup::CmdHelp_Click);
    connect(List1, &forms::ListBox::DblClick, this, &frmSlideDup::List1_DblClick);

    // Runs last because it reaches into CmdHelp and CheckSelectDup, which are null until the lines
    // above have made them.
    Form_Load();
    CmdOK->setFocus();
}

frmSlideDup::~frmSlideDup() = default;

void frmSlideDup::Form_Load()
{
    FolderDialogKit::setButtonPicture(*CmdHelp, helpPicture, "help-contents",
                                      QStringLiteral("&Help"));
    setWindowIcon(ResPictures::windowIcon(programIcon));
    CheckSelectDup->setChecked(MainModule::SelectDuplicates);
    forms::setMousePointer(forms::vbDefault);
}

void frmSlideDup::List1_DblClick()
{
    const int index = List1->listIndex();
    if (index < 0)
        return;
    forms::MsgBox(QStringLiteral("Complete path to selected file:") + MainModule::CrLf2 +
                      List1->list(index),
                  forms::vbOKOnly | forms::vbInformation, Title);
}

void frmSlideDup::CmdPreview_Click()
{
    const int index = List1->listIndex();
    if (index < 0) {
        forms::MsgBox(QStringLiteral("Select an image to preview and then try again..."),
                      forms::vbOKOnly | forms::vbInformation, Title);
        return;
    }
    // The full view is opened without arguments and gets its picture through these globals, so
    // both are set before it is shown.
    MainModule::FullScreenFile = List1->list(index);
    MainModule::SlideShowMode = false;
    // The view closes on a key or a click only while the pointer is the default one.
    forms::setMousePointer(forms::vbDefault);
    forms::Form<FullViewFrm>::showModal(forms::AfterModal::Unload);
}

void frmSlideDup::CmdOK_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    if (CheckSelectDup->isChecked() && m_viewList) {
        QString folder =
            m_showPath.left(m_showPath.size() - ModuleIO::GetFileNamePart(m_showPath).size())
                .toUpper();
        if (!folder.endsWith(u'\\'))
            folder += u'\\';
        QListWidget &list = *m_viewList;
        list.clearSelection();
        for (int d = 0; d < List1->listCount(); ++d) {
            const QString duplicate = List1->list(d);
            for (int e = 0; e < list.count(); ++e) {
                const QString entry = list.item(e)->text().toUpper();
                // An entry matches as a full path or as a name in the show's folder: a.jpg is
                // tried as A.JPG and then as C:\SHOWS\A.JPG. Selections add up over both loops, so
                // the list must allow more than one selected row.
                if (entry == duplicate || folder + entry == duplicate)
                    list.item(e)->setSelected(true);
            }
        }
    }
    forms::unload(*this);
}

void frmSlideDup::reject()
{
    CmdOK_Click();
}

void frmSlideDup::CmdHelp_Click()
{
    ModuleHelp::ShowHelpTopic(HelpContextID);
}

// The event is accepted here without going to QDialog::closeEvent, which would call reject() on a
// visible dialog and so run CmdOK_Click. The window's close box therefore keeps the tick but
// leaves the View List selection alone.
void frmSlideDup::closeEvent(QCloseEvent *event)
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    MainModule::SelectDuplicates = CheckSelectDup->isChecked();
    event->accept();
}
