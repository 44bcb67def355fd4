/*
 * Checks a combo box that offers places and drives as folders to go to. FillFolderCombo builds the
 * entries and pictures from a FolderPlaces and the drive list, FolderComboClick opens the selected
 * entry in the folder list, and SelectFolderComboItem goes the other way, from a path to the entry
 * for it. Entries are told apart by key, such as slides or 1hd, and tests change the places or the
 * drive map before filling, because the entries are made in that call.
 */
#include "KitFixture.h"

#include "DirListBox.h"
#include "DriveListBox.h"
#include "Drives.h"
#include "ImageCombo.h"
#include "ImageList.h"
#include "ModuleIOFolderCombo.h"
#include "MsgBox.h"
#include "Network.h"
#include "Pointer.h"
#include "SpecialFolders.h"

#include <QDir>
#include <QWidget>

using ModuleIO::FolderPlaces;

class ModuleIOFolderComboTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        places.appPath = QStringLiteral("C:\\Pictavo\\");
        places.favoriteFolder = QStringLiteral("C:\\Favourite\\");
        QDir().mkpath(hostC() + QStringLiteral("/Favourite"));
        QDir().mkpath(hostApp() + QStringLiteral("/Slides"));
        window = std::make_unique<QWidget>();
        drive = new forms::DriveListBox(window.get());
        drive->setGeometry(16, 58, 384, 21);
        dir = new forms::DirListBox(window.get());
        combo = new forms::ImageCombo(window.get());
        images = new forms::ImageList(window.get());
    }

    void TearDown() override
    {
        // Deleting the window deletes the four controls parented to it, so the raw pointers end
        // here. It goes while the base fixture is still up.
        window.reset();
        KitTest::TearDown();
    }

    void mapDrives(const QString &map)
    {
        // A map entry reads letter=host folder:kind, with an optional label after a further colon,
        // and semicolons stand between entries. The order matters: the variable is set first,
        // reinitialise() takes it up, and refresh() then makes the drive list show the new drives.
        qputenv("PICTAVO_DRIVES", map.toLocal8Bit());
        reinitialise();
        drive->refresh();
    }

    void fill() { ModuleIO::FillFolderCombo(*drive, *combo, *images, places); }

    QStringList keys() const
    {
        QStringList list;
        for (int i = 1; i <= combo->comboItems().count(); ++i)
            list << combo->comboItems().item(i).key();
        return list;
    }

    QString selectedKey() const { return combo->selectedItem().key(); }

    void pick(const QString &key)
    {
        // The handler is given no key, so the entry has to be selected before it is called.
        combo->comboItems().item(key).setSelected(true);
        ModuleIO::FolderComboClick(*combo, *drive, *dir, places);
    }

    FolderPlaces places;
    std::unique_ptr<QWidget> window;
    forms::DriveListBox *drive = nullptr;
    forms::DirListBox *dir = nullptr;
    forms::ImageCombo *combo = nullptr;
    forms::ImageList *images = nullptr;
};

TEST_F(ModuleIOFolderComboTest, PlacesWithoutQuickFoldersOrAddOnSet)
{
    fill();
    const QStringList list = keys();
    // slides is the last place before the drives here, so its index plus one is the number of
    // places. If it were missing, indexOf would give -1, the slice would be empty and the
    // comparison would fail.
    const int drives = list.indexOf(QStringLiteral("slides")) + 1;
    const bool documents = list.contains(QStringLiteral("mydocuments"));
    QStringList expected = {QStringLiteral("mycomputer"), QStringLiteral("desktop")};
    if (documents)
        expected << QStringLiteral("mydocuments");
    expected << QStringLiteral("pictavo") << QStringLiteral("favfolder")
             << QStringLiteral("slides");
    EXPECT_EQ(list.mid(0, drives), expected);
    EXPECT_FALSE(list.contains(QStringLiteral("quick")));
    EXPECT_FALSE(list.contains(QStringLiteral("bonus")));
    EXPECT_EQ(combo->geometry(), drive->geometry());
    // An empty image list receives the full set of 12 pictures, which the entries refer to by
    // number.
    EXPECT_EQ(images->count(), 12);
    EXPECT_EQ(combo->comboItems().item("desktop").indentation(), 1);
    EXPECT_EQ(combo->comboItems().item("desktop").image(), forms::ImageRef(1));
    EXPECT_EQ(combo->toolTip(), combo->selectedItem().text());
}

