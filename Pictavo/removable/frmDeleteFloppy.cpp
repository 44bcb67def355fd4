/*
 * Deletes the chosen files of the floppy and, if asked, the thumbnail files that belong to them.
 * The constructor builds and connects the controls, then Form_Load fills them from the MainModule
 * settings, where CmdCopy_Click stores the thumbnail choice again. That handler takes one of two
 * routes, a single file or a batch; both delete through deleteOne before they call
 * deleteThumbnails, and once a deletion has been tried both leave through finish. Keys typed in
 * the extension box reach txtExt_KeyPress by way of eventFilter.
 */
#include "frmDeleteFloppy.h"

#include "Controls.h"
#include "FileListBox.h"
#include "Files.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "MainModule.h"
#include "MainModuleBrowserPane.h"
#include "MainModuleRecent.h"
#include "MainModuleSettings.h"
#include "ModuleIO.h"
#include "ModuleIOFiles.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "RuntimeFiles.h"
#include "Twips.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

#include <algorithm>

namespace {

// Measures are in twips, 1440 to the inch. The buttons end at 5280 + 1755 = 7035, which leaves 120
// before the dialog's edge at 7155, the same margin as on the left of the list.
constexpr int dialogWidth = 7155;
constexpr int dialogHeight = 5535;
constexpr int buttonLeft = 5280;
constexpr int buttonWidth = 1755;
constexpr int buttonHeight = 375;
constexpr int deletePicture = 106;

// Characters that make no extension: typing one turns the box back into "any extension".
bool endsExtension(QChar c)
{
    return c == u' ' || c == u'*' || c == u'.' || c == u'?' || c == u'\\';
}

// Asks by reading the attributes, so a folder of that name counts too. CmdCopy_Click needs it
// because deleteOne does not tell whether the file is really gone.
bool exists(const QString &path)
{
    rt::Error error;
    rt::GetAttr(path, &error);
    return !error.failed();
}

} // namespace

