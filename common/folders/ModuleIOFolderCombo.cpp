/*
 * Fills an image combo with named places and drives, and keeps it in step with a drive list and a
 * folder list. The string key given to an entry when it is added is the link between the routines:
 * the click handler turns the key back into a folder, and the reverse lookup turns a folder into a
 * key. Drives are the exception, found by the first two characters of their text. A new kind of
 * entry therefore needs its key handled in the filling, the click and, if it stands for a fixed
 * folder, the lookup.
 */
#include "ModuleIOFolderCombo.h"

#include "DirListBox.h"
#include "DriveListBox.h"
#include "Drives.h"
#include "ImageCombo.h"
#include "ImageList.h"
#include "MainModule.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "SpecialFolders.h"

#include <QApplication>
#include <QFileInfo>
#include <QStyle>

namespace ModuleIO {

namespace {

// An empty path stays empty, so that callers can still tell a place that is not set; a lone
// backslash would look like a real folder. "C:\Art" becomes "C:\Art\", and "C:\" is left alone.
QString withBackslash(const QString &path)
{
    if (path.isEmpty() || path.endsWith(u'\\'))
        return path;
    return path + u'\\';
}

QString specialFolder(int csidl)
{
    return withBackslash(platform::specialfolders::path(csidl));
}

// The twelve pictures, in the order of FolderPicture. The style's stock pictures stand in for
// the resource icons; the program's own icon marks the program's folders.
QList<QIcon> folderPictures()
{
    QStyle *style = QApplication::style();
    auto stock = [style](QStyle::StandardPixmap which) {
        return style ? style->standardIcon(which) : QIcon();
    };
    return {stock(QStyle::SP_DesktopIcon),  stock(QStyle::SP_DriveFDIcon),
            stock(QStyle::SP_DriveHDIcon),  stock(QStyle::SP_DriveCDIcon),
            stock(QStyle::SP_DirIcon),      stock(QStyle::SP_ComputerIcon),
            stock(QStyle::SP_DirHomeIcon),  stock(QStyle::SP_DirOpenIcon),
            stock(QStyle::SP_DirLinkIcon),  stock(QStyle::SP_FileDialogDetailedView),
            stock(QStyle::SP_DriveNetIcon), stock(QStyle::SP_DriveFDIcon)};
}

void addPictures(forms::ImageList &images)
{
    // Entries refer to pictures by position, so the loop stops at a failure instead of skipping
    // it: leaving out the third would make the fourth take number 3 and give CD-ROM drives'
    // picture to hard disks.
    for (const QIcon &picture : folderPictures()) {
        // A picture that cannot be added ends the set; the combo shows its texts regardless.
        if (images.add(picture) == 0)
            return;
    }
}

// A key that is not in the combo leaves the selection as it was. That happens for "mydocuments",
// for example, when its folder did not exist at filling time.
void select(forms::ImageCombo &combo, const QString &key)
{
    forms::ComboItem item = combo.comboItems().item(key);
    if (!item.isNull())
        item.setSelected(true);
}

void showSelectedTip(forms::ImageCombo &combo)
{
    combo.setToolTip(combo.selectedItem().text());
}

// Each kind of drive has its own counter, which starts the key: "A:", "C: [SYSTEM]" and an
// unlabelled "D:" that is no CD-ROM give "floppya", "1hd" and "1remove". The drive's own text
// stays at the front of the entry except for the floppies, because FolderComboClick and
// SelectFolderComboItem read the drive letter from there.
void addDrives(forms::DriveListBox &drive, forms::ImageCombo &combo)
{
    forms::ComboItems &items = combo.comboItems();
    const QString current = drive.drive().toUpper();
    int networks = 0;
    int labelled = 0;
    int cdroms = 0;
    int removables = 0;
    for (int i = 0; i < drive.listCount(); ++i) {
        const QString text = drive.list(i).toUpper();
        forms::ComboItem added;
        // Tested before the bracket, so that a text holding both, such as "N: [\\SERVER\SHARE]",
        // counts as a network drive and not as a labelled disk.
        if (text.contains(QStringLiteral("\\\\"))) {
            added = items.add(0, QString::number(++networks) + QStringLiteral("net"), text,
                              picNetwork, 0);
        } else if (text.contains(u'[')) {
            added = items.add(0, QString::number(++labelled) + QStringLiteral("hd"), text,
                              picHardDisk, 0);
        } else if (text == QStringLiteral("A:")) {
            added = items.add(0, QStringLiteral("floppya"), QStringLiteral("Floppy Drive A:\\"),
                              picFloppy, 0);
        } else if (text != QStringLiteral("B:")) {
            if (win::GetDriveType(text.left(2) + u'\\') == win::DRIVE_CDROM) {
                added = items.add(0, QString::number(++cdroms) + QStringLiteral("cdrom"),
                                  text + QStringLiteral(" CD-ROM Drive"), picCdRom, 0);
            } else {
                // Every other drive without a label, a fixed disk among them, is listed under
                // this one name, spelling included: the dialogs have always shown it so.
                added = items.add(0, QString::number(++removables) + QStringLiteral("remove"),
                                  text + QStringLiteral(" Removeable Disk"), picRemovable, 0);
            }
        } else {
            added = items.add(0, QStringLiteral("floppyb"), QStringLiteral("Floppy Drive B:\\"),
                              picFloppy, 0);
        }
        // The whole list text is compared, label included, with both sides in upper case. A match
        // replaces the desktop selection made before the drives were added.
        if (text == current && !added.isNull())
            added.setSelected(true);
    }
}

} // namespace

QString desktopFolder()
{
    return specialFolder(win::CSIDL_DESKTOPDIRECTORY);
}

QString documentsFolder()
{
    return specialFolder(win::CSIDL_PERSONAL);
}

void FillFolderCombo(forms::DriveListBox &drive, forms::ImageCombo &combo, forms::ImageList &images,
                     const FolderPlaces &places)
{
    forms::setMousePointer(forms::vbHourglass);
    if (images.isEmpty() || places.addPicturesAlways)
        addPictures(images);
    if (combo.imageList() != &images)
        combo.setImageList(&images);

    // The drive list stays in use under the combo: addDrives reads its entries, and
    // FolderComboClick sets its drive.
    combo.setGeometry(drive.geometry());
    forms::ComboItems &items = combo.comboItems();
    if (!places.keepEntries)
        items.clear();

    items.add(0, QStringLiteral("mycomputer"), QStringLiteral("My Computer"), picComputer, 0);
    items.add(0, QStringLiteral("desktop"), QStringLiteral("Desktop Folder"), picDesktop, 1);
    // The folder is a Windows path, so it is turned into a host path before Qt can test it.
    // Without an existing folder the entry is left out.
    const QString documents = documentsFolder();
    if (!documents.isEmpty() && QFileInfo(platform::toHost(documents)).isDir())
        items.add(0, QStringLiteral("mydocuments"), QStringLiteral("My Documents"), picDocuments,
                  1);
    items.add(0, QStringLiteral("pictavo"), QStringLiteral("Pictavo"), picProgram, 0);
    items.add(0, QStringLiteral("favfolder"), QStringLiteral("Favorite Folder"), picFolder, 1);
    items.add(0, QStringLiteral("slides"), QStringLiteral("Slides Folder"), picFolder, 1);
    if (!places.addonSetName.isEmpty())
        items.add(0, QStringLiteral("bonus"), QStringLiteral("Add-on Set Folder"), picFolder, 1);

    // The heading is added only if at least one slot has a caption, so it is followed by a quick
    // folder, which the click on the heading relies on. Index 0 of the arrays is not used.
    bool anyQuick = false;
    for (int i = 1; i <= 12; ++i)
        anyQuick = anyQuick || !places.quickFolderName[i].isEmpty();
    if (anyQuick) {
        items.add(0, QStringLiteral("quick"), QStringLiteral("Quick Folders"), picQuickHeading, 0);
        for (int i = 1; i <= 12; ++i) {
            // The key holds the slot number, not the position in the list: captions in slots 2 and
            // 5 alone give "quick2" and "quick5", which lead back to the right paths.
            if (!places.quickFolderName[i].isEmpty())
                items.add(0, QStringLiteral("quick%1").arg(i), places.quickFolderName[i],
                          picQuickFolder, 1);
        }
    }
    // Must come before addDrives, which moves the selection to the current drive if it finds it;
    // the other way round the desktop would always win.
    select(combo, QStringLiteral("desktop"));

    addDrives(drive, combo);
    showSelectedTip(combo);
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
}

void FolderComboClick(forms::ImageCombo &combo, forms::DriveListBox &drive, forms::DirListBox &dir,
                      const FolderPlaces &places)
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // A pick from the open list hands the keyboard to the folder list; a key stepping the
    // closed box leaves it there for the next step.
    if (!combo.steppingByKey())
        dir.setFocus();
    forms::DoEvents();

