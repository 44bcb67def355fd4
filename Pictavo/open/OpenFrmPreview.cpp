// The Open Image dialog's preview: made on request or after the delay that every change of
// selection restarts while "Always show preview." is ticked; Next and Previous; the Browse
// tab's file list and folder changes; files dropped on the dialog.

#include "OpenFrm.h"

#include "Controls.h"
#include "DirListBox.h"
#include "DriveListBox.h"
#include "FileDrop.h"
#include "FileListBox.h"
#include "Files.h"
#include "FolderDialogKit.h"
#include "MainModule.h"
#include "MainModuleRecent.h"
#include "MainModuleSettings.h"
#include "ModuleIO.h"
#include "ModuleIOFiles.h"
#include "MsgBox.h"
#include "PictureBox.h"
#include "PictureLoader.h"
#include "Pointer.h"
#include "TabControl.h"
#include "Timer.h"
#include "WorkerPools.h"

#include <QCheckBox>
#include <QFrame>
#include <QFutureWatcher>
#include <QLabel>
#include <QPushButton>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>

namespace {

const QString Title = QStringLiteral("Pictavo");
const QString HolderTip =
    QStringLiteral("Click the Preview button to view the currently selected image here.");

void tell(const QString &text)
{
    forms::MsgBox(text, forms::vbInformation, Title);
}

// Halves round to the even neighbour, as the runtime's conversions do.
int nearest(float value)
{
    return int(std::nearbyint(value));
}

bool isFolder(const QString &path)
{
    QString plain = path;
    while (plain.size() > 3 && plain.endsWith(u'\\'))
        plain.chop(1);
    const win::DWORD attributes = win::GetFileAttributes(plain);
    return attributes != win::INVALID_FILE_ATTRIBUTES &&
           (attributes & win::FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The previews' decodes: two at a time, so that a stopped one still giving its file back does
// not hold the next. The program's end stops and drains it (platform::workers).
QThreadPool &previewers()
{
    static platform::workers::Pool pool(2);
    return pool.threads();
}

} // namespace

QSize OpenFrm::previewSize(QSize picture, bool *stretched)
{
    if (stretched)
        *stretched = false;
    int width = picture.width();
    int height = picture.height();
    if (width <= 0 || height <= 0)
        return picture;
    const float ratio = float(width) / float(height);
    bool reduced = false;
    if (width > PreviewWidth) {
        width = PreviewWidth;
        height = nearest(float(PreviewWidth) / ratio);
        reduced = true;
    }
    if (height > PreviewHeight) {
        height = PreviewHeight;
        width = nearest(float(PreviewHeight) * ratio);
        reduced = true;
    }
    if (stretched)
        *stretched = reduced;
    // A sliver of a picture still shows as one pixel.
    return {std::max(1, width), std::max(1, height)};
}

QString OpenFrm::nothingToPreview() const
{
    switch (SSTab1->tab()) {
    case FavoriteTab:
        return QStringLiteral("There are no favorite files to preview...");
    case RecentTab:
        return QStringLiteral("There are no recent files to preview...");
    default:
        return QStringLiteral("There are no files in the selected directory to preview...");
    }
}

void OpenFrm::CmdPreview_Click()
{
    if (forms::isBusy())
        return;
    if (activeListCount() == 0) {
        tell(nothingToPreview());
        return;
    }
    const int index = activeListIndex();
    if (index < 0) {
        tell(QStringLiteral("Select a file to preview first..."));
        return;
    }
    const QString path = activeEntry(index);
    dropPreview();
    lblMsg->show();
    lblMsg->raise();
    picPreview->hide();
    picPreview->setStretch(false);
    picPreview->setPicture(QImage());

    // Every preview reads the file again: it may have changed since the last one. The picture
    // is decoded at the preview's size (a JPEG photo shrunk as it is decoded), and on a worker
    // thread: a progressive photo of 200 megapixels still takes seconds, and the dialog answers
    // meanwhile. A later selection drops this preview; it is never shown over that one's.
    const quint64 ticket = ++m_previewTicket;
    m_previewStop = platform::pictures::JobStop();
    const platform::pictures::JobStop stop = m_previewStop;
    const QSize bound(PreviewWidth, PreviewHeight);
    platform::pictures::ThumbnailJob job =
        PreviewJobHook
            ? PreviewJobHook(path, bound, stop)
            : platform::pictures::thumbnailJob(path, bound, platform::pictures::Depth::Usual, stop);
    if (!job) {
        lblMsg->hide();
        return;
    }
    // The watcher goes with the dialog: a picture that arrives after it is given to nobody.
    auto *watcher = new QFutureWatcher<platform::pictures::Thumbnail>(this);
    ++m_previewsOut;
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, ticket, path] {
        --m_previewsOut;
        const QFuture<platform::pictures::Thumbnail> made = watcher->future();
        watcher->deleteLater();
        // A later preview, or a dropped one, took the ticket on: this picture is no longer
        // wanted, however far its decode got. Every stop of the dialog's own takes it on too.
        if (ticket != m_previewTicket || made.resultCount() == 0)
            return;
        showPreview(path, made.result());
    });
    watcher->setFuture(QtConcurrent::run(&previewers(), std::move(job)));
}

