/*
 * Gives the floppy dialogs their common file list and life cycle, and runs the copy that follows a
 * confirmed question. A derived constructor calls pointAtFloppy(), which leaves its result in
 * FloppyUnreadable; the first show event queues Form_Activate(), which reads that flag and either
 * frees the pointer or closes the dialog with a box. A copy goes through waitForDisk() and then
 * copy(), which drives the progress window through FloppyProgress. Both keep the latest answer in
 * MainModule::DialogResult, and events run between the steps, so clicks can arrive in the middle.
 */
#include "FloppyDialog.h"

#include "FileListBox.h"
#include "FileListSelection.h"
#include "Files.h"
#include "Forms.h"
#include "Help.h"
#include "Keys.h"
#include "MainModule.h"
#include "MainModuleDescriptions.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "RuntimeError.h"
#include "RuntimeFiles.h"
#include "Twips.h"
#include "WaitCopyFrm.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

namespace {

constexpr int programIcon = 101;

} // namespace

// Spelled out rather than taken from the copy dialogs' pattern: one static text initialised from
// another in a different file may be read before that one is set.
const QString FloppyDialog::Pattern =
    QStringLiteral("*.dib;*.bmp;*.gif;*.jpg;*.jif;*.jpe;*.jpeg;*.ico;*.wmf;*.emf;*.rle;*.cur;*.avi;"
                   "*.mpeg;*.mpe;*.mpg;*.mpa;*.enc;*.mov;*.qt;*.m1v;*.mp2");

FloppyDialog::FloppyDialog(const QString &caption, int helpTopic, int widthTwips, int heightTwips)
{
    // CustomizeWindowHint turns off the default title bar buttons, so the title and the close
    // button named here are what is asked for.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(caption);
    setWindowIcon(ResPictures::windowIcon(programIcon));
    setFixedSize(forms::pixelsFromTwips(widthTwips), forms::pixelsFromTwips(heightTwips));
    if (helpTopic > 0)
        forms::setHelpContextId(*this, helpTopic);

    File1 = new forms::FileListBox(this);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setMultiSelect(forms::vbMultiSelectSimple);
    File1->setPattern(Pattern);
    connect(File1, &forms::FileListBox::MouseMove, this, &FloppyDialog::File1_MouseMove);
}

FloppyDialog::~FloppyDialog() = default;

QString FloppyDialog::joined(std::initializer_list<QString> paragraphs)
{
    return QStringList(paragraphs).join(MainModule::CrLf2);
}

bool FloppyDialog::pointAtFloppy()
{
    // Cleared first, so that a second call judges the disk afresh. In the test below refresh()
    // runs only after setPath() has succeeded.
    FloppyUnreadable = false;
    // The path of a drive without its disk cannot be set, and one whose disk was taken out
    // since cannot be read: both are an unreadable floppy.
    if (File1->setPath(MainModule::DefaultFloppy).failed() || File1->refresh().failed())
        FloppyUnreadable = true;
    return !FloppyUnreadable;
}

QStringList FloppyDialog::selectedNames() const
{
    QStringList names;
    const int count = File1->listCount();
    for (int index = 0; index < count; ++index) {
        if (File1->selected(index))
            names << File1->list(index);
    }
    return names;
}

void FloppyDialog::File1_MouseMove(int button, int, double, double)
{
    FileListSelection::dragSelect(*File1, button);
}

void FloppyDialog::selectAll(const QString &emptyMessage)
{
    FileListSelection::selectAll(*File1, emptyMessage);
}

void FloppyDialog::selectNone()
{
    FileListSelection::selectNone(*File1);
}

void FloppyDialog::invertSelection()
{
    FileListSelection::invert(*File1);
}

void FloppyDialog::readAnotherDisk(const QString &failure, bool withError)
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // The present path is tried first and the root second. The second try overwrites `error`, so
    // when both fail the box describes the failure of setPath().
    rt::Error error = File1->refresh();
    // A drive whose disk went and came back lists again from its root.
    if (error.failed())
        error = File1->setPath(MainModule::DefaultFloppy);
    forms::DoEvents();
    if (error.failed()) {
        forms::MsgBox(withError ? joined({failure, error.description() + QStringLiteral("...")})
                                : failure,
                      forms::vbInformation);
    }
    forms::setMousePointer(forms::vbDefault);
}