    // Read only after the events above have run, so a selection changed by them is the one that
    // gets opened.
    forms::ComboItem picked = combo.selectedItem();
    const QString heading = picked.key();
    if (heading == QStringLiteral("mycomputer")) {
        select(combo, QStringLiteral("desktop"));
    } else if (heading == QStringLiteral("pictavo")) {
        select(combo, QStringLiteral("favfolder"));
    } else if (heading == QStringLiteral("quick")) {
        // The first quick folder shown under the heading: slot 1 may have no caption.
        forms::ComboItem next = combo.comboItems().item(picked.index() + 1);
        if (next.key().startsWith(QStringLiteral("quick")))
            next.setSelected(true);
    }

    // Read again, because a heading has just passed its selection on to the entry below it.
    picked = combo.selectedItem();
    const QString key = picked.key();
    QString folder;
    if (key == QStringLiteral("desktop")) {
        folder = desktopFolder();
    } else if (key == QStringLiteral("mydocuments")) {
        folder = documentsFolder();
    } else if (key == QStringLiteral("favfolder")) {
        folder = places.favoriteFolder;
    } else if (key == QStringLiteral("slides")) {
        folder = places.appPath + QStringLiteral("Slides\\");
    } else if (key == QStringLiteral("bonus")) {
        folder = places.appPath + QStringLiteral("Bonus\\");
    } else if (key.startsWith(QStringLiteral("quick"))) {
        // The number starts after the five letters of "quick": "quick12" gives 12. The bare
        // heading gives 0, which fails the range test, leaves the folder empty and ends in the
        // error message.
        const int slot = key.mid(5).toInt();
        if (slot >= 1 && slot <= 12)
            folder = places.quickFolderPath[slot];
    } else if (key == QStringLiteral("floppya")) {
        folder = QStringLiteral("A:\\");
    } else if (key == QStringLiteral("floppyb")) {
        folder = QStringLiteral("B:\\");
    } else {
        // Drive entries start with their letter, so "C: [SYSTEM]" gives "C:\". The floppy texts
        // start with "Floppy" and would give "Fl\", which is why they have branches of their own.
        folder = picked.text().left(2) + u'\\';
    }