frmDeleteFloppy::frmDeleteFloppy()
    : FloppyDialog(QStringLiteral("Delete Images On Floppy"), HelpContextID, dialogWidth,
                   dialogHeight)
{
    Image1 = forms::label(*this, "Image1", QString(), {120, 120, 480, 480});
    Image1->setPixmap(rt::LoadResPicture(deletePicture, rt::vbResIcon));
    Image1->setToolTip(QStringLiteral("Delete Images On Floppy"));
    lblMsg = forms::label(*this, "lblMsg", QStringLiteral("Unable to show drive letter..."),
                          {720, 240, 4440, 255});
    FolderDialogKit::heading(
        *this, "Label3", QStringLiteral("Select images to delete from floppy:"), 120, 720, 5040);
    forms::moveInTwips(*File1, 120, 975, 5040, 3645);
    CheckDelThumbnail = forms::checkBox(
        *this, "CheckDelThumbnail",
        QStringLiteral("Delete &thumbnail files with the following extension:   -->"),
        {120, 4740, 5325, 315});
    txtExt = new QLineEdit(this);
    txtExt->setObjectName(QStringLiteral("txtExt"));
    // The limit holds for setText as well as for typing, so a longer stored extension is cut to
    // three characters when Form_Load puts it in.
    txtExt->setMaxLength(3);
    txtExt->setText(QStringLiteral("?"));
    txtExt->setToolTip(QStringLiteral("Enter 3 character filename extension."));
    forms::moveInTwips(*txtExt, 5505, 4740, 495, 315);
    // Without this, eventFilter would not see the box's key presses, and a typed * or full stop
    // would go in as it is.
    txtExt->installEventFilter(this);
    CmdAllThumbnails =
        forms::button(*this, "CmdAllThumbnails", QStringLiteral("All"), {6060, 4725, 615, 345},
                      QStringLiteral("Ignore file extensions when deleting files."));

    // Rows lie 465 apart and buttons are 375 high, so 90 stays free between them. Row 0 is level
    // with the list at 975; row 3 starts at 975 + 1395 = 2370, after the unused row 2.
    const auto button = [this](const char *name, const QString &caption, int row,
                               const QString &tip) {
        QPushButton *made = forms::button(*this, name, caption, {}, tip);
        forms::moveInTwips(*made, buttonLeft, 975 + row * 465, buttonWidth, buttonHeight);
        return made;
    };
    CmdCopy = button("CmdCopy", QStringLiteral("&Delete"), 0,
                     QStringLiteral("Delete the selected file(s)."));
    CmdCopy->setDefault(true);
    QFont bold = CmdCopy->font();
    bold.setBold(true);
    CmdCopy->setFont(bold);
    CmdCancel = button("CmdCancel", QStringLiteral("&Cancel"), 1,
                       QStringLiteral("Don't delete any files."));
    CmdSelectAll = button("CmdSelectAll", QStringLiteral("Select &All"), 3,
                          QStringLiteral("Select all of the files in the file list."));
    CmdSelectNone = button("CmdSelectNone", QStringLiteral("&Select &None"), 4,
                           QStringLiteral("Deselect all files in the file list."));
    CmdInverse =
        button("CmdInverse", QStringLiteral("&Invert"), 5, QStringLiteral("Invert selections."));
    CmdRefresh = button("CmdRefresh", QStringLiteral("Read Another Dis&k"), 6,
                        QStringLiteral("Insert another floppy, then press this button."));
    // Enter on a freshly opened dialog deletes nothing without a look.
    setTabOrder(CmdCancel, CmdCopy);
    CmdCancel->setFocus();

    connect(CmdCopy, &QPushButton::clicked, this, &frmDeleteFloppy::CmdCopy_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmDeleteFloppy::CmdCancel_Click);
    connect(CmdSelectAll, &QPushButton::clicked, this, &frmDeleteFloppy::CmdSelectAll_Click);
    connect(CmdSelectNone, &QPushButton::clicked, this, &frmDeleteFloppy::CmdSelectNone_Click);
    connect(CmdInverse, &QPushButton::clicked, this, &frmDeleteFloppy::CmdInverse_Click);
    connect(CmdRefresh, &QPushButton::clicked, this, &frmDeleteFloppy::CmdRefresh_Click);
    connect(CmdAllThumbnails, &QPushButton::clicked, this,
            &frmDeleteFloppy::CmdAllThumbnails_Click);
    // The clicked signal comes from the user and not from setChecked, so ticking the box in
    // Form_Load or CmdAllThumbnails_Click does not run this handler.
    connect(CheckDelThumbnail, &QCheckBox::clicked, this,
            &frmDeleteFloppy::CheckDelThumbnail_Click);

    Form_Load();
}

frmDeleteFloppy::~frmDeleteFloppy() = default;

void frmDeleteFloppy::Form_Load()
{
    CheckDelThumbnail->setChecked(MainModule::ThumbnailDelete);
    txtExt->setText(MainModule::ThumbnailExtension);
    txtExt->selectAll();
    lblMsg->setText(MainModule::DefaultFloppy.toUpper() == QStringLiteral("A:\\")
                        ? QStringLiteral("Contents of Floppy Drive A:\\")
                        : QStringLiteral("Contents of Floppy Drive B:\\"));
    pointAtFloppy();
    forms::setMousePointer(forms::vbDefault);
}

void frmDeleteFloppy::sayUnreadable()
{
    forms::MsgBox(joined({QStringLiteral("Unable to read files from floppy disk."),
                          QStringLiteral("Make sure disk is inserted and try again...")}),
                  forms::vbInformation);
}

void frmDeleteFloppy::CmdSelectAll_Click()
{
    selectAll(QStringLiteral("There are no image files on the current floppy to select..."));
}

void frmDeleteFloppy::CmdSelectNone_Click()
{
    selectNone();
}

void frmDeleteFloppy::CmdInverse_Click()
{
    invertSelection();
}

void frmDeleteFloppy::CmdRefresh_Click()
{
    readAnotherDisk(joined({QStringLiteral("Unable to read files from floppy disk."),
                            QStringLiteral("Make sure disk is inserted and try again...")}),
                    false);
}

void frmDeleteFloppy::CheckDelThumbnail_Click()
{
    if (!CheckDelThumbnail->isChecked())
        return;
    txtExt->selectAll();
    txtExt->setFocus();
}

