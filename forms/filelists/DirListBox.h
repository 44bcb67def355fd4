#pragma once

// The folder list box (Dir1) of the file dialogs. It shows the open folder chain: the drive's
// root, each folder on the way down and the current folder, with open-folder pictures and
// indented one step a level, and below them the current folder's sub-folders with
// closed-folder pictures, one step further in, sorted by name without regard to case. Hidden
// folders (dot-names among them) are left out, as Windows' folder list leaves them out; a
// hidden folder that Path names is shown in the chain all the same.
//
// Numbering (ListIndex, List): the current folder is -1, its parent -2 and so on up to the
// root; the sub-folders are 0 to ListCount - 1. List(i) is the full Windows path of entry i,
// List(-1) the current path. Setting Path shows the new folder with the current folder
// highlighted (ListIndex -1). A click only highlights an entry (ListIndex, Click); a double
// click or the Enter key opens the highlighted entry, which sets Path.
//
// Properties keep the runtime's names in Qt's spelling (Path is path() and setPath()); events
// are signals of their own names (Change; the events that the file list box raises alike come
// from ListBoxBase). Setters that the runtime lets fail return the runtime error instead of
// raising it.

#include "ListBoxBase.h"
#include "RuntimeError.h"

#include <QString>
#include <QStringList>

namespace forms {

// The folder that the folder and file lists take for a text: an absolute or relative Windows
// path (relative ones against the current drive and its current folder), a drive ("C:") for
// that drive's current folder, or a drive list's text ("c: [LABEL]") for the same. The result
// has no trailing backslash except for a root ("C:\"), and each step spelled as on disk.
// Error 68 (Device unavailable) for a letter that names no drive or a drive without a disk,
// 76 (Path not found) for anything that is not an existing folder (network paths among them).
rt::Error resolveListFolder(const QString &text, QString &folder);

class DirListBox : public ListBoxBase
{
    Q_OBJECT

public:
    explicit DirListBox(QWidget *parent = nullptr);
    ~DirListBox() override;

    // The current folder, "C:\Pictures" ("C:\" for a root). At first the current folder of
    // the current drive.
    QString path() const;
    // Opens a folder (see resolveListFolder). Change follows when the folder differs from the
    // one shown; the same folder is read again without it. On failure the list stays as it was.
    rt::Error setPath(const QString &path);

    // The highlighted entry (see the numbering above).
    int listIndex() const;
    // Highlights an entry and raises Click; error 5 for an index outside the list.
    rt::Error setListIndex(int index);
    // The number of sub-folders of the current folder.
    int listCount() const;
    // The full path of an entry; empty outside the list.
    QString list(int index) const;

    // Reads the sub-folders again. A current folder that has gone is left for the nearest
    // folder above it that is still there (with Change); error 68 when the drive has no disk
    // any more (the list then shows the chain alone).
    rt::Error refresh();

Q_SIGNALS:
    void Change();

private:
    void ensureRead() const override;
    void read() const;
    void openHighlighted();
    int chainCount() const { return int(m_chain.size()); }

    QString m_path;
    // Paths of the chain, root first, current folder last.
    QStringList m_chain;
    // Full paths of the sub-folders, read when the list is first looked at or shown.
    mutable QStringList m_folders;
    mutable bool m_stale = true;
};

} // namespace forms