    // An empty folder (a place the settings leave unset) fails like a missing one instead of
    // opening whatever the current folder is.
    rt::Error error =
        folder.isEmpty() ? rt::Error{rt::errPathNotFound} : drive.setDrive(folder.left(1));
    // The folder is tried only once its drive has been accepted, and the one error variable
    // carries whichever step failed into the message.
    if (!error.failed())
        error = dir.setPath(folder);
    if (error.failed()) {
        forms::MsgBox(QStringLiteral("Unable to open the selected folder/drive.") +
                          MainModule::CrLf2 + error.description() + QStringLiteral("..."),
                      forms::vbExclamation, places.messageTitle);
        drive.setDrive(places.appPath.left(2));
        QString app = places.appPath;
        // "C:\PICTAVO\" loses its last backslash, but "C:\", three characters long, keeps it,
        // since "C:" alone does not name the root.
        if (app.endsWith(u'\\') && app.size() > 3)
            app.chop(1);
        dir.setPath(app);
        // The combo still shows the entry that failed; this brings it back in line with the
        // program folder.
        SelectFolderComboItem(app, combo, places);
    }

    showSelectedTip(combo);
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
}

void SelectFolderComboItem(const QString &path, forms::ImageCombo &combo,
                           const FolderPlaces &places)
{
    const QString wanted = withBackslash(path).toUpper();
    // Compares without regard to case or a missing last backslash. An unset place matches nothing,
    // not even an empty path.
    auto is = [&wanted](const QString &folder) {
        return !folder.isEmpty() && withBackslash(folder).toUpper() == wanted;
    };

    QString key;
    // The first match wins, from the user's own places to the general ones: a favorite folder that
    // is also the desktop is shown as the favorite, not as the desktop.
    if (is(places.favoriteFolder)) {
        key = QStringLiteral("favfolder");
    } else {
        for (int i = 1; i <= 12 && key.isEmpty(); ++i) {
            if (is(places.quickFolderPath[i]))
                key = QStringLiteral("quick%1").arg(i);
        }
    }
    if (key.isEmpty()) {
        if (is(desktopFolder()))
            key = QStringLiteral("desktop");
        else if (is(documentsFolder()))
            key = QStringLiteral("mydocuments");
        else if (!places.appPath.isEmpty() && is(places.appPath + QStringLiteral("SLIDES\\")))
            key = QStringLiteral("slides");
        else if (!places.appPath.isEmpty() && is(places.appPath + QStringLiteral("BONUS\\")))
            key = QStringLiteral("bonus");
    }

    if (!key.isEmpty()) {
        select(combo, key);
    } else {
        // The space after the colon fits the drive texts: "c:\art" looks for an entry starting
        // with "C: ". Quick folders are passed over because their captions are free text and might
        // start the same way.
        const QString start = path.left(2).toUpper() + u' ';
        const forms::ComboItems &items = combo.comboItems();
        for (int i = 1; i <= items.count(); ++i) {
            forms::ComboItem item = items.item(i);
            if (item.text().toUpper().startsWith(start) &&
                !item.key().startsWith(QStringLiteral("quick"))) {
                item.setSelected(true);
                break;
            }
        }
    }
    showSelectedTip(combo);
}

} // namespace ModuleIO
