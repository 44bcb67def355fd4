#pragma once

// A command's Cancel that the program's end also gives. Work that polls for its Cancel (a copy,
// a search, a sort, a write, a page of pictures) stops as the user's Cancel stops it when a
// signal asks the program to end (endRequested): the request waits while the command runs, and
// is taken once the command has returned. The end's request is kept in the command's own Cancel,
// so that everything reading it afterwards (the command's end, its messages) sees one Cancel.
//
//     bool WaitCopyFrm::cancelled() { return forms::CancelFlag(CopyCancelled).raised(); }

#include <QPointer>

class QAbstractButton;

namespace forms {

class CancelFlag
{
public:
    // The command's Cancel variable: its Cancel button raises it, its start lowers it.
    explicit CancelFlag(bool &cancelled);
    // A Stop button that its press disables: the Cancel is the button's disabled state.
    explicit CancelFlag(QAbstractButton &stop);

    // The user's Cancel, or the program's end, which is then kept as the Cancel.
    bool raised();

    // Raises the Cancel for the program's end; true when that raised it just now, so that the
    // command can show itself stopped as its Cancel button would have shown it.
    bool takeEndRequest();

private:
    bool isRaised() const;

    bool *m_cancelled = nullptr;
    QPointer<QAbstractButton> m_stop;
};

} // namespace forms