// Selects and focuses the text itself, since setChecked emits no clicked signal and
// CheckDelThumbnail_Click is not run by it.
void frmDeleteFloppy::CmdAllThumbnails_Click()
{
    CheckDelThumbnail->setChecked(true);
    txtExt->setText(QStringLiteral("?"));
    txtExt->selectAll();
    txtExt->setFocus();
}

// Keeps a wildcard and an extension from mixing. With ? in the box, typing j replaces the whole
// text by j and returns false; p is then taken as typed and gives jp. A full stop typed at that
// point brings back ?, selected.
bool frmDeleteFloppy::txtExt_KeyPress(QChar typed)
{
    if (endsExtension(typed)) {
        txtExt->setText(QStringLiteral("?"));
        txtExt->selectAll();
        return false;
    }
    // These keys must leave before the test below, which would put the control character itself in
    // the box whenever it holds ?.
    if (typed == u'\b' || typed == u'\t' || typed == u'\n' || typed == u'\r')
        return true;
    const QString text = txtExt->text();
    if (std::any_of(text.cbegin(), text.cend(), endsExtension)) {
        txtExt->setText(QString(typed));
        txtExt->setCursorPosition(1);
        return false;
    }
    return true;
}

// Returning true swallows the key, so a character that txtExt_KeyPress has dealt with is not
// inserted as well. Everything else, the arrow keys included, goes on to the base class.
bool frmDeleteFloppy::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtExt) {
        if (event->type() == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent *>(event)->text();
            if (text.size() == 1 && !txtExt_KeyPress(text.at(0)))
                return true;
        } else if (event->type() == QEvent::FocusIn) {
            txtExt->selectAll();
        }
    }
    return FloppyDialog::eventFilter(watched, event);
}

QString frmDeleteFloppy::thumbnailPattern(const QString &path, const QString &extension)
{
    const QString name = ModuleIO::GetFileNamePart(path);
    const QString folder = path.left(path.size() - name.size());
    // The name up to and with its last full stop: a stem cut a fixed three characters short
    // would take the full stop of a two-letter type away (PHOTO.QT gave PHOTO*, every file
    // whose name begins so) and leave part of a four-letter one (PHOTO.JPEG gave PHOTO.J*).
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString stem = dot >= 0 ? name.left(dot + 1) : name + u'.';
    return folder + stem + (extension == u"?" ? QStringLiteral("*") : extension);
}

// Example with ?: after PHOTO.JPG is deleted the pattern PHOTO.* finds PHOTO.BMP and PHOTO.THM. If
// PHOTO.BMP is in the list it is passed over, selected or not, while an unlisted PHOTO.THM goes.
void frmDeleteFloppy::deleteThumbnails(const QString &path)
{
    const QString pattern = thumbnailPattern(path, txtExt->text());
    const QString folder = pattern.left(pattern.size() - ModuleIO::GetFileNamePart(pattern).size());
    // The call without arguments carries on the search begun by the first one, so the names are
    // all gathered before anything is deleted from the folder being searched.
    QStringList matches;
    for (QString name = rt::Dir(pattern, rt::vbNormal); !name.isEmpty(); name = rt::Dir())
        matches << name;
    QSet<QString> listed;
    for (int index = 0; index < File1->listCount(); ++index)
        listed.insert(File1->list(index).toUpper());
    for (const QString &name : matches) {
        const QString file = folder + name;
        // A file of the list is deleted by its selection alone, with the user's settings (the
        // recycle bin, the recent lists); the deleted file itself has had its own step.
        if (listed.contains(name.toUpper()) || file.toUpper() == path.toUpper())
            continue;
        // A read-only mark would make DeleteFile fail. Neither result is looked at: a thumbnail
        // that cannot go stays without a message, and the loop continues.
        rt::SetAttr(file, rt::vbNormal);
        win::DeleteFile(file);
    }
}

