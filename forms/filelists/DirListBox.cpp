/*
 * Implements a folder list that shows the chain from the drive's root down to the open folder,
 * followed by that folder's sub-folders. Paths given from outside are resolved to an existing
 * folder first; then the path and its chain are replaced together and the rows are marked stale.
 * Reading is put off while the list is hidden, so the queries about rows go through `ensureRead`
 * first. Opening a row, by key or mouse, takes the same route as setting the path from code.
 */
#include "DirListBox.h"

#include "Drives.h"
#include "FileListBoxView.h"
#include "Files.h"
#include "IndentDelegate.h"
#include "Keys.h"
#include "RuntimeFiles.h"

#include <QApplication>
#include <QEvent>
#include <QRegularExpression>
#include <QStyle>

namespace forms {

namespace {

// Each level of the chain is drawn this far further in.
constexpr int IndentPixels = 12;
// Holds a row's depth, from 0 for the root, for the indent delegate.
constexpr int LevelRole = Qt::UserRole + 1;

QString withoutTrailingBackslash(const QString &path)
{
    // The length test spares a root: "C:\" keeps its backslash, while "C:\A\" becomes "C:\A".
    return path.size() > 3 && path.endsWith(u'\\') ? path.chopped(1) : path;
}

// The chain of folders from the root down to a folder: "C:\", "C:\A", "C:\A\B".
QStringList chainOf(const QString &folder)
{
    if (folder.isEmpty()) // a machine without drives
        return {};
    QStringList chain{folder.left(3)};
    QString walked = folder.left(3);
    for (const QString &step : folder.mid(3).split(u'\\', Qt::SkipEmptyParts)) {
        // Only the root ends in a backslash already; later steps need one put in.
        walked += walked.endsWith(u'\\') ? step : u'\\' + step;
        chain.append(walked);
    }
    return chain;
}

QString lastStep(const QString &path)
{
    return path.mid(path.lastIndexOf(u'\\') + 1);
}

} // namespace

// Writes `folder` only on success, so callers can keep their old state after an error.
rt::Error resolveListFolder(const QString &text, QString &folder)
{
    QString path = text;
    // A drive list's text: the drive, then its label or network name in brackets.
    static const QRegularExpression driveListText(QStringLiteral(R"(^([A-Za-z]:)\s+\[.*\]$)"));
    // A text such as "c: [DATA]" is cut down to "c:".
    if (const QRegularExpressionMatch match = driveListText.match(path); match.hasMatch())
        path = match.captured(1);
    path.replace(u'/', u'\\');
    // Network paths are turned away here, which lets the chain count on a three-character root.
    if (path.isEmpty() || path.startsWith(QStringLiteral("\\\\")))
        return {rt::errPathNotFound};
    if (path.size() >= 2 && path.at(1) == u':' &&
        (!path.at(0).isLetter() || !platform::drives::find(path.at(0).toUpper())))
        return {rt::errDeviceUnavailable};
    const platform::ResolvedPath resolved = platform::resolvePath(path);
    if (resolved.error == win::ERROR_NOT_READY)
        return {rt::errDeviceUnavailable};
    if (resolved.error != win::ERROR_SUCCESS || !resolved.exists)
        return {rt::errPathNotFound};
    const win::DWORD attributes = win::GetFileAttributes(resolved.windowsPath);
    if (attributes == win::INVALID_FILE_ATTRIBUTES || !(attributes & win::FILE_ATTRIBUTE_DIRECTORY))
        return {rt::errPathNotFound};
    folder = withoutTrailingBackslash(resolved.windowsPath);
    return {};
}

DirListBox::DirListBox(QWidget *parent)
    : ListBoxBase(
          parent,
          [this](int keyCode) {
              if (keyCode != VK_RETURN)
                  return false;
              openHighlighted();
              return true;
          },
          [this] { openHighlighted(); })
{
    m_view->setItemDelegate(new detail::IndentDelegate(LevelRole, IndentPixels, m_view));
    m_view->setIconSize(QSize(16, 16));

    m_path = withoutTrailingBackslash(rt::CurDir());
    m_chain = chainOf(m_path);
}

DirListBox::~DirListBox() = default;

QString DirListBox::path() const
{
    return m_path;
}

// A failure leaves the list as it was. Setting the same folder again still rereads it but raises
// no Change.
rt::Error DirListBox::setPath(const QString &path)
{
    QString folder;
    if (const rt::Error error = resolveListFolder(path, folder); error.failed())
        return error;
    const bool changed = folder != m_path;
    m_path = folder;
    m_chain = chainOf(folder);
    m_stale = true;
    if (isVisible())
        ensureRead();
    // Emitted last, so a handler already sees the new path and chain.
    if (changed)
        Q_EMIT Change();
    return {};
}

// Rows count from the top, indexes from the first sub-folder. With the chain "C:\", "C:\A",
// "C:\A\B", row 0 is index -3, the open folder in row 2 is -1 and row 3 is 0. No current row also
// gives -1.
int DirListBox::listIndex() const
{
    ensureRead();
    const int row = m_view->currentRow();
    return row < 0 ? -1 : row - chainCount();
}

// Valid indexes run from the root, minus the chain's length, to the last sub-folder. Click is
// emitted for a selection made from code too.
rt::Error DirListBox::setListIndex(int index)
{
    ensureRead();
    if (index < -chainCount() || index >= m_folders.size())
        return {rt::errInvalidPropertyValue};
    m_view->setCurrentRow(index + chainCount());
    m_view->scrollToItem(m_view->currentItem());
    Q_EMIT Click();
    return {};
}

int DirListBox::listCount() const
{
    ensureRead();
    return int(m_folders.size());
}

QString DirListBox::list(int index) const
{
    ensureRead();
    if (index < 0)
        return index >= -chainCount() ? m_chain.at(chainCount() + index) : QString();
    // An index outside the list gives an empty string, not an error.
    return index < m_folders.size() ? m_folders.at(index) : QString();
}

rt::Error DirListBox::refresh()
{
    const platform::ResolvedPath here = platform::resolvePath(m_path);
    // A drive that is not ready is no sign that the folder has gone, so the path is kept and only
    // the rows are reread.
    if (here.error == win::ERROR_NOT_READY) {
        read();
        return {rt::errDeviceUnavailable};
    }
    QString folder;
    // Starts at the parent, since the last entry of the chain is the folder that just failed. For
    // a root there is no parent and the loop does not run.
    if (resolveListFolder(m_path, folder).failed()) {
        // The folder has gone: the list moves up to the nearest folder that is still there.
        for (qsizetype i = m_chain.size() - 2; i >= 0; --i) {
            if (resolveListFolder(m_chain.at(i), folder).failed())
                continue;
            m_path = folder;
            m_chain = chainOf(folder);
            read();
            Q_EMIT Change();
            return {};
        }
        read();
        return {rt::errDeviceUnavailable};
    }
    m_path = folder;
    m_chain = chainOf(folder);
    read();
    return {};
}

void DirListBox::ensureRead() const
{
    if (m_stale)
        read();
}

void DirListBox::read() const
{
    // Cleared before the rows are rebuilt, so a call that reaches `ensureRead` meanwhile does not
    // start a second read.
    m_stale = false;
    m_folders.clear();
    const QString prefix = m_path.endsWith(u'\\') ? m_path : m_path + u'\\';
    // The sub-folders alone, without the hidden ones: the folder's own word on each entry's
    // kind spares looking at its files.
    win::DWORD error = win::ERROR_SUCCESS;
    for (const QString &name : platform::files::listShownFolders(prefix, error))
        m_folders.append(prefix + name);

    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    m_view->clear();
    for (int level = 0; level < chainCount(); ++level) {
        // Windows writes the root's drive letter in lower case in this list.
        const QString text = level == 0 ? m_chain.first().toLower() : lastStep(m_chain.at(level));
        auto *item = new QListWidgetItem(open, text, m_view);
        item->setData(LevelRole, level);
    }
    for (const QString &folder : std::as_const(m_folders)) {
        auto *item = new QListWidgetItem(closed, lastStep(folder), m_view);
        // Sub-folders sit one level below the open folder, whose level is the chain's length less
        // one.
        item->setData(LevelRole, chainCount());
    }
    // Highlights the open folder, which `listIndex` reports as -1.
    m_view->setCurrentRow(chainCount() - 1);
    m_view->scrollToItem(m_view->currentItem());
}

void DirListBox::openHighlighted()
{
    const QString target = list(listIndex());
    if (target.isEmpty())
        return;
    // The folder may have vanished since the list was read; after the beep, `refresh` brings the
    // rows up to date.
    if (setPath(target).failed()) {
        QApplication::beep();
        refresh();
    }
}

} // namespace forms
