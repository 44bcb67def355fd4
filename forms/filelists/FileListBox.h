#pragma once

// The file list box (File1) of the file dialogs: the names of the files of one folder that
// match its pattern, sorted by name without regard to case.
//
// Pattern holds one or more masks separated by semicolons ("*.dib;*.bmp;*.gif"), each
// matched without regard to case by the Windows wildcard rules. The attribute filters decide
// which of the matching files show: a hidden file only with Hidden set, a system file only
// with System set; with Normal set (the default) every other file shows, read-only and archive
// files among them; with Normal cleared only the files that carry one of the attributes whose
// filter is set. Defaults: Archive, Normal and ReadOnly set, Hidden and System cleared.
//
// Selection: with MultiSelect 0 (none) one entry at most is selected and ListIndex is that
// entry; with 1 (simple) each click or the space bar turns an entry on or off, with 2
// (extended) Shift and Ctrl extend the selection; in both ListIndex is the entry with the focus
// caret, which need not be selected. Setting Path, Pattern or an attribute filter, and Refresh,
// read the folder again and leave nothing selected (ListIndex -1).
//
// A folder of many files fills the list a slice at a time, between the window's events, once
// the box is shown: the window goes on answering keys and painting meanwhile, and the list
// shows its names when it has them all. Every property and method finishes the fill first, so
// what they give is always the whole folder.
//
// Click comes when the user clicks an entry (also the selected one) or moves the selection
// with a key, and when the program sets ListIndex or Selected. Properties keep the runtime's
// names in Qt's spelling (Path is path() and setPath()); events are signals of their own names
// (PathChange; the events that the folder list box raises alike come from ListBoxBase); the
// attribute filters are archiveFiles() ... systemFiles(), as a widget's own setHidden() must
// keep its meaning.

#include "ListBoxBase.h"
#include "RuntimeError.h"
#include "WinTypes.h"

#include <QString>
#include <QStringList>

#include <memory>

class QTimer;

namespace platform::files {
class FileListing;
} // namespace platform::files

namespace forms {

// MultiSelect values.
inline constexpr int vbMultiSelectNone = 0;
inline constexpr int vbMultiSelectSimple = 1;
inline constexpr int vbMultiSelectExtended = 2;

namespace detail {
class NameListView;
} // namespace detail

class FileListBox : public ListBoxBase
{
    Q_OBJECT

public:
    // A folder of at most this many entries fills the list at once; a larger one in slices.
    static constexpr int FillAtOnce = 1000;

    explicit FileListBox(QWidget *parent = nullptr);
    ~FileListBox() override;

    // The folder listed, "C:\Pictures" ("C:\" for a root); at first the current folder of the
    // current drive.
    QString path() const;
    // Lists another folder (the texts DirListBox::setPath takes). PathChange follows when the
    // folder differs; the same folder is read again without it. On failure (68, 76) the list
    // stays as it was.
    rt::Error setPath(const QString &path);

    // The masks, as set ("*.*" at first).
    QString pattern() const;
    // An empty text stands for "*.*". PatternChange follows when the text differs.
    void setPattern(const QString &pattern);

    // The selected entry's name (the entry at ListIndex), empty when none.
    QString fileName() const;
    // A drive or folder in the text sets Path, masks set Pattern, and the name of a listed file
    // selects it and raises DblClick, as the runtime does: "C:\Shows\*.pxs",
    // "C:\Shows\a.pxs", "*.bmp", "a.pxs". A name that is not listed selects nothing.
    rt::Error setFileName(const QString &fileName);

    int listIndex() const;
    // Makes an entry current and selected and raises Click; -1 clears the selection (without
    // Click: handlers read the selected entry). Error 5 for an index outside the list.
    rt::Error setListIndex(int index);
    int listCount() const;
    // The name of entry i; empty outside the list.
    QString list(int index) const;
    bool selected(int index) const;
    // Selects or clears one entry and raises Click when its state changes. With MultiSelect 0
    // selecting moves ListIndex there and clearing leaves nothing selected (without Click, as
    // for ListIndex -1). Error 5 for an index outside the list.
    rt::Error setSelected(int index, bool selected);

    int multiSelect() const;
    void setMultiSelect(int mode);

    bool archiveFiles() const { return m_archive; }
    void setArchiveFiles(bool on);
    bool hiddenFiles() const { return m_hidden; }
    void setHiddenFiles(bool on);
    bool normalFiles() const { return m_normal; }
    void setNormalFiles(bool on);
    bool readOnlyFiles() const { return m_readOnly; }
    void setReadOnlyFiles(bool on);
    bool systemFiles() const { return m_system; }
    void setSystemFiles(bool on);

    // Reads the folder again. Error 68 when its drive has no disk any more, 76 when the folder
    // has gone; the list is then empty.
    rt::Error refresh();

Q_SIGNALS:
    void DblClick();
    void PathChange();
    void PatternChange();

private:
    void setFilter(bool &filter, bool on);
    void invalidate();
    void ensureRead() const override;
    void readForShow() const override;
    // Why the folder is read: the box is shown, what it lists changed, or Refresh.
    enum class Reason { Shown, Changed, Refresh };
    // Starts reading the folder: a small folder is read at once, a larger one goes on between
    // events. The error is known at once.
    rt::Error startRead(Reason reason) const;
    // Reads one slice, or every entry left; shows the names once all are read.
    void fillSlice(bool toEnd) const;
    win::DWORD attributesNeeded() const;
    bool listed(quint32 attributes) const;
    int indexOf(const QString &name) const;

    QString m_path;
    QString m_pattern = QStringLiteral("*.*");
    QStringList m_masks;
    bool m_archive = true;
    bool m_hidden = false;
    bool m_normal = true;
    bool m_readOnly = true;
    bool m_system = false;
    int m_multiSelect = vbMultiSelectNone;
    // The names listed, read when the list is first looked at or shown.
    mutable QStringList m_names;
    mutable bool m_stale = true;
    detail::NameListView *m_nameList;
    // The fill under way: the folder's listing and the names found so far.
    mutable std::unique_ptr<platform::files::FileListing> m_filling;
    mutable QStringList m_found;
    // What the fill under way reads, and why.
    struct FillSource
    {
        QString path;
        QStringList masks;
        win::DWORD wanted = 0;
        bool operator==(const FillSource &) const = default;
    };
    mutable FillSource m_fillSource;
    mutable Reason m_fillReason = Reason::Changed;
    QTimer *m_fillTimer;
};

} // namespace forms
