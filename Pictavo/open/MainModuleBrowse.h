#pragma once

// Browsing the images of the current folder: the Browse menu's First, Previous, Next and Last
// and the quick toolbar's buttons of the same names step through the picture files of the
// folder that holds CurrentImageFile, in name order without regard to case.
//
// The folder is listed afresh for every command (a file added or removed by another program
// counts at once) and nothing is remembered between commands: the current file is looked up
// in the list each time. The ends do not wrap: First and Previous at the first file, Next and
// Last at the last one say so and stay. A current file that has gone from the folder (deleted
// or renamed elsewhere) still has its place in the order: Next goes to the first name after
// it, Previous to the last name before it, First and Last to the ends.
//
// The commands do nothing while another command runs (the busy pointer) or while no image is
// open. A folder that cannot be listed is reported and the current image stays.

#include "Hook.h"

#include <QString>
#include <QStringList>

namespace MainModule {

enum class BrowseStep { First, Previous, Next, Last };

// The picture types the browse commands walk; movies and every other file are left out.
inline const QString BrowsePattern =
    QStringLiteral("*.dib;*.bmp;*.gif;*.jpg;*.jif;*.jpe;*.jpeg;*.ico;*.wmf;*.emf;*.rle;*.cur");

// Where one browse command goes from the current file.
struct BrowseTarget
{
    enum Kind {
        Open,          // open names[index]
        FirstIsOpen,   // nothing before the current file
        LastIsOpen,    // nothing after the current file
        TooFewEntries, // fewer than two names: nothing to browse between
    };
    Kind kind = TooFewEntries;
    int index = -1;

    bool operator==(const BrowseTarget &) const = default;
};

// The step's target among `names` (a folder's list, in the order listFiles gives) for the
// current file name. The name is found ignoring case, an entry of exactly the same spelling
// first: a folder may hold "A.jpg" and "a.jpg", and stepping from one must reach the other.
BrowseTarget browseTarget(const QStringList &names, const QString &currentName, BrowseStep step);

// Runs one browse command on the main window: lists the current image's folder, asks whether
// to open another folder when it holds fewer than two pictures (the answer goes to
// DialogResult; Yes runs the window's Open command), else opens the step's target (OpenImageFile) or reports the end.
void BrowseImages(BrowseStep step);

} // namespace MainModule
