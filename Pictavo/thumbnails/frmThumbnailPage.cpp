// The page display of the thumbnail browser: one page of cells filled from a start index of the
// thumbnail list, and the cell-to-file lookup every command on a thumbnail uses.

#include "frmThumbnail.h"

#include "Application.h"
#include "CancelFlag.h"
#include "Forms.h"
#include "JobWait.h"
#include "MainModule.h"
#include "MainModuleMovie.h"
#include "MainModuleState.h"
#include "MainModuleThumbnails.h"
#include "ModuleIO.h"
#include "MsgBox.h"
#include "PictureBox.h"
#include "PictureLoader.h"
#include "Pointer.h"
#include "RuntimeFormat.h"
#include "WorkerPools.h"

#include <QFuture>
#include <QLabel>
#include <QPushButton>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <optional>
#include <utility>
#include <vector>

using namespace MainModule;

namespace {

// The decoders of the pages: one pool for the program, as wide as the machine, so that a page
// of 25 photos decodes on every core while the cells fill in list order. The program's end
// stops and drains it (platform::workers).
QThreadPool &decoders()
{
    static platform::workers::Pool pool;
    return pool.threads();
}

} // namespace

void frmThumbnail::clearCell(int cell)
{
    const size_t c = size_t(cell);
    CellMark[c].clear();
    picPreview[c]->setVisible(false);
    picPreview[c]->setPicture(QImage());
    picHoldPreview[c]->setPicture(QImage());
    picHoldPreview[c]->Cls();
}

void frmThumbnail::showDeletedCell(int cell)
{
    const size_t c = size_t(cell);
    CellMark[c] = DeletedThumbnail;
    picPreview[c]->setVisible(false);
    picPreview[c]->setPicture(QImage());
    picHoldPreview[c]->setPicture(QImage());
    picHoldPreview[c]->Cls();
    picHoldPreview[c]->setCurrentX(20);
    picHoldPreview[c]->setCurrentY(20);
    picHoldPreview[c]->Print(QStringLiteral("This file was deleted..."));
}

int frmThumbnail::filledCells() const
{
    for (int k = 1; k < Cells; ++k) {
        if (!picPreview[size_t(k)]->isVisibleTo(picHoldPreview[size_t(k)]) &&
            CellMark[size_t(k)].isEmpty())
            return k;
    }
    return Cells;
}

int frmThumbnail::shownCells() const
{
    for (int k = 1; k < Cells; ++k) {
        if (!picPreview[size_t(k)]->isVisibleTo(picHoldPreview[size_t(k)]))
            return k;
    }
    return Cells;
}

int frmThumbnail::GetCellFileIndex(int cell) const
{
    return cellFileIndex(LastShown, cell, filledCells());
}