void FloppyDialog::CmdCancel_Click()
{
    forms::unload(*this);
}

void FloppyDialog::reject()
{
    // QDialog sends Escape here. Going through the Cancel handler unloads the dialog, where
    // QDialog's own reject() would just hide it.
    CmdCancel_Click();
}

void FloppyDialog::sayUnreadable()
{
    forms::MsgBox(QStringLiteral("Floppy drive ") + MainModule::DefaultFloppy +
                      QStringLiteral(" could not be read, unable to copy files..."),
                  forms::vbExclamation);
}

void FloppyDialog::Form_Activate()
{
    // The usual case: the list was read, so the pointer goes back to normal and the dialog stays
    // open.
    if (!FloppyUnreadable) {
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    // Nothing else of the dialog runs: it goes before the user can reach it.
    FloppyUnreadable = false;
    // Hidden, with events run, before the box appears, so that the message does not stand over a
    // dialog that is about to go. Unloading comes last because sayUnreadable() is still a call on
    // this object.
    hide();
    forms::DoEvents();
    sayUnreadable();
    forms::unload(*this);
}

void FloppyDialog::Form_Unload()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
}

bool FloppyDialog::event(QEvent *event)
{
    // The check runs once the window is up and its modal run has begun: hiding it while it is
    // being shown would leave the showing half done.
    if (!m_activated && event->type() == QEvent::Show) {
        // Set before the timer starts, so that showing the dialog again after a hide() does not
        // queue a second check.
        m_activated = true;
        // With `this` as its context the call is dropped if the dialog is destroyed before the
        // event loop gets to it.
        QTimer::singleShot(0, this, &FloppyDialog::Form_Activate);
    }
    return QDialog::event(event);
}

void FloppyDialog::closeEvent(QCloseEvent *event)
{
    // A virtual call: a derived dialog's own unloading step runs here, before the close is
    // accepted.
    Form_Unload();
    event->accept();
}

// --- The copy progress window
// ---------------------------------------------------------------------

FloppyProgress::~FloppyProgress()
{
    // Covers a way out that did not unload the window itself; after an explicit unload() it finds
    // no window and does nothing.
    unload();
}

WaitCopyFrm *FloppyProgress::window() const
{
    // Looked up at each call and not kept as a pointer, so a window that has gone meanwhile is met
    // as null. The methods below then skip their change.
    return forms::Form<WaitCopyFrm>::find();
}

bool FloppyProgress::loaded() const
{
    return window() != nullptr;
}

void FloppyProgress::load(const QString &message, int maximum)
{
    WaitCopyFrm &progress = forms::Form<WaitCopyFrm>::get();
    progress.lblMsg->setText(message);
    progress.ProgressBar1->setMaximum(maximum);
    progress.ProgressBar1->setValue(0);
    progress.show();
    forms::DoEvents();
}

void FloppyProgress::setMessage(const QString &message)
{
    if (WaitCopyFrm *progress = window())
        progress->lblMsg->setText(message);
    forms::DoEvents();
}

void FloppyProgress::step()
{
    if (WaitCopyFrm *progress = window()) {
        QProgressBar &bar = *progress->ProgressBar1;
        // With a maximum of 3 the bar goes 0, 1, 2, 3, and a fourth call leaves it at 3.
        if (bar.value() < bar.maximum())
            bar.setValue(bar.value() + 1);
    }
    forms::DoEvents();
}

void FloppyProgress::complete()
{
    if (WaitCopyFrm *progress = window())
        progress->ProgressBar1->setValue(progress->ProgressBar1->maximum());
    forms::DoEvents();
}

void FloppyProgress::hide()
{
    if (WaitCopyFrm *progress = window())
        progress->hide();
    forms::DoEvents();
}

void FloppyProgress::show()
{
    if (WaitCopyFrm *progress = window())
        progress->show();
    forms::DoEvents();
}