void OpenFrm::showPreview(const QString &path, const platform::pictures::Thumbnail &made)
{
    if (made.error.failed() || made.picture.isNull() || !made.sourceSize.isValid()) {
        clearPreview();
        // Stopped by the program's end (its background work ends and stops every decode): no
        // fault of the file's to tell of, and the dialog is about to go.
        if (made.error.stopped())
            return;
        const QString reason =
            made.error.failed() ? made.error.description() : rt::errorText(rt::errInvalidPicture);
        tell(QStringLiteral("Unable to preview the selected file.") + MainModule::CrLf2 + reason);
        return;
    }
    // The shown size comes from the picture's own, as for a picture decoded whole: the
    // decoder's bound may round the short side the other way.
    bool stretched = false;
    const QSize shown = previewSize(made.sourceSize, &stretched);
    QImage picture = made.picture;
    if (picture.size() != shown)
        picture = picture.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picPreview->setStretch(stretched);
    picPreview->setPicture(picture);
    picPreview->resize(shown);
    const QRect inner = picHoldPreview->contentsRect();
    picPreview->move(inner.x() + (inner.width() - picPreview->width()) / 2,
                     inner.y() + (inner.height() - picPreview->height()) / 2);
    picPreview->setToolTip(path);
    picHoldPreview->setToolTip(QString());
    picPreview->show();
    CmdPrevious->show();
    CmdNext->show();
    lblMsg->hide();
}

void OpenFrm::dropPreview()
{
    m_previewStop.raise();
    ++m_previewTicket;
    lblMsg->hide();
}

void OpenFrm::clearPreview()
{
    dropPreview();
    picPreview->hide();
    picPreview->setStretch(false);
    picPreview->setPicture(QImage());
    CmdPrevious->hide();
    CmdNext->hide();
    picPreview->setToolTip(QString());
    picHoldPreview->setToolTip(HolderTip);
}

// A preview already scheduled by a change of selection is still made after the box is
// cleared: the timer is left alone.
void OpenFrm::ChkPreview_Click()
{
    if (!ChkPreview->isChecked()) {
        clearPreview();
        return;
    }
    if (activeListCount() > 0)
        CmdPreview_Click();
}

void OpenFrm::stepPreview(int step)
{
    if (forms::isBusy())
        return;
    const int count = activeListCount();
    if (count == 0) {
        tell(nothingToPreview());
        return;
    }
    const int index = activeListIndex();
    int next = 0;
    if (index >= 0 && step > 0)
        next = index >= count - 1 ? 0 : index + 1;
    else if (index >= 0)
        next = index == 0 ? count - 1 : index - 1;
    setActiveListIndex(next);
    activeListMouseDown();
    // With the box ticked the restarted delay makes the preview.
    if (!ChkPreview->isChecked())
        CmdPreview_Click();
}

void OpenFrm::CmdNext_Click()
{
    stepPreview(1);
}

void OpenFrm::CmdPrevious_Click()
{
    stepPreview(-1);
}

void OpenFrm::picPreview_MouseUp()
{
    CmdNext_Click();
}

void OpenFrm::File1_MouseDown()
{
    restartPreviewTimer();
    if (File1->listCount() == 0)
        return;
    lblStatus->setText(m_folderKit->folder() + File1->list(File1->listIndex()));
    lblStatus->setToolTip(lblStatus->text());
}