TEST_F(ModuleIOFolderComboTest, QuickFoldersWithCaptionsAndTheAddOnSet)
{
    // Slots 2 and 5 keep their own numbers in the keys; the unnamed slots between them get no
    // entry.
    places.quickFolderName[2] = QStringLiteral("Holidays");
    places.quickFolderName[5] = QStringLiteral("Cats");
    places.addonSetName = QStringLiteral("Nature");
    fill();
    const QStringList list = keys();
    const int heading = list.indexOf(QStringLiteral("quick"));
    ASSERT_GE(heading, 0);
    // The slice starts one before the heading to show that the add-on set's entry stands directly
    // above it.
    EXPECT_EQ(list.mid(heading - 1, 4),
              QStringList({QStringLiteral("bonus"), QStringLiteral("quick"),
                           QStringLiteral("quick2"), QStringLiteral("quick5")}));
    EXPECT_EQ(combo->comboItems().item("quick5").text(), QStringLiteral("Cats"));
    EXPECT_EQ(combo->comboItems().item("quick5").image(), forms::ImageRef(9));
    EXPECT_EQ(combo->comboItems().item("quick").indentation(), 0);
}

TEST_F(ModuleIOFolderComboTest, EachDriveKindHasItsKeyTextAndPicture)
{
    for (const char *folder : {"/share", "/hd", "/stick"})
        QDir().mkpath(base() + QString::fromUtf8(folder));
    // No folder is made for F:, yet the drive still gets its entry. Keys number the drives within
    // their kind, so C: and G: are 1hd and 2hd while E: is 1remove; the floppy carries its letter
    // instead.
    mapDrives(QStringLiteral("A=%1:removable;C=%2:fixed;E=%3/stick:removable;F=%3/nocd:cdrom;"
                             "G=%3/hd:fixed:Photos;X=%3/share:remote")
                  .arg(hostA(), hostC(), base()));
    // Set before filling, because the fill selects the entry of the drive list's current drive: G:
    // gives 2hd at the end.
    ASSERT_FALSE(drive->setDrive(QStringLiteral("G")).failed());
    ASSERT_EQ(drive->drive(), QStringLiteral("g: [Photos]"));
    fill();

    const forms::ComboItems &items = combo->comboItems();
    EXPECT_EQ(items.item("floppya").text(), QStringLiteral("Floppy Drive A:\\"));
    EXPECT_EQ(items.item("floppya").image(), forms::ImageRef(2));
    EXPECT_EQ(items.item("1cdrom").text(), QStringLiteral("F: CD-ROM Drive"));
    EXPECT_EQ(items.item("1cdrom").image(), forms::ImageRef(4));
    // X: is the last drive of the map, so the drive list's last line is the text to expect, in
    // capitals.
    EXPECT_EQ(items.item("1net").text(), drive->list(drive->listCount() - 1).toUpper());
    EXPECT_EQ(items.item("1net").image(), forms::ImageRef(11));
    // Fixed disks are labelled disks: C:, the home folder's stand-in, by its folder's name and
    // G: by the label its map entry names.
    const struct
    {
        const char *key;
        const char *text;
        int picture;
    } drives[] = {
        {"1hd", "C: [C]", 3},
        {"2hd", "G: [PHOTOS]", 3},
        // A drive without a label that is neither A:, B: nor a CD-ROM drive.
        {"1remove", "E: Removeable Disk", 12},
    };
    for (const auto &row : drives) {
        SCOPED_TRACE(row.key);
        const forms::ComboItem item = items.item(QString::fromLatin1(row.key));
        ASSERT_FALSE(item.isNull());
        EXPECT_EQ(item.text(), QString::fromLatin1(row.text));
        EXPECT_EQ(item.image(), forms::ImageRef(row.picture));
        EXPECT_EQ(item.indentation(), 0);
    }
    EXPECT_EQ(selectedKey(), QStringLiteral("2hd"));
}

TEST_F(ModuleIOFolderComboTest, AFilledImageListGetsNoSecondSet)
{
    // A single picture already makes the list count as filled.
    images->add(QIcon(QPixmap(16, 16)));
    fill();
    EXPECT_EQ(images->count(), 1);

    FolderPlaces web = places;
    web.addPicturesAlways = true;
    web.keepEntries = true;
    const int before = combo->comboItems().count();
    combo->comboItems().clear();
    combo->comboItems().add(0, QStringLiteral("own"), QStringLiteral("Own"));
    ModuleIO::FillFolderCombo(*drive, *combo, *images, web);
    // The one picture already there plus the set of 12.
    EXPECT_EQ(images->count(), 13);
    EXPECT_EQ(combo->comboItems().item(1).key(), QStringLiteral("own"));
    EXPECT_EQ(combo->comboItems().count(), before + 1);
}

TEST_F(ModuleIOFolderComboTest, DesktopAndDocumentsAreTheSpecialFolders)
{
    const QString desktop = platform::specialfolders::path(win::CSIDL_DESKTOPDIRECTORY);
    ASSERT_FALSE(desktop.isEmpty());
    EXPECT_EQ(ModuleIO::desktopFolder(), desktop + u'\\');
    EXPECT_EQ(ModuleIO::documentsFolder(),
              platform::specialfolders::path(win::CSIDL_PERSONAL) + u'\\');
    fill();
    EXPECT_TRUE(combo->comboItems().contains(QStringLiteral("mydocuments")));

    pick(QStringLiteral("desktop"));
    EXPECT_EQ(dir->path().toUpper(), desktop.toUpper());
    EXPECT_EQ(selectedKey(), QStringLiteral("desktop"));
}

