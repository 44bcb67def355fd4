// The file open and save dialogs of the common dialog control.

#include "CommonDialog.h"

#include "DialogDriver.h"
#include "DriverHooks.h"
#include "Drives.h"
#include "MsgBox.h"

#include <QAbstractItemView>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTreeView>
#include <QUrl>

#include <algorithm>
#include <iterator>
#include <utility>

namespace forms {

namespace {

struct FilterEntry
{
    QString description;
    QStringList patterns;
};

// "Text Files|*.txt;*.text|All Files|*.*": pairs of description and patterns.
QList<FilterEntry> parseFilter(const QString &filter)
{
    QList<FilterEntry> entries;
    const QStringList parts = filter.split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        FilterEntry entry;
        entry.description = parts[i].trimmed();
        for (const QString &pattern : parts[i + 1].split(u';'))
            if (!pattern.trimmed().isEmpty())
                entry.patterns << pattern.trimmed();
        entries << entry;
    }
    return entries;
}

// A Windows pattern as a Qt name filter pattern that matches without regard to case: Windows
// compares names that way, the host's file system does not. "*.*" matches every name, also
// one without a dot, as on Windows.
QString caselessPattern(const QString &pattern)
{
    if (pattern == QLatin1String("*.*"))
        return QStringLiteral("*");
    QString result;
    for (const QChar ch : pattern) {
        if (ch.toLower() != ch.toUpper())
            result += u'[' + ch.toLower() + ch.toUpper() + u']';
        else
            result += ch;
    }
    return result;
}

QString qtFilter(const FilterEntry &entry)
{
    QStringList patterns;
    for (const QString &pattern : entry.patterns)
        patterns << caselessPattern(pattern);
    const QString description =
        entry.description.isEmpty() ? entry.patterns.join(u';') : entry.description;
    return QStringLiteral("%1 (%2)").arg(description, patterns.join(u' '));
}

QString withBackslash(const QString &folder)
{
    return folder.endsWith(u'\\') ? folder : folder + u'\\';
}

QString folderOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'\\');
    return slash < 0 ? QString() : path.left(slash + 1);
}

QString namePart(const QString &path)
{
    return path.mid(path.lastIndexOf(u'\\') + 1);
}

// The folder as the current-folder calls take it: no trailing backslash except at a root.
QString withoutBackslash(const QString &folder)
{
    if (folder.size() > 3 && folder.endsWith(u'\\'))
        return folder.chopped(1);
    return folder;
}

bool isFolder(const QString &windowsPath)
{
    const platform::ResolvedPath resolved = platform::resolvePath(windowsPath);
    return resolved.exists && QFileInfo(resolved.hostPath).isDir();
}

bool isFile(const QString &windowsPath)
{
    const platform::ResolvedPath resolved = platform::resolvePath(windowsPath);
    return resolved.exists && !QFileInfo(resolved.hostPath).isDir();
}

bool validName(const QString &name)
{
    static const QString forbidden = QStringLiteral("/:*?\"<>|");
    return !name.trimmed().isEmpty() && std::none_of(name.begin(), name.end(), [](QChar ch) {
        return forbidden.contains(ch) || ch.unicode() < 32;
    });
}

// The full path with each existing step spelled as it is on disk.
QString spelled(const QString &windowsPath)
{
    const QString full = platform::fullWindowsPath(windowsPath);
    if (full.isEmpty())
        return full;
    const QString onDisk = platform::resolvePath(full).windowsPath;
    return onDisk.isEmpty() ? full : onDisk;
}

QString currentFolder()
{
    QString folder;
    win::GetCurrentDirectory(folder);
    return folder;
}

