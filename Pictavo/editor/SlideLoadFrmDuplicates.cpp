// The duplicate check and the file-name list of the slide show editor: reports on the View
// List that change no slide.

#include "SlideLoadFrm.h"

#include "Controls.h"

#include "Forms.h"
#include "MainModuleSettings.h"
#include "ModuleIO.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "RuntimeText.h"
#include "frmListFilenames.h"
#include "frmSlideDup.h"

#include <QListWidget>
#include <QSet>

namespace {

// Reports on the lines of the View List. The duplicate check collects them, lets duplicateKeys
// bring them to a comparable form and shows either a message or the duplicates dialog. The
// file-name command guards the entry and leaves the dialog to showFilenameList, which the options
// dialog also reaches.
const QString DuplicateTitle = QStringLiteral("Pictavo - [Check For Duplicate Slides]");

} // namespace

// Returns each repeated file once, in upper case, in the order the repeats turn up. For a show
// C:\Shows\a.sho the folder is C:\SHOWS\, so the lines b.jpg and c:\shows\B.JPG both become
// C:\SHOWS\B.JPG and match.
QStringList SlideLoadFrm::duplicateKeys(const QStringList &lines, const QString &filename)
{
    QString folder;
    if (filename != UntitledMarker) {
        folder =
            filename.left(filename.size() - ModuleIO::GetFileNamePart(filename).size()).toUpper();
        if (!folder.endsWith(u'\\'))
            folder += u'\\';
    }
    QSet<QString> seen;
    QSet<QString> listed;
    QStringList duplicates;
    seen.reserve(lines.size());
    for (const QString &line : lines) {
        QString key = line.toUpper();
        // A line with a colon is taken to carry its own drive and path. For an untitled show the
        // folder is empty, so bare names are compared as they stand.
        if (!key.contains(u':'))
            key.prepend(folder);
        // Two sets are needed for files that occur three times: the second occurrence is reported
        // and enters listed, the third finds it there.
        if (seen.contains(key)) {
            if (!listed.contains(key)) {
                listed.insert(key);
                duplicates << key;
            }
        } else {
            seen.insert(key);
        }
    }
    return duplicates;
}

void SlideLoadFrm::mnuCheckDuplicate_Click()
{
    if (forms::isBusy())
        return;
    const int n = ListView->count();
    const auto tell = [](const QString &text) {
        forms::MsgBox(text, forms::vbOKOnly | forms::vbInformation, DuplicateTitle);
    };
    // Lists of 0 or 1 slides are answered before the hourglass goes up, so these returns have no
    // pointer to restore.
    if (n == 0)
        return tell(QStringLiteral("There is nothing in the View List, unable to check for "
                                   "duplicate slides..."));
    if (n == 1)
        return tell(QStringLiteral("There is only one item in the View List, no need to check "
                                   "for duplicate slides..."));
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    QStringList lines;
    lines.reserve(n);
    for (int i = 0; i < n; ++i)
        lines << ListView->item(i)->text();
    const QStringList duplicates = duplicateKeys(lines, lblFilename->text());
    if (duplicates.isEmpty())
        tell(QStringLiteral("No duplicate files were found in the current slide show..."));
    else
        frmSlideDup::showFor(duplicates, *ListView, lblFilename->text());
    ListView->setFocus();
    forms::setMousePointer(forms::vbDefault);
}

void SlideLoadFrm::mnuListFilenames_Click()
{
    if (forms::isBusy())
        return;
    if (ListView->count() == 0) {
        forms::MsgBox(QStringLiteral("There are no slides in the View List, unable to show "
                                     "filenames..."),
                      forms::vbOKOnly | forms::vbInformation, QStringLiteral("Pictavo"));
        return;
    }
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    showFilenameList();
}

void SlideLoadFrm::showFilenameList()
{
    frmListFilenames::showFor({lblFilename->text(), lblNumSlides->text(), viewListLines()});
}