TEST_F(ModuleIOFolderComboTest, SelectsTheEntryOfAFolder)
{
    places.quickFolderName[3] = QStringLiteral("Three");
    places.quickFolderPath[3] = QStringLiteral("C:\\Three\\");
    places.addonSetName = QStringLiteral("Nature");
    fill();
    // C: may be a fixed or a removable drive here, which decides its key.
    const QString cKey = combo->comboItems().contains(QStringLiteral("1hd"))
                             ? QStringLiteral("1hd")
                             : QStringLiteral("1remove");
    // Paths match whatever their letter case and with or without the closing backslash. A folder
    // without an entry of its own falls back to its drive's; C:\Pictavo does too, although there
    // is a pictavo heading.
    const struct
    {
        QString path;
        QString key;
    } cases[] = {
        {QStringLiteral("c:\\favourite"), QStringLiteral("favfolder")},
        {QStringLiteral("C:\\THREE"), QStringLiteral("quick3")},
        {ModuleIO::desktopFolder(), QStringLiteral("desktop")},
        {QStringLiteral("C:\\Pictavo\\slides"), QStringLiteral("slides")},
        {QStringLiteral("C:\\Pictavo\\Bonus\\"), QStringLiteral("bonus")},
        {QStringLiteral("C:\\Pictavo"), cKey},
        {QStringLiteral("c:\\Elsewhere"), cKey},
    };
    for (const auto &row : cases) {
        // Puts the selection elsewhere first, so that no row passes on what the row before it
        // left; the last two expect the same key.
        combo->comboItems().item("mycomputer").setSelected(true);
        ModuleIO::SelectFolderComboItem(row.path, *combo, places);
        EXPECT_EQ(selectedKey(), row.key) << row.path.toStdString();
        EXPECT_EQ(combo->toolTip(), combo->selectedItem().text());
    }
    // The floppy entries read "Floppy Drive A:\": a path on A: keeps the selection.
    combo->comboItems().item("slides").setSelected(true);
    ModuleIO::SelectFolderComboItem(QStringLiteral("A:\\"), *combo, places);
    EXPECT_EQ(selectedKey(), QStringLiteral("slides"));
}

TEST_F(ModuleIOFolderComboTest, HeadingsOpenThePlaceUnderThem)
{
    QDir().mkpath(hostC() + QStringLiteral("/Cats"));
    places.quickFolderName[4] = QStringLiteral("Cats");
    places.quickFolderPath[4] = QStringLiteral("C:\\Cats\\");
    fill();

    pick(QStringLiteral("quick"));
    // Slot 4 is the only one named, so the heading leads to it.
    EXPECT_EQ(selectedKey(), QStringLiteral("quick4"));
    EXPECT_EQ(dir->path(), QStringLiteral("C:\\Cats"));

    pick(QStringLiteral("pictavo"));
    // The pictavo heading passes the choice on to the favourite folder, not to the program folder
    // itself.
    EXPECT_EQ(selectedKey(), QStringLiteral("favfolder"));
    EXPECT_EQ(dir->path(), QStringLiteral("C:\\Favourite"));

    pick(QStringLiteral("slides"));
    EXPECT_EQ(dir->path(), QStringLiteral("C:\\Pictavo\\Slides"));
    EXPECT_EQ(combo->toolTip(), QStringLiteral("Slides Folder"));
    EXPECT_FALSE(forms::isBusy());
}

TEST_F(ModuleIOFolderComboTest, AFolderThatCannotBeOpenedIsReportedAndTheProgramFolderShown)
{
    places.quickFolderName[1] = QStringLiteral("Gone");
    places.quickFolderPath[1] = QStringLiteral("C:\\Gone\\");
    fill();
    // Starts somewhere other than the program folder, so that ending there proves a move.
    dir->setPath(QStringLiteral("C:\\Favourite"));
    // The answer is queued before the pick, since the message box opens inside that call.
    driver().answer(forms::vbOK);
    pick(QStringLiteral("quick1"));

    ASSERT_EQ(driver().shown().size(), 1);
    const forms::ShownWindow &box = driver().shown().first();
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("Unable to open the selected folder/drive."
                                                   "\r\n\r\n")));
    EXPECT_TRUE(box.text.endsWith(QStringLiteral("...")));
    EXPECT_EQ(box.icon, forms::vbExclamation);
    EXPECT_EQ(box.title, QStringLiteral("Pictavo"));
    EXPECT_EQ(dir->path(), QStringLiteral("C:\\Pictavo"));
    EXPECT_NE(selectedKey(), QStringLiteral("quick1"));
}
