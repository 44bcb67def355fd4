/*
 * Lists the files of one folder that pass the masks and attribute filters, reading the folder only
 * when the names are needed. A change of folder, masks or filters marks the names stale;
 * startRead() then opens a listing, and fillSlice() gathers names in m_found, in one go or in
 * timed slices, and hands them to m_names and the view once the listing is at its end. Methods
 * that work with the names call ensureRead() first, which starts a stale read and finishes one
 * under way. The state of the read is mutable because const getters drive it too.
 */
#include "FileListBox.h"

#include "DirListBox.h"
#include "FileListBoxView.h"
#include "Files.h"
#include "RuntimeFiles.h"
#include "Wildcards.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

#include <algorithm>

namespace forms {

namespace {

// Splits a pattern into its usable masks: "*.bmp; *.gif;" gives "*.bmp" and "*.gif". The result
// can be empty, as for "sub\*.bmp", and startRead() then lists nothing.
QStringList masksOf(const QString &pattern)
{
    QStringList masks;
    for (const QString &mask : pattern.split(u';')) {
        const QString trimmed = mask.trimmed();
        // A mask with a folder part can match no name of this folder.
        if (!trimmed.isEmpty() && !trimmed.contains(u'\\') && !trimmed.contains(u'/') &&
            !trimmed.contains(u':'))
            masks.append(trimmed);
    }
    return masks;
}

// Finding no file is no failure: a folder without a match gives an empty list and no error.
int errorOfSearch(win::DWORD lastError)
{
    switch (lastError) {
    case win::ERROR_SUCCESS:
    case win::ERROR_FILE_NOT_FOUND:
    case win::ERROR_NO_MORE_FILES:
        return rt::errNone;
    case win::ERROR_NOT_READY:
        return rt::errDeviceUnavailable;
    case win::ERROR_ACCESS_DENIED:
        return rt::errPermissionDenied;
    default:
        return rt::errPathNotFound;
    }
}

} // namespace

// The cast of m_list relies on the view handed to the base class here being a NameListView.
FileListBox::FileListBox(QWidget *parent)
    : ListBoxBase(
          parent, [](int) { return false; }, [this] { Q_EMIT DblClick(); },
          new detail::NameListView(nullptr)),
      m_nameList(static_cast<detail::NameListView *>(m_list)), m_fillTimer(new QTimer(this))
{
    m_path = rt::CurDir();
    m_masks = masksOf(m_pattern);
    // Each slice waits for the events that came meanwhile.
    m_fillTimer->setInterval(0);
    connect(m_fillTimer, &QTimer::timeout, this, [this] { fillSlice(false); });
}

FileListBox::~FileListBox() = default;

QString FileListBox::path() const
{
    return m_path;
}

rt::Error FileListBox::setPath(const QString &path)
{
    QString folder;
    // The folder is resolved into a local first, so a failure leaves both the path and the names
    // alone.
    if (const rt::Error error = resolveListFolder(path, folder); error.failed())
        return error;
    const bool changed = folder != m_path;
    m_path = folder;
    // The names are marked stale before the signal, so a handler that reads the list gets those of
    // the new folder.
    invalidate();
    if (changed)
        Q_EMIT PathChange();
    return {};
}

QString FileListBox::pattern() const
{
    return m_pattern;
}

void FileListBox::setPattern(const QString &pattern)
{
    const QString text = pattern.isEmpty() ? QStringLiteral("*.*") : pattern;
    const bool changed = text != m_pattern;
    m_pattern = text;
    m_masks = masksOf(text);
    invalidate();
    if (changed)
        Q_EMIT PatternChange();
}

QString FileListBox::fileName() const
{
    return list(listIndex());
}

rt::Error FileListBox::setFileName(const QString &fileName)
{
    QString text = fileName;
    text.replace(u'/', u'\\');
    // The text is cut after its last backslash, or after the colon when it has none: "C:a.pxs"
    // gives "C:" and "a.pxs". Without either, cut stays -1 and the whole text is the name.
    qsizetype cut = text.lastIndexOf(u'\\');
    if (cut < 0 && text.size() >= 2 && text.at(1) == u':')
        cut = 1;
    if (cut >= 0) {
        if (const rt::Error error = setPath(text.left(cut + 1)); error.failed())
            return error;
    }
    const QString name = text.mid(cut + 1);
    if (name.isEmpty())
        return {};
    // A semicolon alone also makes a pattern, so "a.bmp;b.bmp" lists these two files and selects
    // neither.
    if (platform::hasWildcards(name) || name.contains(u';')) {
        setPattern(name);
        return {};
    }
    const int index = indexOf(name);
    if (index >= 0) {
        // This raises Click, so a handler sees Click before DblClick.
        setListIndex(index);
        Q_EMIT DblClick();
    }
    return {};
}

int FileListBox::listIndex() const
{
    ensureRead();
    if (m_multiSelect != vbMultiSelectNone)
        return m_nameList->currentRow();
    // The caret can stand on a row that is not selected, so with single selection the selection is
    // asked, not the caret.
    const QModelIndexList selection = m_nameList->selectionModel()->selectedIndexes();
    return selection.isEmpty() ? -1 : selection.first().row();
}

rt::Error FileListBox::setListIndex(int index)
{
    ensureRead();
    if (index < -1 || index >= m_names.size())
        return {rt::errInvalidPropertyValue};
    if (index == -1) {
        m_nameList->clearSelection();
        // Clearing the selection leaves the caret where it is, and listIndex() reads the caret in
        // the multiple modes, so it has to go as well. NoUpdate keeps the move from selecting
        // anything.
        m_nameList->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
        return {};
    }
    // In the multiple modes the entry joins those already selected; otherwise it replaces the
    // selection.
    m_nameList->setCurrentRow(index, m_multiSelect == vbMultiSelectNone
                                         ? QItemSelectionModel::ClearAndSelect
                                         : QItemSelectionModel::Select);
    m_nameList->scrollToRow(index);
    Q_EMIT Click();
    return {};
}

int FileListBox::listCount() const
{
    ensureRead();
    return int(m_names.size());
}

QString FileListBox::list(int index) const
{
    ensureRead();
    return index >= 0 && index < m_names.size() ? m_names.at(index) : QString();
}

bool FileListBox::selected(int index) const
{
    ensureRead();
    return index >= 0 && index < m_names.size() && m_nameList->isSelected(index);
}

rt::Error FileListBox::setSelected(int index, bool selected)
{
    ensureRead();
    if (index < 0 || index >= m_names.size())
        return {rt::errInvalidProcedureCall};
    if (m_nameList->isSelected(index) == selected)
        return {};
    if (m_multiSelect == vbMultiSelectNone)
        return setListIndex(selected ? index : -1);
    // Only the selection changes here; the caret, and so ListIndex in these modes, stays where it
    // was.
    m_nameList->selectionModel()->select(m_nameList->model()->index(index, 0),
                                         selected ? QItemSelectionModel::Select
                                                  : QItemSelectionModel::Deselect);
    Q_EMIT Click();
    return {};
}

int FileListBox::multiSelect() const
{
    return m_multiSelect;
}

void FileListBox::setMultiSelect(int mode)
{
    // A mode out of range takes the nearest valid one: 7 becomes 2, -1 becomes 0.
    m_multiSelect = std::clamp(mode, vbMultiSelectNone, vbMultiSelectExtended);
    m_nameList->clearSelection();
    m_nameList->setSelectionMode(
        m_multiSelect == vbMultiSelectSimple     ? QAbstractItemView::MultiSelection
        : m_multiSelect == vbMultiSelectExtended ? QAbstractItemView::ExtendedSelection
                                                 : QAbstractItemView::SingleSelection);
}

// The first argument is the member flag itself, which is changed through the reference. The folder
// counts as stale even when the value is the same.
void FileListBox::setFilter(bool &filter, bool on)
{
    filter = on;
    invalidate();
}

void FileListBox::setArchiveFiles(bool on)
{
    setFilter(m_archive, on);
}

void FileListBox::setHiddenFiles(bool on)
{
    setFilter(m_hidden, on);
}

void FileListBox::setNormalFiles(bool on)
{
    setFilter(m_normal, on);
}

void FileListBox::setReadOnlyFiles(bool on)
{
    setFilter(m_readOnly, on);
}

void FileListBox::setSystemFiles(bool on)
{
    setFilter(m_system, on);
}

rt::Error FileListBox::refresh()
{
    const rt::Error error = startRead(Reason::Refresh);
    // A box that is not visible gets its names before the return; a visible one may still be
    // filling from the timer. After a small folder, already read to its end, this does nothing.
    if (!isVisible())
        fillSlice(true);
    return error;
}

void FileListBox::invalidate()
{
    // A box that is not visible is only marked, so several settings in a row cost one read, made
    // when the names are first needed.
    m_stale = true;
    if (isVisible())
        startRead(Reason::Changed);
}

void FileListBox::ensureRead() const
{
    if (m_stale)
        startRead(Reason::Changed);
    // startRead() may leave a large folder to the timer; reading the rest here means the caller
    // finds m_names complete.
    if (m_filling)
        fillSlice(true);
}

// Unlike ensureRead(), this leaves a large folder to the timer, so that showing the box does not
// wait for it.
void FileListBox::readForShow() const
{
    if (m_stale)
        startRead(Reason::Shown);
}

// Hidden and System exclude first: a file with both attributes needs both filters, whatever Normal
// says. With Normal cleared, one matching attribute is enough, so a read-only archive file shows
// with ReadOnly alone.
bool FileListBox::listed(quint32 attributes) const
{
    if ((attributes & win::FILE_ATTRIBUTE_HIDDEN) && !m_hidden)
        return false;
    if ((attributes & win::FILE_ATTRIBUTE_SYSTEM) && !m_system)
        return false;
    if (m_normal)
        return true;
    return (m_archive && (attributes & win::FILE_ATTRIBUTE_ARCHIVE)) ||
           (m_readOnly && (attributes & win::FILE_ATTRIBUTE_READONLY)) ||
           (m_hidden && (attributes & win::FILE_ATTRIBUTE_HIDDEN)) ||
           (m_system && (attributes & win::FILE_ATTRIBUTE_SYSTEM));
}

// Must cover each attribute that listed() can test under the same filters. With the default
// filters that is hidden and system alone, as Normal lets the rest through untested.
win::DWORD FileListBox::attributesNeeded() const
{
    // Hidden and system files stay out unless their filter is set; without Normal a file
    // shows only for an attribute whose filter is set. What no filter asks about is not read.
    win::DWORD wanted = 0;
    if (!m_hidden)
        wanted |= win::FILE_ATTRIBUTE_HIDDEN;
    if (!m_system)
        wanted |= win::FILE_ATTRIBUTE_SYSTEM;
    if (!m_normal) {
        if (m_archive)
            wanted |= win::FILE_ATTRIBUTE_ARCHIVE;
        if (m_readOnly)
            wanted |= win::FILE_ATTRIBUTE_READONLY;
        if (m_hidden)
            wanted |= win::FILE_ATTRIBUTE_HIDDEN;
        if (m_system)
            wanted |= win::FILE_ATTRIBUTE_SYSTEM;
    }
    return wanted;
}

rt::Error FileListBox::startRead(Reason reason) const
{
    const FillSource source{m_path, m_masks, attributesNeeded()};
    // The read that the box's show began goes on when the box is then given the folder it
    // reads (a window sets its list's folder as it loads): the names it has are the folder's
    // names still.
    if (m_filling && m_fillReason == Reason::Shown && reason == Reason::Changed &&
        source == m_fillSource && m_filling->unchanged()) {
        m_stale = false;
        // Only a read begun by showing is carried on, so setting the same folder once more starts
        // a new read.
        m_fillReason = reason;
        return {};
    }
    m_stale = false;
    // The old read is dropped whole, timer, listing and names found, so that nothing of it gets
    // into the new list.
    m_fillTimer->stop();
    m_filling.reset();
    m_found.clear();
    m_names.clear();
    m_nameList->setNames(m_names);
    if (m_masks.isEmpty())
        return {};
    m_filling = std::make_unique<platform::files::FileListing>(m_path, m_masks, source.wanted);
    m_fillSource = source;
    m_fillReason = reason;
    // Mostly every entry of a picture folder is listed: room for all, given back at the end.
    m_found.reserve(m_filling->remaining());
    rt::Error result;
    // The error is taken before any slice runs, as fillSlice() discards the listing when it
    // reaches the end.
    result.number = errorOfSearch(m_filling->error());
    if (m_filling->remaining() <= FillAtOnce)
        fillSlice(true);
    else
        m_fillTimer->start();
    return result;
}

void FileListBox::fillSlice(bool toEnd) const
{
    if (!m_filling)
        return;
    // A slice takes a few milliseconds, so that a key pressed meanwhile is answered at once.
    constexpr int sliceMilliseconds = 8;
    constexpr qsizetype entriesBetweenLooks = 256;
    QElapsedTimer clock;
    clock.start();
    // The clock is looked at only between batches, so a slice handles at least one batch, of up to
    // 256 entries, however slow the disk is.
    do {
        for (const platform::files::ListedFile &file : m_filling->step(entriesBetweenLooks)) {
            if (listed(file.attributes))
                m_found.append(file.name);
        }
    } while (!m_filling->atEnd() && (toEnd || clock.elapsed() < sliceMilliseconds));
    // The timer is still running and brings the next slice; until the last one m_names stays
    // empty.
    if (!m_filling->atEnd())
        return;
    m_fillTimer->stop();
    m_filling.reset();
    m_found.squeeze();
    // The read is closed and m_names set before the view is told, so a getter called from there
    // finds the list complete. The exchange also leaves m_found empty for the next read.
    m_names = std::exchange(m_found, {});
    m_nameList->setNames(m_names);
}

// Ignores case, as file names on Windows do: "A.PXS" finds "a.pxs". Gives -1 when the name is not
// listed.
int FileListBox::indexOf(const QString &name) const
{
    ensureRead();
    for (qsizetype i = 0; i < m_names.size(); ++i) {
        if (m_names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

} // namespace forms
