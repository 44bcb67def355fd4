/*
 * Lays out the order options, count text and hint, and runs the build that turns file names into
 * the global thumbnail list. An OK handler calls build, which locks the controls, lets
 * orderThumbnails sort, and then stores the result or erases the list. Events are processed during
 * the sort, so a close request can arrive in the middle of it: closeEvent only raises
 * SortCancelled, and the sort's callback then gives up. The mouse pointer doubles as the state,
 * since closeEvent and Form_Activate both take the arrow with hourglass to mean that a build is
 * running.
 */
#include "ThumbnailListDialog.h"

#include "Application.h"
#include "CancelFlag.h"
#include "Controls.h"
#include "DirListBox.h"
#include "DriveListBox.h"
#include "FileListBox.h"
#include "Forms.h"
#include "ImageCombo.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "MainModuleThumbnails.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "RuntimeFiles.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace MainModule;

ThumbnailListDialog::ThumbnailListDialog(const Design &design, const QString &okTip,
                                         const QString &hint)
    : FileManagementDialog(design)
{
    CmdOK = addButton("CmdOK", QStringLiteral("&OK"), 0, okTip);
    makeDefault(*CmdOK);
    placeButton(*CmdCancel, 1);
    if (CmdHelp)
        placeButton(*CmdHelp, 2);
    Frame1 = new QGroupBox(QStringLiteral("T&humbnail Order:"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    QFont bold = Frame1->font();
    bold.setBold(true);
    Frame1->setFont(bold);
    forms::moveInTwips(*Frame1, buttonLeft - 60, 840 + 3 * 465, buttonWidth + 120, 1500);
    // The options inherit the frame's bold font, so each sets its own back to plain. Rows are 270
    // twips apart: row 3 starts at 300 + 3 * 270 = 1110 and ends at 1365, inside the frame's
    // height of 1500.
    const auto option = [this](const char *name, const QString &caption, int row) {
        auto *button = new QRadioButton(caption, Frame1);
        button->setObjectName(QString::fromLatin1(name));
        QFont plain = button->font();
        plain.setBold(false);
        button->setFont(plain);
        forms::moveInTwips(*button, 90, 300 + row * 270, buttonWidth, 255);
        return button;
    };
    OptionAZ = option("OptionAZ", QStringLiteral("From &A to Z."), 0);
    OptionZA = option("OptionZA", QStringLiteral("From &Z to A."), 1);
    OptionON = option("OptionON", QStringLiteral("Ol&dest to Newest."), 2);
    OptionNO = option("OptionNO", QStringLiteral("Ne&west to Oldest."), 3);
    // A stored value outside 1 to 3 falls back to A to Z, so one option is checked from the start.
    switch (ThumbnailOrder) {
    case 1:
        OptionZA->setChecked(true);
        break;
    case 2:
        OptionON->setChecked(true);
        break;
    case 3:
        OptionNO->setChecked(true);
        break;
    default:
        OptionAZ->setChecked(true);
        break;
    }
    lblNumFiles =
        forms::label(*this, "lblNumFiles", QString(), {120, design.paneBottom, 5040, 255});
    lblNumFiles->setAlignment(Qt::AlignCenter);
    lblMsg = forms::label(*this, "lblMsg", hint,
                          {buttonLeft - 60, 840 + 7 * 465, buttonWidth + 120, 1000});
    lblMsg->setAlignment(Qt::AlignCenter);
    lblMsg->setWordWrap(true);
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
}

ThumbnailListDialog::~ThumbnailListDialog() = default;

// A to Z is what remains when the other three are unchecked. The numbers must agree with the
// constructor's switch and with the order argument of orderThumbnails.
int ThumbnailListDialog::chosenOrder() const
{
    if (OptionZA->isChecked())
        return 1;
    if (OptionON->isChecked())
        return 2;
    if (OptionNO->isChecked())
        return 3;
    return 0;
}

QString ThumbnailListDialog::listFolder() const
{
    QString folder = folderPath();
    if (!folder.endsWith(u'\\'))
        folder += u'\\';
    if (!folder.isEmpty())
        folder[0] = folder.at(0).toUpper();
    return folder;
}

// Callers pass at least one name, because an empty result is read below as a stop or a failure.
void ThumbnailListDialog::build(const QStringList &names, const QString &sortingMessage,
                                const QString &resultFolder)
{
    forms::setMousePointer(forms::vbArrowHourglass);
    forms::DoEvents();
    lblMsg->setText(sortingMessage);
    forms::DoEvents();
    // Events run during the sort, so whatever could change the folder, the files or the order is
    // locked. Disabling Frame1 disables its options too. Cancel is left out of the list, as it is
    // the way to stop the build.
    for (QWidget *w : {static_cast<QWidget *>(CmdOK), static_cast<QWidget *>(Drive1),
                       static_cast<QWidget *>(Dir1), static_cast<QWidget *>(CmdFF),
                       static_cast<QWidget *>(ImageCombo1), static_cast<QWidget *>(File1),
                       static_cast<QWidget *>(Frame1)})
        w->setEnabled(false);
    forms::DoEvents();
    const QString folder = listFolder();
    QString failedName;
    const QStringList paths = orderThumbnails(
        folder, names, chosenOrder(),
        [](const QString &path) -> std::optional<QDateTime> {
            rt::Error error;
            const QDateTime time = rt::FileDateTime(path, &error);
            if (error.failed())
                return std::nullopt;
            return time;
        },
        // The program's end stops the sort as the close box does.
        [this] {
            forms::DoEvents();
            return !forms::CancelFlag(SortCancelled).raised();
        },
        &failedName);
    if (paths.isEmpty()) {
        // No failed name means that the sort was stopped, which needs no message. Otherwise the
        // time is read again, because the sort's callback passes on only nullopt and drops the
        // error text.
        if (!failedName.isEmpty()) {
            rt::Error error;
            rt::FileDateTime(folder + failedName, &error);
            forms::MsgBox(QStringLiteral("An error occurred while sorting files, unable to show "
                                         "thumbnails.") +
                              CrLf2 + error.description() + QStringLiteral("..."),
                          forms::vbOKOnly | forms::vbCritical, QStringLiteral("Pictavo"));
        }
        eraseThumbFileList();
        // eraseThumbFileList leaves the count alone, so it is cleared here to match the empty
        // list.
        ThumbFileCount = 0;
        ThumbFolder.clear();
    } else {
        setThumbnailList(paths, resultFolder.isEmpty() ? folder : resultFolder);
    }
    // The pointer has to change before the unload: closeEvent refuses to close while it is still
    // the arrow with hourglass.
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    forms::unload(*this);
}

void ThumbnailListDialog::Form_Activate()
{
    // The build's pointer stays while it runs; a message box of its own activates the dialog
    // again on closing.
    if (forms::mousePointer() != forms::vbArrowHourglass)
        FileManagementDialog::Form_Activate();
}

void ThumbnailListDialog::closeEvent(QCloseEvent *event)
{
    // Closing now would destroy the dialog while build is still using it. The request is only
    // noted, and build unloads the dialog itself once the sort has returned. When the whole
    // program is unloading, the close goes through.
    if (forms::mousePointer() == forms::vbArrowHourglass && !forms::unloadingAll()) {
        SortCancelled = true;
        event->ignore();
        return;
    }
    FileManagementDialog::closeEvent(event);
}

void ThumbnailListDialog::Form_Unload()
{
    // Read from the options on every unload, so an order chosen before Cancel is remembered as
    // well.
    ThumbnailOrder = qint16(chosenOrder());
    FileManagementDialog::Form_Unload();
}
