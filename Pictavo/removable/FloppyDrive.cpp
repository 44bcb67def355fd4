#include "FloppyDrive.h"

#include "Drives.h"
#include "MainModuleSettings.h"
#include "MsgBox.h"
#include "RuntimeText.h"

#include <QList>

namespace FloppyDrive {

namespace {

QChar floppyLetter()
{
    const QString floppy = MainModule::DefaultFloppy.trimmed().toUpper();
    return floppy.isEmpty() ? QChar(u'A') : floppy.at(0);
}

// The drives the user's map names: those the map reached by itself for the program folder and
// the system root come back at every start and stay out of the example.
QList<platform::Drive> mappedByTheUser()
{
    QList<QChar> reached;
    for (const auto &folder :
         {platform::drives::programFolderDrive(), platform::drives::systemRootDrive()}) {
        if (folder && !folder->letter.isNull())
            reached.append(folder->letter);
    }
    QList<platform::Drive> drives;
    for (const platform::Drive &drive : platform::drives::all()) {
        if (!reached.contains(drive.letter))
            drives.append(drive);
    }
    return drives;
}

} // namespace

bool isMapped()
{
    return platform::drives::find(floppyLetter()) != nullptr;
}

QString notMappedMessage()
{
    const QString drive = QString(floppyLetter()) + u':';
    const QString user = qEnvironmentVariable("USER", QStringLiteral("me"));
    QList<platform::Drive> example = mappedByTheUser();
    example.prepend(platform::Drive{floppyLetter(),
                                    QStringLiteral("/media/") + user + QStringLiteral("/STICK"),
                                    win::DRIVE_REMOVABLE, QString()});
    // The drive's name ends in its colon: a sentence ending on it would close with ":.".
    return QStringLiteral("There is no floppy drive ") + drive +
           QStringLiteral(" on this computer: the drive map has no such drive.") + rt::vbCrLf2 +
           QStringLiteral("To use a USB stick, a memory card or a folder as the floppy disk, map "
                          "its folder as the removable drive ") +
           drive +
           QStringLiteral(" in the environment variable PICTAVO_DRIVES and start Pictavo again, "
                          "for example:") +
           rt::vbCrLf2 + QStringLiteral("PICTAVO_DRIVES='") + platform::drives::mapText(example) +
           QStringLiteral("'") + rt::vbCrLf2 +
           QStringLiteral("The Drives section of README.TXT tells more.");
}

bool check()
{
    if (isMapped())
        return true;
    forms::MsgBox(notMappedMessage(), forms::vbOKOnly | forms::vbInformation,
                  QStringLiteral("Pictavo"));
    return false;
}

} // namespace FloppyDrive
