/*
 * Turns a browse command into one opened file or one message. BrowseImages lists the folder of
 * CurrentImageFile through listPictures, lets browseTarget pick a position in that list, and hands
 * the resulting path to OpenImageFile. browseTarget works on its arguments alone, without window
 * or disk, and its index holds only for the list it was given. The hourglass set at the start
 * marks the command as running, so the ways out after it set the pointer back.
 */
#include "MainModuleBrowse.h"

#include "Files.h"
#include "MainModule.h"
#include "MainModuleOpen.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "MainViewFrm.h"
#include "ModuleIO.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "RuntimeError.h"

namespace MainModule {

namespace {

const QString Title = QStringLiteral("Pictavo");

QString failureText(BrowseStep step)
{
    switch (step) {
    case BrowseStep::First:
        return QStringLiteral("Unable to determine the first file in the current folder.");
    case BrowseStep::Previous:
        return QStringLiteral("Unable to determine the previous file in the current folder.");
    case BrowseStep::Next:
        return QStringLiteral("Unable to determine the next file in the current folder.");
    // Last leaves the switch for the shared return below, so the function ends with a text on each
    // path.
    case BrowseStep::Last:
        break;
    }
    return QStringLiteral("Unable to determine the last file in the current folder.");
}

// The picture files of a folder as the window's hidden file list shows them: hidden and
// system files stay out, as in every file list of the program. Only names are matched and
// those two flags read: nothing else of a file is looked at, so large folders list quickly.
QStringList listPictures(const QString &folder, win::DWORD &error)
{
    const QList<platform::files::ListedFile> files =
        platform::files::listFiles(folder, BrowsePattern.split(QLatin1Char(';')),
                                   win::FILE_ATTRIBUTE_HIDDEN | win::FILE_ATTRIBUTE_SYSTEM, error);
    QStringList names;
    names.reserve(files.size());
    for (const platform::files::ListedFile &file : files) {
        // Zero means that neither of the two flags asked for is set. Any other attribute bit in
        // this field would drop an ordinary file from the list.
        if (file.attributes == 0)
            names.append(file.name);
    }
    return names;
}

} // namespace

BrowseTarget browseTarget(const QStringList &names, const QString &currentName, BrowseStep step)
{
    const int count = int(names.size());
    // Tested before the lookup: a single name left in the folder counts as too few even when the
    // current file has gone and that name is another file.
    if (count < 2)
        return {BrowseTarget::TooFewEntries, -1};
    // With "A.jpg" and "a.jpg" listed and "a.jpg" open, this finds 1. A caseless search alone
    // would stop at 0, and Next would then open "a.jpg" again and never get past it.
    int found = int(names.indexOf(currentName));
    if (found < 0) {
        for (int i = 0; i < count; ++i) {
            if (names.at(i).compare(currentName, Qt::CaseInsensitive) == 0) {
                found = i;
                break;
            }
        }
    }
    if (found < 0) {
        // The current file has gone: its place is where its name would stand in the list.
        int before = 0;
        // Needs names sorted in the order listedBefore tests. For a, c, d with b gone, before
        // becomes 1: Previous opens 0 (a), and Next opens 1 (c), the name now standing in b's
        // place.
        while (before < count && platform::files::listedBefore(names.at(before), currentName))
            ++before;
        switch (step) {
        // With the current file gone, First cannot already be open, so it goes to 0 without an end
        // test; Last goes to count - 1 likewise.
        case BrowseStep::First:
            return {BrowseTarget::Open, 0};
        case BrowseStep::Previous:
            if (before == 0)
                return {BrowseTarget::FirstIsOpen, -1};
            return {BrowseTarget::Open, before - 1};
        case BrowseStep::Next:
            if (before == count)
                return {BrowseTarget::LastIsOpen, -1};
            return {BrowseTarget::Open, before};
        case BrowseStep::Last:
            break;
        }
        return {BrowseTarget::Open, count - 1};
    }
    switch (step) {
    case BrowseStep::First:
    case BrowseStep::Previous:
        // First and Previous share this end test, Next and Last the one further down. Past it,
        // found - 1 cannot fall below 0, nor found + 1 reach count.
        if (found == 0)
            return {BrowseTarget::FirstIsOpen, -1};
        return {BrowseTarget::Open, step == BrowseStep::First ? 0 : found - 1};
    case BrowseStep::Next:
    case BrowseStep::Last:
        break;
    }
    if (found == count - 1)
        return {BrowseTarget::LastIsOpen, -1};
    return {BrowseTarget::Open, step == BrowseStep::Last ? count - 1 : found + 1};
}

void BrowseImages(BrowseStep step)
{
    // The commands start from an open image; with none there is no folder to walk.
    if (forms::isBusy() || CurrentImageFile.isEmpty())
        return;
    // Set before DoEvents, so that a second browse command arriving while events run finds the
    // program busy and returns.
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();

    // OpenImageFile changes CurrentImageFile: the folder is taken from a copy.
    const QString current = CurrentImageFile;
    const QString fileName = ModuleIO::GetFileNamePart(current);
    // Cutting off just the name keeps the trailing backslash: "C:\Pics\b.jpg" leaves "C:\Pics\",
    // to which a listed name can be appended directly.
    const QString folder = current.left(current.size() - fileName.size());
    win::DWORD error = win::ERROR_SUCCESS;
    const QStringList names = listPictures(folder, error);
    if (error != win::ERROR_SUCCESS) {
        forms::MsgBox(failureText(step) + CrLf2 + rt::errorText(rt::errorFromWin(error)) +
                          QStringLiteral("..."),
                      forms::vbOKOnly | forms::vbExclamation, Title);
        forms::setMousePointer(forms::vbDefault);
        return;
    }

    const BrowseTarget target = browseTarget(names, fileName, step);
    switch (target.kind) {
    case BrowseTarget::TooFewEntries:
        DialogResult = forms::MsgBox(
            QStringLiteral("There is only one file in the current folder to browse.") + CrLf2 +
                QStringLiteral("Use the Open Image dialog to select another folder?"),
            forms::vbYesNo | forms::vbQuestion, Title);
        forms::setMousePointer(forms::vbDefault);
        // The window is asked for again because it may have been unloaded while the question was
        // up. The pointer is already back, so Open does not start under this command's busy state.
        if (MainViewFrm *window = MainViewFrm::current(); window && DialogResult == forms::vbYes)
            window->mnuOpen_Click();
        return;
    case BrowseTarget::FirstIsOpen:
        forms::MsgBox(QStringLiteral("The first file in the current folder is already open..."),
                      forms::vbOKOnly | forms::vbInformation, Title);
        break;
    case BrowseTarget::LastIsOpen:
        forms::MsgBox(QStringLiteral("The last file in the current folder is already open..."),
                      forms::vbOKOnly | forms::vbInformation, Title);
        break;
    case BrowseTarget::Open:
        // Open comes only with an index inside names. OpenImageFile asks about an unsaved image
        // itself, so the current image may stay.
        OpenImageFile(folder + names.at(target.index));
        break;
    }
    forms::setMousePointer(forms::vbDefault);
}

} // namespace MainModule