// Qt's file dialog reads its name box as a path of this machine. The programs' users type
// Windows paths: a drive path ("C:\Shows\good.pxs"), a path from the root of the shown
// folder's drive ("\Shows\good.pxs") or one with backslashes below the shown folder
// ("Sub\good.pxs"). These go through the drive map before the dialog looks for the file.
class WindowsPathFileDialog : public QFileDialog
{
public:
    WindowsPathFileDialog(QWidget *parent, const QString &title) : QFileDialog(parent, title)
    {
        // Widgets only: the map is between Qt's name box and its check.
        setOption(QFileDialog::DontUseNativeDialog);
        if (QLineEdit *box = nameBox()) {
            // Qt greys the confirming button for a name it cannot find; a Windows path that the
            // map finds may be confirmed all the same. Qt's own update runs first.
            connect(box, &QLineEdit::textChanged, this, [this](const QString &text) {
                const QString host = typedHostPath(text);
                QPushButton *confirm = confirmButton();
                if (!host.isEmpty() && confirm &&
                    (fileMode() == QFileDialog::AnyFile || QFileInfo::exists(host)))
                    confirm->setEnabled(true);
            });
        }
    }

    void accept() override
    {
        if (QLineEdit *box = nameBox()) {
            const QString host = typedHostPath(box->text());
            if (!host.isEmpty()) {
                // What the typing picked in the list on the way ("Sub" for "Sub\inner.pxs")
                // would be taken before the name box.
                if (auto *list = findChild<QAbstractItemView *>(QStringLiteral("listView")))
                    list->selectionModel()->clearSelection();
                box->setText(host);
            }
        }
        QFileDialog::accept();
    }

private:
    QLineEdit *nameBox() const { return findChild<QLineEdit *>(QStringLiteral("fileNameEdit")); }

    QPushButton *confirmButton() const
    {
        auto *buttons = findChild<QDialogButtonBox *>();
        if (!buttons)
            return nullptr;
        return buttons->button(acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                       : QDialogButtonBox::Open);
    }

    // The host path of a typed Windows path; empty for a plain name, a list of quoted names
    // and a path on no drive of the map, which the dialog takes as they are.
    QString typedHostPath(const QString &typed) const
    {
        const QString text = typed.trimmed();
        const bool drivePath = text.size() >= 2 && text[1] == u':' && text[0].isLetter();
        if (text.startsWith(u'"') || (!drivePath && !text.contains(u'\\')))
            return QString();
        QString windowsPath = text;
        if (!drivePath) {
            const QString shown = platform::toWindows(directory().absolutePath());
            if (shown.isEmpty())
                return QString();
            windowsPath =
                text.startsWith(u'\\') ? shown.left(2) + text : withBackslash(shown) + text;
        }
        const QString full = platform::fullWindowsPath(windowsPath);
        return full.isEmpty() ? QString() : platform::toHost(full);
    }
};

// The details view opens wide enough for a long name and whole sizes, kinds and dates, in
// this machine's language.
void showWholeColumns(QFileDialog &dialog)
{
    auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!view)
        return;
    const QFontMetrics metrics(view->font());
    const auto widest = [&](const QStringList &samples) {
        int width = 0;
        for (const QString &sample : samples)
            width = std::max(width, metrics.horizontalAdvance(sample));
        // The cell's margins and the header's sort arrow.
        return width + 4 * metrics.averageCharWidth() + 8;
    };
    const QLocale locale = QLocale::system();
    QStringList dates;
    for (int month = 1; month <= 12; ++month)
        dates << locale.toString(QDateTime(QDate(2000, month, 28), QTime(23, 58, 58)),
                                 QLocale::ShortFormat);
    const int widths[] = {
        widest({QStringLiteral("A rather long name of a slide show.pxs")}),
        widest({locale.formattedDataSize(1023), locale.formattedDataSize(1023 * 1024 - 1),
                locale.formattedDataSize(999 * 1024 * 1024)}),
        widest({QStringLiteral("plain text document"), QStringLiteral("Windows BMP image")}),
        widest(dates),
    };
    QHeaderView *header = view->header();
    int total = 0;
    for (int column = 0; column < int(std::size(widths)); ++column) {
        header->resizeSection(column, widths[column]);
        total += widths[column];
    }
    // The rest of the dialog (the places beside the list, the frame, a scroll bar) as Qt lays
    // it out, plus the columns.
    const int besideView = dialog.sizeHint().width() - view->sizeHint().width();
    dialog.resize(std::max(dialog.sizeHint().width(), besideView + total + 2 * header->height()),
                  std::max(dialog.sizeHint().height(), 420));
}

