/*
 * Asks Windows for the attributes of each slide's file and words the outcome for the user.
 * selectMissing works out the show's folder, hands it with every line to stateOf, then selects and
 * collects the missing rows and merely counts the unknown ones. Those two numbers are what
 * removeQuestion and noneFoundText put into words, both with the help of unknownNote.
 */
#include "SlideMissing.h"

#include "Files.h"
#include "ModuleIO.h"
#include "RuntimeFormat.h"
#include "RuntimeText.h"
#include "WinTypes.h"

#include <QListWidget>

namespace SlideMissing {

State stateOf(const QString &line, const QString &showFolder)
{
    // The two parts are joined as they are, so the folder must end with its separator.
    const QString path = line.contains(u':') ? line : showFolder + line;
    const win::DWORD attributes = win::GetFileAttributes(path);
    if (attributes == win::INVALID_FILE_ATTRIBUTES) {
        // Read at once, before another system call can replace the error code.
        const win::DWORD error = win::GetLastError();
        return error == win::ERROR_FILE_NOT_FOUND || error == win::ERROR_PATH_NOT_FOUND ||
                       error == win::ERROR_INVALID_NAME
                   ? State::Missing
                   : State::Unknown;
    }
    return (attributes & win::FILE_ATTRIBUTE_DIRECTORY) != 0 ? State::Missing : State::Present;
}

Result selectMissing(QListWidget &list, const QString &lastSlideShow)
{
    // Cutting off only the name keeps the separator: "C:\Shows\trip.txt" has 17 characters, the
    // name 8, and the first 9 give "C:\Shows\".
    const QString folder =
        lastSlideShow.left(lastSlideShow.size() - ModuleIO::GetFileNamePart(lastSlideShow).size());
    Result result;
    list.clearSelection();
    for (int i = 0; i < list.count(); ++i) {
        switch (stateOf(list.item(i)->text(), folder)) {
        case State::Missing:
            list.item(i)->setSelected(true);
            result.missing.push_back(i);
            break;
        case State::Unknown:
            ++result.unknown;
            break;
        case State::Present:
            break;
        }
    }
    return result;
}

// Begins with its own line breaks, so it can be appended to a sentence directly.
QString unknownNote(int unknown)
{
    if (unknown == 0)
        return QString();
    return rt::vbCrLf2 +
           (unknown == 1 ? QStringLiteral("One slide could not be checked")
                         : rt::Format(double(unknown), QStringLiteral("###,###")) +
                               QStringLiteral(" slides could not be checked")) +
           QStringLiteral(" (its drive or network share cannot be read now); it is not counted "
                          "as missing...");
}

QString noneFoundText(int unknown)
{
    return QStringLiteral("No missing slide show files were found...") + unknownNote(unknown);
}

QString removeQuestion(int missing, int unknown)
{
    const QString found =
        missing == 1 ? QStringLiteral("One missing slide show file was found and is selected in "
                                      "the View List.")
                     : rt::Format(double(missing), QStringLiteral("###,###")) +
                           QStringLiteral(" missing slide show files were found and are "
                                          "selected in the View List.");
    return found + unknownNote(unknown) + rt::vbCrLf2 +
           QStringLiteral("Remove the selected slides from the slide show?");
}

} // namespace SlideMissing
