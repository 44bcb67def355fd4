// The duplicate check and the file-name list of the slide show editor: reports on the View
// List that change no slide.

#include "SlideLoadFrm.h"

#include "Controls.h"

#include "Forms.h"
#include "MainModuleSettings.h"
#include "MainViewFrmWaiting.h"
#include "ModuleIO.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "RuntimeText.h"

#include <QListWidget>
#include <QSet>

namespace {

const QString DuplicateTitle = QStringLiteral("Pictavo - [Check For Duplicate Slides]");
// The report lists this many files at most; a longer list is cut with a count of the rest.
constexpr int ListedDuplicates = 20;

} // namespace

// Returns the upper-cased key of every path that occurs more than once, in the order in which the
// second occurrences turn up. A line without a drive colon is taken as relative to the show's
// folder: with the show C:\Pics\my.pss, the lines "a.jpg" and "C:\pics\A.JPG" both become
// C:\PICS\A.JPG and count as one file.
QStringList SlideLoadFrm::duplicateKeys(const QStringList &lines, const QString &filename)
{
    // Stays empty for an untitled show, so its lines without a drive are compared just as they
    // stand.
    QString folder;
    if (filename != UntitledMarker) {
        folder =
            filename.left(filename.size() - ModuleIO::GetFileNamePart(filename).size()).toUpper();
        if (!folder.endsWith(u'\\'))
            folder += u'\\';
    }
    QSet<QString> seen;
    // A second set, because seen alone would report a file again at its third occurrence. The
    // lines a, b, a, b, a give A and B, once each.
    QSet<QString> listed;
    QStringList duplicates;
    seen.reserve(lines.size());
    for (const QString &line : lines) {
        QString key = line.toUpper();
        if (!key.contains(u':'))
            key.prepend(folder);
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

// Handles lists of no slide or one slide with a message before the hourglass is set, so those
// early returns have no pointer to restore.
void SlideLoadFrm::mnuCheckDuplicate_Click()
{
    if (forms::isBusy())
        return;
    const int n = ListView->count();
    const auto tell = [](const QString &text) {
        forms::MsgBox(text, forms::vbOKOnly | forms::vbInformation, DuplicateTitle);
    };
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
    // Index i in lines is also the row in the View List; the selection loop below relies on that.
    for (int i = 0; i < n; ++i)
        lines << ListView->item(i)->text();
    const QStringList duplicates = duplicateKeys(lines, lblFilename->text());
    if (duplicates.isEmpty()) {
        tell(QStringLiteral("No duplicate files were found in the current slide show..."));
    } else {
        // The found files are selected when the setting asks for it, first occurrences too.
        if (MainModule::SelectDuplicates) {
            const QSet<QString> wanted(duplicates.begin(), duplicates.end());
            // The keys here must follow the same rule as in duplicateKeys: upper case, with the
            // folder put before lines that have no colon. Otherwise they would not be found in
            // wanted.
            QString folder = showFolder().toUpper();
            if (lblFilename->text() == UntitledMarker)
                folder.clear();
            else if (!folder.endsWith(u'\\'))
                folder += u'\\';
            ListView->clearSelection();
            for (int i = 0; i < n; ++i) {
                QString key = lines[i].toUpper();
                if (!key.contains(u':'))
                    key.prepend(folder);
                if (wanted.contains(key))
                    ListView->item(i)->setSelected(true);
            }
        }
        // With 25 duplicates this shows 20 names and then "... and 5 more". The cap affects the
        // message only; wanted is built from the whole list.
        QStringList shown = duplicates.mid(0, ListedDuplicates);
        if (duplicates.size() > ListedDuplicates)
            shown << QStringLiteral("... and %1 more").arg(duplicates.size() - ListedDuplicates);
        tell(QStringLiteral("The current slide show contains the following duplicate files:") +
             rt::vbCrLf2 + shown.join(rt::vbCrLf));
    }
    ListView->setFocus();
    forms::setMousePointer(forms::vbDefault);
}

// An empty list gets its own message; otherwise the command answers with the "not available"
// notice.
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
    MainViewFrmWaiting::sayNotAvailable(QStringLiteral("List Filenames"),
                                        MainViewFrmWaiting::Waiting::Dialogs);
}