// The places beside the list: the drives of the map, each by its folder.
void offerDrives(QFileDialog &dialog)
{
    QList<QUrl> places;
    for (const platform::Drive &drive : platform::drives::all()) {
        if (platform::drives::isReady(drive.letter))
            places << QUrl::fromLocalFile(drive.hostRoot);
    }
    dialog.setSidebarUrls(places);
}

} // namespace

int CommonDialog::ShowOpen()
{
    return showFileDialog(false);
}

int CommonDialog::ShowSave()
{
    return showFileDialog(true);
}

int CommonDialog::showFileDialog(bool save)
{
    const bool multi = !save && (m_flags & cdlOFNAllowMultiselect);
    const bool fileMustExist = !save && (m_flags & cdlOFNFileMustExist);
    const bool pathMustExist = fileMustExist || (m_flags & cdlOFNPathMustExist);
    const QString standardTitle = save ? QStringLiteral("Save As") : QStringLiteral("Open");
    const QList<FilterEntry> filters = parseFilter(m_filter);
    int filterIndex = (m_filterIndex >= 1 && m_filterIndex <= filters.size()) ? m_filterIndex : 1;
    QString extension = m_defaultExt;
    if (extension.startsWith(u'.'))
        extension.remove(0, 1);

    // Where the dialog opens: the folder of the file name given, else the starting folder,
    // else the current folder; the name given is proposed.
    // A multiple selection starts with its folder.
    const QString given = m_fileName.section(QChar(0), 0, 0);
    const bool several = m_fileName.contains(QChar(0));
    QString folder = several ? withBackslash(given) : folderOf(given);
    QString name = several ? QString() : namePart(given);
    if (folder.isEmpty() || !isFolder(folder))
        folder = !m_initDir.isEmpty() && isFolder(m_initDir) ? m_initDir : currentFolder();
    folder = withBackslash(spelled(folder));

    ShownWindow shown = describe(save ? QStringLiteral("Save") : QStringLiteral("Open"),
                                 standardTitle, (m_flags & cdlOFNHelpButton) != 0);
    shown.text = m_filter;
    for (;;) {
        shown.defaultText = folder + name;
        CommonDialogReply reply = run(shown, [&] {
            auto dialog = std::make_unique<WindowsPathFileDialog>(dialogParent(), shown.title);
            dialog->setOption(QFileDialog::DontConfirmOverwrite);
            dialog->setOption(QFileDialog::HideNameFilterDetails);
            dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
            dialog->setFileMode(multi           ? QFileDialog::ExistingFiles
                                : fileMustExist ? QFileDialog::ExistingFile
                                                : QFileDialog::AnyFile);
            dialog->setDirectory(platform::toHost(folder));
            QStringList nameFilters;
            for (const FilterEntry &entry : filters)
                nameFilters << qtFilter(entry);
            if (!nameFilters.isEmpty()) {
                dialog->setNameFilters(nameFilters);
                dialog->selectNameFilter(nameFilters[filterIndex - 1]);
            }
            if (!name.isEmpty())
                dialog->selectFile(name);
            offerDrives(*dialog);
            showWholeColumns(*dialog);
            prepare(*dialog, shown.helpButton);
            return std::unique_ptr<QDialog>(std::move(dialog));
        });
        if (!accepted(reply))
            return cancelled();

        QStringList chosen;
        if (reply.kind == CommonDialogReply::Confirm) {
            // OK with the name the dialog proposed; without one it stays open.
            if (!name.isEmpty())
                chosen << folder + name;
        } else if (reply.kind == CommonDialogReply::Files) {
            for (const QString &file : reply.files) {
                const bool absolute =
                    file.startsWith(u'\\') || file.mid(1, 1) == QLatin1String(":");
                chosen << (absolute ? file : folder + file);
            }
        } else {
            auto &dialog = static_cast<QFileDialog &>(*reply.dialog);
            const qsizetype used = dialog.nameFilters().indexOf(dialog.selectedNameFilter());
            if (used >= 0)
                filterIndex = int(used) + 1;
            bool outside = false;
            for (const QString &host : dialog.selectedFiles()) {
                const QString windowsPath = platform::toWindows(host);
                if (windowsPath.isEmpty()) {
                    MsgBox(host + QStringLiteral("\r\nThis place is not on any drive of the "
                                                 "computer.\r\nChoose a file on a drive."),
                           vbExclamation, shown.title);
                    outside = true;
                    break;
                }
                chosen << windowsPath;
            }
            if (outside)
                continue;
        }
        if (chosen.isEmpty())
            continue;
        if (!multi)
            chosen = chosen.mid(0, 1);

        // Each name is checked as the system dialog checks it; a refusal keeps the dialog open.
        QStringList names;
        bool refused = false;
        for (const QString &candidate : std::as_const(chosen)) {
            QString full = spelled(candidate);
            const QString fileName = namePart(full);
            if (full.isEmpty() || !validName(fileName)) {
                MsgBox(namePart(candidate) + QStringLiteral("\r\nThe file name is not valid."),
                       vbExclamation, shown.title);
                refused = true;
                break;
            }
            if (!extension.isEmpty() && !fileName.contains(u'.'))
                full = spelled(full + u'.' + extension);
            if (isFolder(full)) {
                // A folder chosen by name is opened, as the system dialog does.
                folder = withBackslash(full);
                name.clear();
                refused = true;
                break;
            }
            if (pathMustExist && !isFolder(folderOf(full))) {
                MsgBox(folderOf(full) + QStringLiteral("\r\nPath does not exist.\r\nPlease "
                                                       "verify the correct path was given."),
                       vbExclamation, shown.title);
                refused = true;
                break;
            }
            if (fileMustExist && !isFile(full)) {
                MsgBox(namePart(full) + QStringLiteral("\r\nFile not found.\r\nPlease verify "
                                                       "the correct file name was given."),
                       vbExclamation, shown.title);
                folder = folderOf(full);
                name = namePart(full);
                refused = true;
                break;
            }
            if (save && (m_flags & cdlOFNOverwritePrompt) && isFile(full) &&
                MsgBox(full + QStringLiteral(" already exists.\r\nDo you want to replace it?"),
                       vbYesNo | vbExclamation | vbDefaultButton2, shown.title) != vbYes) {
                folder = folderOf(full);
                name = namePart(full);
                refused = true;
                break;
            }
            names << full;
        }
        if (refused)
            continue;

        QString result;
        if (names.size() == 1) {
            result = names.first();
        } else {
            // Several files: the folder and the names, as the system dialog gives them.
            result = withoutBackslash(folderOf(names.first()));
            for (const QString &file : std::as_const(names))
                result += QChar(0) + namePart(file);
        }
        if (result.size() > m_maxFileSize)
            return cdlBufferTooSmall;
        m_fileName = result;
        m_fileTitle = names.size() == 1 ? namePart(result) : QString();
        m_filterIndex = filterIndex;
        const QString chosenName = namePart(names.first());
        const qsizetype dot = chosenName.lastIndexOf(u'.');
        const QString chosenExtension = dot < 0 ? QString() : chosenName.mid(dot + 1);
        m_flags &= ~long(cdlOFNExtensionDifferent);
        if (!extension.isEmpty() && chosenExtension.compare(extension, Qt::CaseInsensitive) != 0)
            m_flags |= cdlOFNExtensionDifferent;
        if (!(m_flags & cdlOFNNoChangeDir))
            win::SetCurrentDirectory(withoutBackslash(folderOf(names.first())));
        return 0;
    }
}

} // namespace forms