void FloppyProgress::unload()
{
    if (loaded()) {
        forms::Form<WaitCopyFrm>::unload();
        forms::DoEvents();
    }
}

// --- The steps of the copies
// ---------------------------------------------------------------------

namespace FloppyCopy {

namespace {

QString joined(std::initializer_list<QString> paragraphs)
{
    return QStringList(paragraphs).join(MainModule::CrLf2);
}

} // namespace

bool waitForDisk(QWidget &dialog, const QString &drive, const QString &emptyMessage)
{
    for (;;) {
        rt::Error error;
        // Looks for a first name in the root, as A:\* for the drive A:\. An error leads to the
        // question below, where OK goes round again and any other answer leaves the loop for the
        // clean-up after it.
        const QString found = rt::Dir(drive + QStringLiteral("*"), rt::vbNormal, &error);
        if (!error.failed()) {
            // Without an `emptyMessage` the caller accepts a disk that has no files, so a root
            // that can be read is enough.
            if (emptyMessage.isEmpty() || !found.isEmpty())
                return true;
            forms::MsgBox(emptyMessage, forms::vbInformation);
            break;
        }
        MainModule::DialogResult = forms::MsgBox(
            joined({QStringLiteral("A disk could not be found in Floppy Drive ") + drive,
                    QStringLiteral("Insert disk and then try again...")}),
            forms::vbInformation | forms::vbOKCancel);
        if (MainModule::DialogResult != forms::vbOK)
            break;
    }
    forms::setMousePointer(forms::vbDefault);
    forms::unload(dialog);
    return false;
}

void copy(QWidget &dialog, const Files &files)
{
    // The ways out below share this step. It unloads `dialog`, so a caller should not go on using
    // it after copy().
    const auto end = [&dialog] {
        forms::setMousePointer(forms::vbDefault);
        forms::unload(dialog);
    };
    FloppyProgress progress;
    progress.load(QStringLiteral("Pictavo is preparing to copy files..."), int(files.names.size()));
    for (const QString &name : files.names) {
        forms::DoEvents();
        // Tested after events have run, since a click on Cancel has to be handled before it can be
        // seen here.
        if (WaitCopyFrm::cancelled()) {
            progress.unload();
            forms::MsgBox(files.cancelled, forms::vbExclamation);
            return end();
        }
        progress.setMessage(joined({QStringLiteral("Pictavo is copying the file:"), name}));
        // Yes is assumed, so a name that is new in the destination is copied without a question;
        // the box below replaces this answer when the name exists.
        MainModule::DialogResult = forms::vbYes;
        if (!rt::Dir(files.to + name, rt::vbNormal).isEmpty()) {
            progress.hide();
            MainModule::DialogResult = forms::MsgBox(
                joined({QStringLiteral("The following file already exists in the destination "
                                       "folder:"),
                        files.shownTo + name, files.replaceQuestion}),
                forms::vbQuestion | forms::vbYesNoCancel);
            progress.show();
        }
        // Cancel goes straight to the normal ending without another box. No passes on to step(),
        // so the bar counts the kept files too.
        if (MainModule::DialogResult == forms::vbCancel)
            break;
        if (MainModule::DialogResult == forms::vbYes) {
            // FALSE_ lets CopyFile overwrite; otherwise a Yes to replacing a file would end in the
            // abort box.
            if (!win::CopyFile(files.from + name, files.to + name, win::FALSE_)) {
                // The code is fetched before the window is unloaded, because later system calls
                // can change what GetLastError() gives.
                const rt::Error error{rt::errorFromWin(win::GetLastError())};
                progress.unload();
                forms::MsgBox(
                    joined({QStringLiteral("Aborting, unable to copy the file:"),
                            files.shownFrom + name, error.description() + QStringLiteral("...")}),
                    forms::vbCritical);
                return end();
            }
            MainModule::CopyFileDescription(files.from + name, files.to + name, false);
        }
        progress.step();
    }
    forms::DoEvents();
    progress.unload();
    end();
}

} // namespace FloppyCopy