void frmThumbnail::ShowThumbnails(int start)
{
    if (start < 0 || start > MaxThumbnails || m_pageLoading)
        return;
    // The page lets events run while it waits for its pictures: the window stays until it ends,
    // even when it is unloaded meanwhile.
    const forms::HandlerScope handler(*this);
    m_pageLoading = true;
    lblHotspotMsg->setText(QStringLiteral("Preparing to show ") +
                           rt::Format(ThumbFileCount, QStringLiteral("###,###")) +
                           QStringLiteral(" thumbnails..."));
    lblShowing->setText(QString::number(start + 1) + QStringLiteral(" to ..."));
    forms::DoEvents();
    CmdStop->setVisible(true);
    CmdStop->setEnabled(true);
    for (QPushButton *b : {CmdBack1, CmdFwd1, CmdNext, CmdPrevious, CmdSelect, CmdBrowse, CmdClose})
        b->setEnabled(false);
    for (int c = 0; c < Cells; ++c)
        clearCell(c);
    CellSourceWidth.fill(0);
    CellSourceHeight.fill(0);
    forms::DoEvents();

    // Every picture of the page is handed to the decoders at once; the cells then take them
    // in list order, so the page fills from its first cell while the later ones decode.
    const int perPage = ThumbsPerPage;
    const platform::pictures::JobStop pageStop;
    std::vector<std::optional<QFuture<platform::pictures::Thumbnail>>> jobs(
        static_cast<size_t>(perPage));
    for (int k = 0; k < perPage && start + k < ThumbFileCount; ++k) {
        const QString &entry = ThumbFileList[size_t(start + k)];
        if (entry.isEmpty())
            break;
        if (entry == DeletedThumbnail || isThumbnailMovie(entry))
            continue;
        jobs[size_t(k)] = QtConcurrent::run(
            &decoders(), platform::pictures::thumbnailJob(entry, ThumbnailBox,
                                                          platform::pictures::Depth::Usual,
                                                          pageStop));
    }

    // Stop, or the program's end: a signal's request waits while the page loads, and the page
    // ends as Stop ends it so that the request is taken once it has returned.
    forms::CancelFlag stop(*CmdStop);
    const auto stopAsked = [&stop] { return stop.raised(); };
    int filled = 0;
    bool ranToEnd = true;
    bool cancelled = false;
    bool stopped = false;
    for (int i = start; i < ThumbFileCount; ++i) {
        const int c = i - start;
        const QString entry = ThumbFileList[size_t(i)];
        lblHotspotMsg->setText(QStringLiteral("Loading #") +
                               rt::Format(i + 1, QStringLiteral("###,###")) +
                               QStringLiteral(" - ") +
                               (ThumbFolder.isEmpty() ? entry : ModuleIO::GetFileNamePart(entry)));
        forms::DoEvents();
        if (entry.isEmpty()) {
            ranToEnd = false;
            break;
        }
        forms::ImageControl &picture = *picPreview[size_t(c)];
        forms::PictureBox &box = *picHoldPreview[size_t(c)];
        if (entry == DeletedThumbnail) {
            showDeletedCell(c);
        } else if (isThumbnailMovie(entry)) {
            picture.setGeometry(0, 0, box.width(), box.height());
            qint16 w = 0;
            qint16 h = 0;
            ShowMovieThumbnail(entry, *PicLoad, box, 2475 - 30, 1875 - 30, w, h);
            CellSourceWidth[size_t(c)] = w;
            CellSourceHeight[size_t(c)] = h;
            picture.setVisible(true);
        } else {
            // A large picture can take seconds to decode: Stop, pressed meanwhile or before, ends
            // the page at once without it, as do the window's unload and the program's end. A
            // picture already decoded is taken first, so the page still ends after the cell
            // being filled.
            if (!forms::waitForJob(*this, *jobs[size_t(c)], stopAsked)) {
                stopped = true;
                ranToEnd = false;
                break;
            }
            const platform::pictures::Thumbnail thumb = jobs[size_t(c)]->result();
            // The end's request stops the decodes too: a picture cut short by it is no broken
            // file, and nothing is asked any more.
            if (thumb.error.failed() && forms::endRequested()) {
                stopped = true;
                ranToEnd = false;
                break;
            }
            if (thumb.error.failed()) {
                const int answer = forms::MsgBox(
                    QStringLiteral("Unable to show preview of the following file:\n(") +
                        thumb.error.description() + QStringLiteral("...)") + CrLf2 + entry + CrLf2 +
                        QStringLiteral("Press \"Cancel\" to stop loading thumbnails..."),
                    forms::vbOKCancel | forms::vbExclamation, QStringLiteral("Pictavo"));
                DialogResult = answer;
                if (answer == forms::vbCancel) {
                    cancelled = true;
                    ranToEnd = false;
                    break;
                }
                // The file keeps its cell, empty.
                picture.setGeometry(0, 0, box.width(), box.height());
            } else {
                CellSourceWidth[size_t(c)] = thumb.sourceSize.width();
                CellSourceHeight[size_t(c)] = thumb.sourceSize.height();
                const QSize size = thumbnailSize(thumb.sourceSize);
                QImage image = thumb.picture;
                if (image.size() != size)
                    image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                picture.setPicture(image);
                // Centred in the box's inside, 161 by 121 pixels within its sunken border:
                // placed in the box's own scale, which counts from inside the border.
                picture.Move((161 - size.width()) / 2, (121 - size.height()) / 2, size.width(),
                             size.height());
            }
            picture.setVisible(true);
        }
        filled = c + 1;
        forms::DoEvents();
        if (c > perPage - 2) {
            ranToEnd = i + 1 >= ThumbFileCount;
            break;
        }
        if (stopAsked()) {
            stopped = true;
            ranToEnd = i + 1 >= ThumbFileCount;
            break;
        }
    }
    // Pictures not yet taken are not wanted any more: those not begun are dropped, and those
    // decoding are given no more of their files, end soon and are never waited for.
    pageStop.raise();
    decoders().clear();

    LastShown = ranToEnd && !cancelled ? ThumbFileCount : start + filled;
    if (cancelled) {
        lblShowing->setText(QStringLiteral("Canceled..."));
    } else if (LastShown == start + 1) {
        lblShowing->setText(QString::number(LastShown));
        lblShow->setText(QStringLiteral("Showing File:"));
    } else {
        lblShowing->setText(QString::number(start + 1) + QStringLiteral(" to ") +
                            QString::number(LastShown));
        lblShow->setText(QStringLiteral("Showing Files:"));
    }
    forms::DoEvents();
    lblHotspotMsg->setText(QStringLiteral("Finished loading thumbnails..."));
    forms::DoEvents();
    CmdStop->setVisible(false);
    CmdStop->setEnabled(true);
    for (QPushButton *b : {CmdBack1, CmdFwd1, CmdNext, CmdPrevious, CmdSelect, CmdBrowse, CmdClose})
        b->setEnabled(true);
    CmdClose->setFocus();
    ThumbnailsLoaded = true;
    m_pageLoading = false;
    // A page stopped or cancelled by the user stays as it is.
    if (std::exchange(m_pageSizeChanged, false) && perPage != ThumbsPerPage && !cancelled &&
        !stopped)
        redrawAtPageSize();
}