void OpenFrm::File1_KeyUp(int keyCode)
{
    if (keyCode == DeleteKey) {
        // The file may go: its preview, if still being made, would come up over the question.
        dropPreview();
        if (File1->listCount() == 0 || File1->listIndex() < 0) {
            tell(QStringLiteral("Unable to delete file by pressing the delete key, nothing is "
                                "selected in the file list..."));
            return;
        }
        const QString path = m_folderKit->folder() + File1->list(File1->listIndex());
        if (path.compare(MainModule::CurrentImageFile, Qt::CaseInsensitive) == 0) {
            tell(QStringLiteral("Unable to delete this file, image is currently open..."));
            forms::setMousePointer(forms::vbDefault);
            return;
        }
        if (!deleteFile(path, true))
            return;
        MainModule::RemoveMissingRecentFile(path);
        File1->refresh();
        if (File1->listCount() > 0)
            File1->setListIndex(0);
    }
    File1_MouseDown();
}

void OpenFrm::File1_PathChange()
{
    // While the dialog loads under its caller's hourglass there is no preview to clear.
    if (!forms::isBusy())
        clearPreview();
}

void OpenFrm::Dir1_Change()
{
    if (File1->listCount() == 0)
        return;
    File1->setListIndex(0);
    File1_MouseDown();
}

void OpenFrm::TimerPreview_Timer()
{
    TimerPreview->setEnabled(false);
    if (activeListCount() == 0)
        return;
    // Selecting the first entry restarts the delay too, so that case previews once more.
    if (activeListIndex() < 0) {
        setActiveListIndex(0);
        activeListMouseDown();
    }
    CmdPreview_Click();
}

void OpenFrm::picPreview_OLEDragDrop(const forms::DataObject &data, int, int, int, double, double)
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    const auto refuse = [](const QString &text) {
        tell(text);
        forms::setMousePointer(forms::vbDefault);
    };
    // A drop of text, or of files on no drive of this machine, names nothing to preview.
    if (data.files().isEmpty()) {
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    QString file = data.files().first();
    if (file.toUpper().endsWith(QStringLiteral(".LNK"))) {
        rt::Error error;
        const QString target = ModuleIO::GetShortcutTarget(file, &error);
        if (!error.failed())
            file = target;
    }
    if (isFolder(file)) {
        refuse(QStringLiteral("You may not drop a folder here, unable to show preview..."));
        return;
    }
    const QString extension = file.right(4).toUpper();
    if (extension == QStringLiteral(".TGA") || extension == QStringLiteral(".PCX")) {
        refuse(extension +
               QStringLiteral(" files must be imported into Pictavo and then saved as a "
                              "supported format first, unable to open:") +
               MainModule::CrLf2 + file);
        return;
    }
    if (extension == QStringLiteral(".PXS")) {
        refuse(QStringLiteral("The Pictavo slide show file type (.PXS) is not an image file, "
                              "unable to open:") +
               MainModule::CrLf2 + file);
        return;
    }
    if (ChkPreview->isChecked())
        ChkPreview->setChecked(false);

    const QString name = ModuleIO::GetFileNamePart(file);
    rt::Error error = Drive1->setDrive(file.left(2));
    if (!error.failed())
        error = Dir1->setPath(file.left(file.size() - name.size()));
    if (error.failed()) {
        forms::MsgBox(QStringLiteral("Unable to show the selected file in the preview window.") +
                          MainModule::CrLf2 + error.description() + QStringLiteral("..."),
                      forms::vbExclamation, Title);
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    const QString upper = name.toUpper();
    int found = -1;
    for (int i = 0; i < File1->listCount() && found < 0; ++i) {
        if (File1->list(i).toUpper() == upper)
            found = i;
    }
    if (found < 0) {
        tell(QStringLiteral("This file can't be opened by Pictavo, it may not be a valid image.") +
             MainModule::CrLf2 + QStringLiteral("Unable to show preview..."));
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    // Ticking the box previews the selection the folder change left, while the hourglass
    // holds it back; the dropped file is then selected and previewed after the delay.
    ChkPreview->setChecked(true);
    if (File1->listIndex() != found)
        File1->setListIndex(found);
    File1_MouseDown();
    forms::setMousePointer(forms::vbDefault);
}