// True means that the attributes were cleared and the deletion was requested, not that the file is
// gone; with `confirm` the user can still refuse. `error` describes the SetAttr step alone.
bool frmDeleteFloppy::deleteOne(const QString &path, bool confirm, rt::Error &error)
{
    error = rt::SetAttr(path, rt::vbNormal);
    if (error.failed())
        return false;
    ModuleIO::DeleteFileOrRecycle(path, confirm);
    return true;
}

void frmDeleteFloppy::CmdCopy_Click()
{
    if (forms::isBusy())
        return;
    QString extension = txtExt->text().trimmed();
    if (extension.isEmpty())
        extension = QStringLiteral("?");
    // deleteThumbnails reads the box again later, so the trimmed text has to be put back, with ?
    // standing in for an empty one.
    txtExt->setText(extension);
    // Kept before any check, so the choice stays even when nothing is deleted.
    MainModule::ThumbnailExtension = extension;
    MainModule::ThumbnailDelete = CheckDelThumbnail->isChecked();
    if (File1->listCount() == 0) {
        forms::MsgBox(QStringLiteral("There are no files on this floppy to delete."),
                      forms::vbInformation);
        return;
    }
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    const QStringList chosen = selectedNames();
    if (chosen.isEmpty()) {
        forms::MsgBox(joined({QStringLiteral("Nothing was selected to delete."),
                              QStringLiteral("Select the file(s) that you want to delete and then "
                                             "try again...")}),
                      forms::vbInformation);
        // The hourglass is on by now, so each early way out has to restore the pointer itself;
        // finish does it for the others.
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    const QString floppy = MainModule::DefaultFloppy;
    // Compares without regard to case. With no image open, CurrentImageFile is empty and nothing
    // matches.
    const auto isOpenImage = [](const QString &path) {
        return !MainModule::CurrentImageFile.isEmpty() &&
               path.toUpper() == MainModule::CurrentImageFile.toUpper();
    };
    rt::Error error;
    if (chosen.size() == 1) {
        const QString path = floppy + chosen.first();
        if (isOpenImage(path)) {
            forms::MsgBox(QStringLiteral("Unable to delete this file, image is currently open..."),
                          forms::vbInformation);
            forms::setMousePointer(forms::vbDefault);
            return;
        }
        if (!deleteOne(path, true, error)) {
            forms::MsgBox(joined({QStringLiteral("Unable to delete the selected file."),
                                  error.description() + QStringLiteral("...")}),
                          forms::vbCritical);
            return finish();
        }
        // Kept (the user said No to the system's question, or it could not go): nothing more.
        if (!exists(path)) {
            MainModule::RemoveMissingRecentFile(path);
            if (CheckDelThumbnail->isChecked())
                deleteThumbnails(path);
        }
        return finish();
    }

    if (forms::MsgBox(
            joined({QStringLiteral("You are about to delete ") + QString::number(chosen.size()) +
                        QStringLiteral(" files from Floppy Drive ") + floppy,
                    QStringLiteral("Are you sure?")}),
            forms::vbQuestion | forms::vbYesNo) != forms::vbYes) {
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    // The question above covers the whole batch, so deleteOne gets false for `confirm`. An open
    // image is skipped and the loop goes on, but a failed deleteOne ends it; files deleted before
    // that stay deleted, and finish runs either way.
    for (const QString &name : chosen) {
        const QString path = floppy + name;
        if (isOpenImage(path)) {
            forms::MsgBox(joined({QStringLiteral("Unable to delete:"), path,
                                  QStringLiteral("Image is currently open...")}),
                          forms::vbInformation);
            continue;
        }
        if (!deleteOne(path, false, error)) {
            forms::MsgBox(joined({QStringLiteral("Unable to delete all of the selected files."),
                                  error.description() + QStringLiteral("...")}),
                          forms::vbCritical);
            break;
        }
        MainModule::RemoveMissingRecentFile(path);
        if (CheckDelThumbnail->isChecked())
            deleteThumbnails(path);
    }
    finish();
}

// Unloading comes last, after the browser pane, if shown, has been refreshed. Callers return
// straight after this and do nothing more with the dialog.
void frmDeleteFloppy::finish()
{
    if (MainModule::ShowFileBrowser)
        MainModule::RefreshBrowserFilesHook();
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
    forms::unload(*this);
}
