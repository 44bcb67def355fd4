/*
 * Turns Qt drag and drop on a widget into a single queued OLEDragDrop signal. An event filter on
 * the widget, and on the viewport of a scrolling one, accepts drags that carry addresses or text.
 * On the drop it collects the data, accepts the event, and emits the signal later from the event
 * loop.
 */
#include "FileDrop.h"

#include "Drives.h"
#include "Keys.h"
#include "Twips.h"

#include <QAbstractScrollArea>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace forms {

// Judges the filtered list, so a drop of web addresses alone answers false for vbCFFiles.
bool DataObject::getFormat(int format) const
{
    switch (format) {
    case vbCFFiles:
        return !m_files.isEmpty();
    case vbCFText:
        return !m_text.isEmpty();
    default:
        return false;
    }
}

QStringList droppedFiles(const QList<QUrl> &urls)
{
    QStringList files;
    for (const QUrl &url : urls) {
        if (!url.isLocalFile())
            continue;
        // A file outside every mapped drive has no Windows path that the programs could open.
        const QString windowsPath = platform::toWindows(url.toLocalFile());
        if (!windowsPath.isEmpty())
            files.append(windowsPath);
    }
    return files;
}

FileDrop *FileDrop::install(QWidget &target)
{
    // Searching direct children only keeps a helper installed on a nested widget from being taken
    // for this one's.
    if (auto *existing = target.findChild<FileDrop *>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new FileDrop(target);
}

FileDrop::FileDrop(QWidget &target) : QObject(&target), m_target(&target)
{
    target.setAcceptDrops(true);
    target.installEventFilter(this);
    // Drops over a scroll area reach its viewport, not the area itself, so both need the filter.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(&target)) {
        area->viewport()->setAcceptDrops(true);
        area->viewport()->installEventFilter(this);
    }
}

bool FileDrop::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        const QMimeData *data = drag->mimeData();
        if (data && (data->hasUrls() || data->hasText())) {
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        // Returning true keeps the widget's own drag handling from overriding the decision made
        // here.
        return true;
    }
    case QEvent::DragLeave:
        return true;
    case QEvent::Drop:
        if (auto *receiver = qobject_cast<QWidget *>(watched))
            deliver(*receiver, *static_cast<QDropEvent *>(event));
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

void FileDrop::deliver(QWidget &receiver, QDropEvent &event)
{
    const QMimeData *mime = event.mimeData();
    DataObject data(mime ? droppedFiles(mime->urls()) : QStringList(),
                    mime && mime->hasText() ? mime->text() : QString());
    QPointF at = event.position();
    // A viewport's point is relative to the viewport: if that sits 2 pixels in and down, (10, 5)
    // becomes (12, 7).
    if (&receiver != m_target)
        at = receiver.mapTo(m_target, at);
    const int button = mouseButtons(event.buttons());
    const int shift = shiftState(event.modifiers());
    event.setDropAction(Qt::CopyAction);
    event.accept();
    // The lambda copies its values because the event is gone when it runs; with `this` as context,
    // deleting the helper cancels the call.
    QMetaObject::invokeMethod(
        this,
        [this, data, button, shift, at] {
            Q_EMIT OLEDragDrop(data, vbDropEffectCopy, button, shift, at.x() * TwipsPerPixel,
                               at.y() * TwipsPerPixel);
        },
        Qt::QueuedConnection);
}

} // namespace forms
