/*
 * Drives the dialogs that build and delete slide show packages, and checks what lands on disk,
 * which message boxes come up and which choices are remembered. A test lays out shows, media and a
 * program folder under a host folder that stands for drive C:, points the dialog at a source and a
 * destination, queues the answers and runs the command. The answers must be queued first, because
 * the boxes open and close inside the command. Results are read back as bytes, folder listings,
 * INI values and box texts.
 */
#include "FileDialogTest.h"

#include "Application.h"
#include "DelPackageFrm.h"
#include "DirListBox.h"
#include "DriveListBox.h"
#include "Drives.h"
#include "FileDrop.h"
#include "FileListBox.h"
#include "Fixtures.h"
#include "Forms.h"
#include "MainModuleRecent.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "ModuleINI.h"
#include "ModuleIO.h"
#include "ModuleIOPackage.h"
#include "ModuleIOSettings.h"
#include "ModuleSlides.h"
#include "PackageChecksum.h"
#include "PackageFrm.h"
#include "Pointer.h"
#include "Profile.h"
#include "ProgramFolderFiles.h"
#include "Runtime.h"
#include "RuntimeFiles.h"
#include "SessionEndRun.h"
#include "ShowFiles.h"
#include "WaitCopyFrm.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <optional>

using showfiles::q;
using namespace ModuleIO;

namespace {

// Gives a source file recognisable bytes, so that a copy can be traced to its origin. Byte i is
// (seed * 7 + i) % 251: seed 1 starts 7, 8, 9 and seed 3 starts 21, 22, 23. The seeds used here, 1
// to 5, therefore differ from the first byte on, which tells the two files named a.jpg apart by
// content as well as by length.
QByteArray counting(int size, int seed)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((seed * 7 + i) % 251);
    return bytes;
}

// The helpers that read a package back look in C:\Packages\Trip whatever destination dialog() was
// given. A test that builds somewhere else has to read its results itself.
class PackageFrmTest : public FileDialogTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the hooks and the form exist
        // only while its surroundings stand.
        FileDialogTest::SetUp();
        MainModule::KeepRecent = true;
        m_hooks.emplace(MainModule::installRecentListHooks());
    }
    void TearDown() override
    {
        // The dialog is one shared instance, so it is dropped before the hooks and the base
        // fixture go. The next get() then starts with a new form that loads the stored choices
        // again.
        forms::Form<PackageFrm>::unload();
        m_hooks.reset();
        FileDialogTest::TearDown();
    }

    // The program folder's files a package takes.
    void programFiles(const QStringList &names)
    {
        // The content is the file's own name, so a copied file can be told from a generated one: a
        // packaged SETUP.LST that reads "SETUP.LST" came straight from the program folder.
        for (const QString &name : names)
            file(QStringLiteral("Pictavo/") + name, name.toLatin1());
    }
    // The program folder as this build lays it out, from the build's own list of it (but the
    // entries left out): its programs are small executable scripts, its help and icons folders
    // hold a few pages and pictures, each other file holds its name.
    void buildProgramFolder(const QStringList &leftOut = {})
    {
        // The folder is emptied first, so that an entry left out now is really missing even if an
        // earlier call in the same test wrote it.
        QDir(hostApp()).removeRecursively();
        QDir().mkpath(hostApp());
        for (const QString &entry : ProgramFolderFiles::builtEntries()) {
            if (leftOut.contains(entry))
                continue;
            // The two folders are matched before the test for a dot, because "help" and "icons"
            // have none either and would otherwise be written as programs.
            if (entry == u"help") {
                for (const char *page :
                     {"PICTAVO/index.html", "PICTAVO/10.html", "Traydock/index.html", "help.css"})
                    file(QStringLiteral("Pictavo/help/") + QString::fromLatin1(page), page);
            } else if (entry == u"icons") {
                file(QStringLiteral("Pictavo/icons/pictavo-help.svg"), "<svg/>");
            } else if (!entry.contains(u'.')) {
                // An entry without a dot in its name counts as a program. It gets the owner's
                // execute right, which lets a test check that packaging carries the permission
                // over and not just the bytes.
                file(QStringLiteral("Pictavo/") + entry, "#!/bin/sh\n");
                QFile::setPermissions(hostApp() + u'/' + entry,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            } else {
                file(QStringLiteral("Pictavo/") + entry, entry.toLatin1());
            }
        }
    }
    // The closing note's line of program files left out; empty when it has none.
    static QString leftOutProgramFiles(const QString &note)
    {
        // The heading must match the note's wording exactly, line end included. The names stand on
        // the one line after it, so the text is cut at the next carriage return. A changed heading
        // would read as "nothing left out", which is why tests also compare against non-empty
        // lists.
        const QString heading = QStringLiteral("These program files are not on this computer and "
                                               "are not in the package:\r\n");
        const qsizetype at = note.indexOf(heading);
        return at < 0 ? QString() : note.mid(at + heading.size()).section(u'\r', 0, 0);
    }
    // C:\Shows\Trip.pxs: a relative slide, one in a sub-folder of the show's folder, and one of
    // the first one's name from another folder, with a slide sound, a texture and a CD track.
    QString tripShow(const QStringList &header = showfiles::header30())
    {
        // Each media file has its own size and seed. The slides use the three pictures in the
        // order Shows\a.jpg, Trip\b.jpg, Other\a.jpg, so the second a.jpg is the one that has to
        // take another name when all three go into one folder.
        file("Shows/a.jpg", counting(400, 1));
        file("Shows/Trip/b.jpg", counting(300, 2));
        file("Other/a.jpg", counting(500, 3));
        file("Sounds/ding.wav", counting(200, 4));
        file("Textures/tile.bmp", counting(150, 5));
        using showfiles::slide;
        return file("Shows/Trip.pxs",
                    showfiles::lines(header + slide("a.jpg", "C:\\Sounds\\ding.wav") +
                                     slide("Trip\\b.jpg", {}, "C:\\Textures\\tile.bmp") +
                                     slide("C:\\Other\\a.jpg", "3")));
    }
    // Points the shared dialog at a show and a destination without pressing anything. The show is
    // selected by looking its name up in the file list with an exact, case-sensitive comparison. A
    // name that is not listed, or an empty one, selects nothing here and raises no error.
    PackageFrm &dialog(const QString &source, const QString &showName, const QString &package)
    {
        PackageFrm &d = forms::Form<PackageFrm>::get();
        d.Drive1->setDrive(QStringLiteral("C:"));
        d.Dir1->setPath(source);
        for (int i = 0; i < d.File1->listCount(); ++i) {
            if (d.File1->list(i) == showName)
                d.File1->setListIndex(i);
        }
        // The drive is taken from the first two characters of the destination, "C:" for
        // "C:\Packages\Trip", so the path has to begin with a drive letter.
        d.Drive2->setDrive(package.left(2));
        d.Dir2->setPath(package);
        return d;
    }
    // Builds with the confirmation answered Yes and every later box answered OK.
    void build(PackageFrm &d, const QString &name, const QString &size, bool runtime)
    {
        // The three inputs are set on each build, since the form may open with choices remembered
        // from an earlier one. Exactly two answers are queued, which fits an empty destination. A
        // folder that already holds files raises more questions, and a test of that case queues
        // its answers itself.
        d.txtName->setText(name);
        d.txtSize->setText(size);
        d.CheckRuntime->setChecked(runtime);
        driver().answer(forms::vbYes); // Create the above package?
        driver().answer(forms::vbOK);  // the closing note
        d.CmdPackage_Click();
    }
    QByteArray packaged(const QString &relative) const
    {
        // The path is given with forward slashes relative to the package folder, because the file
        // is read through the host's file system and not through the emulated drive.
        return readFile(hostC() + QStringLiteral("/Packages/Trip/") + relative);
    }
    QStringList packageEntries(const QString &relative = {}) const
    {
        // Hidden entries are listed too, so that a leftover working file cannot go unnoticed.
        // Sorting is case-sensitive, which puts "SLIDES" before "Showplay.INI" and "a (2).jpg"
        // before "a.jpg"; expected lists have to be written in that order.
        return QDir(hostC() + QStringLiteral("/Packages/Trip/") + relative)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    QStringList packagesFolder() const
    {
        // Lists the parent of the package folder. Tests expect just "Trip" here, which shows that
        // a build, finished or stopped, removed any working folder it had put beside its
        // destination.
        return QDir(hostC() + QStringLiteral("/Packages"))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    // The first `count` bootstrap files of the package's setup list and the program setup
    // runs, read as setup reads them, through the profile functions.
    static QStringList bootstrapOfSetupList(int count, QString &program)
    {
        const QString setupList = QStringLiteral("C:\\Packages\\Trip\\SETUP.LST");
        QStringList files;
        // Keys are counted from 1, and a key that is missing yields an empty string. Asking for
        // one more than the list should hold therefore proves where it ends. The lookup ignores
        // case, so FILE1 also finds an entry written as File1.
        for (int n = 1; n <= count; ++n) {
            QString value;
            win::GetPrivateProfileString("BootStrap", QStringLiteral("FILE%1").arg(n), "", value,
                                         setupList);
            files << value;
        }
        win::GetPrivateProfileString("Setup", "Setup", "", program, setupList);
        return files;
    }
    // A golden file of tests/fixtures/package-golden, compared line by line for a readable
    // failure.
    void expectGolden(const QByteArray &actual, const QString &golden)
    {
        // The comparison covers every byte, line ends included. Both sides are turned into
        // std::string because the test library prints a line difference for those when they do not
        // match.
        const QByteArray expected = readFixture(QStringLiteral("package-golden/") + golden);
        EXPECT_EQ(actual.toStdString(), expected.toStdString()) << golden.toStdString();
    }

private:
    // Held as an optional so that the hooks can be installed in SetUp and released at a chosen
    // point in TearDown, before the base fixture is taken down, and not only when the fixture
    // object is destroyed.
    std::optional<MainModule::RecentListHooks> m_hooks;
};

} // namespace

// The player build generates its own SETUP.LST and Showplay.INI, so both are compared with golden
// files, while the other program files are plain copies.
TEST_F(PackageFrmTest, APlayerPackageHoldsTheShowItsMediaAndASetupListWithTheChecksum)
{
    programFiles({"SHOWPLAY.EXE", "Showplay.TXT", "BLANK.WAV", "SETUP.EXE"});
    tripShow();
    PackageFrm &d = dialog(QStringLiteral("C:\\Shows\\"), QStringLiteral("Trip.pxs"),
                           folder(QStringLiteral("Packages/Trip")));
    build(d, QStringLiteral("Our Trip"), QStringLiteral("1"), true);

    EXPECT_FALSE(forms::Form<PackageFrm>::isLoaded());
    // Checked with ASSERT because the next line takes the last box, which must not be done on an
    // empty list.
    ASSERT_FALSE(driver().shown().isEmpty());
    const QString note = driver().shown().last().text;
    EXPECT_TRUE(note.startsWith(QStringLiteral("The slide show package \"Our Trip\" has been "
                                               "created in the directory:\r\n\r\nC:\\Packages\\"
                                               "Trip\\")))
        << note.toStdString();
    EXPECT_TRUE(note.contains(QStringLiteral("OLEAUT32.DLL"))); // not on this computer

    // Two files named a.jpg from different folders both arrive, each under its own name.
    EXPECT_EQ(packageEntries(QStringLiteral("SLIDES")),
              (QStringList{"Trip.pxs", "a (2).jpg", "a.jpg", "b.jpg", "ding.wav", "tile.bmp"}));
    // The slide that comes first in the show keeps the name a.jpg. The one from C:\Other becomes
    // "a (2).jpg", and comparing bytes shows that the two were not swapped or overwritten.
    EXPECT_EQ(packaged(QStringLiteral("SLIDES/a.jpg")), counting(400, 1));
    EXPECT_EQ(packaged(QStringLiteral("SLIDES/a (2).jpg")), counting(500, 3));
    expectGolden(packaged(QStringLiteral("SLIDES/Trip.pxs")), QStringLiteral("player-Trip.pxs"));
    expectGolden(packaged(QStringLiteral("SETUP.LST")), QStringLiteral("player-SETUP.LST"));
    expectGolden(packaged(QStringLiteral("Showplay.INI")), QStringLiteral("player-Showplay.INI"));
    EXPECT_EQ(packageEntries(), (QStringList{"BLANK.WAV", "SETUP.EXE", "SETUP.LST", "SHOWPLAY.EXE",
                                             "SLIDES", "Showplay.INI", "Showplay.TXT"}));
    // Nothing of the build is left beside the package.
    EXPECT_EQ(packagesFolder(), QStringList{"Trip"});

    // What setup reads of the list through the profile functions, and what the player takes
    // back of it.
    QString program;
    // Ten entries are asked for and the last must be empty, so the list has to hold all the
    // bootstrap files, in order, and nothing after them.
    EXPECT_EQ(bootstrapOfSetupList(10, program), bootstrapFiles() << QString());
    EXPECT_EQ(program, QStringLiteral("SHOWPLAY.EXE"));
    const QString list = QString::fromLatin1(packaged(QStringLiteral("SETUP.LST")));
    // Recomputes the checksum from the packaged files and compares it with the one stored in the
    // setup list. The pictures are given in slide order, a.jpg, b.jpg, a (2).jpg, and under their
    // packaged names; the sound and the texture take no part in the input.
    ModuleSlides::checksum::Input input;
    for (const char *name : {"a.jpg", "b.jpg", "a (2).jpg"})
        input.slideFiles << QStringLiteral("C:\\Packages\\Trip\\SLIDES\\") + name;
    input.showFileName = QStringLiteral("Trip.pxs");
    input.showFilePath = QStringLiteral("C:\\Packages\\Trip\\SLIDES\\Trip.pxs");
    EXPECT_EQ(ModuleSlides::checksum::checksumFromSetupList(list),
              ModuleSlides::checksum::buildPackageChecksum(input).text);

    // The package's copy of the show is the last one, the choices are remembered.
    EXPECT_EQ(MainModule::LastSlideShow, QStringLiteral("C:\\Packages\\Trip\\SLIDES\\Trip.pxs"));
    // GetIniValue names no file: it reads the one loaded last. The settings are loaded again from
    // disk so that the check sees what was stored, and the cache is cleared afterwards so that
    // later reads do not get these values.
    ModuleINI::LoadIniFile(settingsFilePath());
    EXPECT_EQ(ModuleINI::GetIniValue("Package", "PackageName"), QStringLiteral("Our Trip"));
    EXPECT_EQ(ModuleINI::GetIniValue("Package", "PackageSource"),
              QStringLiteral("C:\\Shows\\Trip.pxs"));
    EXPECT_EQ(ModuleINI::GetIniValue("Package", "PackageRuntime"), QStringLiteral("True"));
    ModuleINI::ClearIniCache();
}

// A missing sound or texture is reported and left out, whereas a missing picture makes the whole
// build fail, as a later test shows.
TEST_F(PackageFrmTest, AShowWithAMissingSoundAndTexturePackagesTheRestAndNamesThem)
{
    programFiles({"SHOWPLAY.EXE", "Showplay.TXT", "BLANK.WAV", "SETUP.EXE"});
    tripShow();
    // The files are removed only after tripShow() has written the show, so the show still names
    // them.
    QFile::remove(hostC() + QStringLiteral("/Sounds/ding.wav"));
    QFile::remove(hostC() + QStringLiteral("/Textures/tile.bmp"));
    PackageFrm &d = dialog(QStringLiteral("C:\\Shows\\"), QStringLiteral("Trip.pxs"),
                           folder(QStringLiteral("Packages/Trip")));

    // The estimate counts what is there (the show file and its three slides: under 0.05MB)
    // instead of giving up.
    d.CmdSize_Click();
    // The three slides have 400 + 300 + 500 = 1200 bytes, and with the small show file that rounds
    // to 0.0 at one decimal. The empty box list below shows that the missing files did not raise a
    // message at this stage.
    EXPECT_EQ(d.txtSize->text(), QStringLiteral("0.0"));
    EXPECT_TRUE(driver().shown().isEmpty());

    build(d, QStringLiteral("Our Trip"), QStringLiteral("1"), true);
    EXPECT_FALSE(forms::Form<PackageFrm>::isLoaded());
    ASSERT_FALSE(driver().shown().isEmpty());
    const QString note = driver().shown().last().text;
    EXPECT_TRUE(note.startsWith(QStringLiteral("The slide show package \"Our Trip\" has been "
                                               "created")))
        << note.toStdString();
    // The missing files are named by their full paths in slide order: the sound belongs to the
    // first slide, the texture to the second. They must be the last thing in the note, hence
    // endsWith.
    EXPECT_TRUE(note.endsWith(QStringLiteral("These files that the slide show names are missing "
                                             "and are not in the package:\r\nC:\\Sounds\\"
                                             "ding.wav\r\nC:\\Textures\\tile.bmp")))
        << note.toStdString();
    EXPECT_EQ(packageEntries(QStringLiteral("SLIDES")),
              (QStringList{"Trip.pxs", "a (2).jpg", "a.jpg", "b.jpg"}));
    // The packaged show names only what the package holds.
    const QByteArray show = packaged(QStringLiteral("SLIDES/Trip.pxs"));
    // The references have to be taken out of the packaged show as well, or it would ask for files
    // the package does not hold.
    EXPECT_FALSE(show.contains("ding.wav"));
    EXPECT_FALSE(show.contains("tile.bmp"));
    // The checksum is worked out over the show as rewritten without the two names. The setup list
    // must match that version, not the source show.
    ModuleSlides::checksum::Input input;
    for (const char *name : {"a.jpg", "b.jpg", "a (2).jpg"})
        input.slideFiles << QStringLiteral("C:\\Packages\\Trip\\SLIDES\\") + name;
    input.showFileName = QStringLiteral("Trip.pxs");
    input.showFilePath = QStringLiteral("C:\\Packages\\Trip\\SLIDES\\Trip.pxs");
    EXPECT_EQ(ModuleSlides::checksum::checksumFromSetupList(
                  QString::fromLatin1(packaged(QStringLiteral("SETUP.LST")))),
              ModuleSlides::checksum::buildPackageChecksum(input).text);
}

TEST_F(PackageFrmTest, AFullPackageCarriesTheSuitesFilesAndItsSetupInformation)
{
    programFiles({"PICTAVO.EXE", "SETUP.EXE", "SETUP.LST", "README.TXT"});
    tripShow();
    PackageFrm &d = dialog(QStringLiteral("C:\\Shows\\"), QStringLiteral("Trip.pxs"),
                           folder(QStringLiteral("Packages/Trip")));
    // build() does not touch this box, so it is ticked beforehand. It is what brings AUTORUN.INF
    // into the package.
    d.CheckAutorun->setChecked(true);
    build(d, QStringLiteral("Our Trip"), QStringLiteral("12"), false);

    // A full package adds 13 megabytes for the program to the size typed: 12 + 13 = 25. The
    // destination is empty, so the confirmation is the very first box and can be read at index 0.
    EXPECT_TRUE(driver().shown().at(0).text.contains(u"SIZE:\t25 (megabytes)"));
    EXPECT_EQ(packageEntries(),
              (QStringList{"AUTORUN.INF", "PICTAVO.EXE", "PICTAVO.INI", "README.TXT", "SETUP.EXE",
                           "SETUP.LST", "SLIDES", "setup.ini"}));
    // The setup list is the program folder's own here. Its placeholder text has no entries to
    // adjust, so it must arrive unchanged.
    EXPECT_EQ(packaged(QStringLiteral("SETUP.LST")), QByteArray("SETUP.LST"));
    expectGolden(packaged(QStringLiteral("PICTAVO.INI")), QStringLiteral("full-PICTAVO.INI"));
    expectGolden(packaged(QStringLiteral("setup.ini")), QStringLiteral("full-setup.ini"));
    EXPECT_EQ(packaged(QStringLiteral("AUTORUN.INF")),
              QByteArray("[AutoRun]\r\nOpen = SETUP.EXE\r\nIcon = PICTAVO.EXE\r\n"));
}

// Builds the same package twice into one folder and answers the second round with a mix of Yes and
// No, to show that a No keeps the existing file and does not stop the build.
TEST_F(PackageFrmTest, PackagingAgainAsksBeforeReplacingAndKeepsWhatTheUserKeeps)
{
    programFiles({"PICTAVO.EXE", "SETUP.EXE", "SETUP.LST"});
    tripShow();
    const QString package = folder(QStringLiteral("Packages/Trip"));
    build(dialog(QStringLiteral("C:\\Shows\\"), QStringLiteral("Trip.pxs"), package),
          QStringLiteral("Our Trip"), QStringLiteral("1"), false);
    // Recorded before the second build. If names were made unique against files already in the
    // folder, a repeat would leave extras such as a further numbered a.jpg, and the listing would
    // no longer match.
    const QStringList slides = packageEntries(QStringLiteral("SLIDES"));
    // These contents differ from what a build writes, so it can be seen afterwards which files
    // were replaced. The extra [Mine] section checks that setup.ini is updated in place and not
    // written anew.
    file("Packages/Trip/SLIDES/ding.wav", "kept sound");
    file("Packages/Trip/PICTAVO.EXE", "kept program");
    file("Packages/Trip/setup.ini", "[Pictavo Setup]\r\nSlideShowName=Old\r\n[Mine]\r\nKeep=1\r\n");

    PackageFrm &d = dialog(QStringLiteral("C:\\Shows\\"), QStringLiteral("Trip.pxs"), package);
    d.txtName->setText(QStringLiteral("New Trip"));
    d.txtSize->setText(QStringLiteral("1"));
    // Boxes of the first build stay in the driver's list, so the position is noted to look only at
    // those of the second.
    const qsizetype before = driver().shown().size();
    // Nine answers for nine boxes, in the order of the list below. The two No answers fall on the
    // sixth box, the sound, and the eighth, the program files; the last OK closes the final note.
    // An added, dropped or moved question shifts the answers that follow it.
    for (int answer : {forms::vbYes, forms::vbYes, forms::vbYes, forms::vbYes, forms::vbYes,
                       forms::vbNo, forms::vbYes, forms::vbNo, forms::vbOK})
        driver().answer(answer);
    d.CmdPackage_Click();
    QStringList asked;
    for (qsizetype i = before; i < driver().shown().size(); ++i)
        asked << driver().shown().at(i).text.section(u'\r', 0, 0);
    // Only the first line of each box is compared. There is one question about an existing image
    // although all three pictures are already there, so a single Yes covers the rest of them.
    EXPECT_EQ(asked, (QStringList{
                         "The selected package directory already has files in it:",
                         "NAME:\tNew Trip",
                         "The selected package directory already has a SLIDES folder in it:",
                         "The destination slide show file (.PXS) already exists:",
                         "This image already exists in the package directory:",
                         "The sound file \"ding.wav\" already exists in the slide show folder.",
                         "The background texture file \"tile.bmp\" already exists in the slide "
                         "show folder.",
                         "It appears that the Pictavo program files are already in the package "
                         "directory.",
                         "The slide show package \"New Trip\" has been created in the "
                         "directory:",
                     }));
    EXPECT_EQ(packageEntries(QStringLiteral("SLIDES")), slides);
    EXPECT_EQ(packaged(QStringLiteral("SLIDES/ding.wav")), QByteArray("kept sound"));
    EXPECT_EQ(packaged(QStringLiteral("SLIDES/a (2).jpg")), counting(500, 3));
    // The No to the program files protects PICTAVO.EXE only. The package's own setup.ini is still
    // written, and takes the new show name.
    EXPECT_EQ(packaged(QStringLiteral("PICTAVO.EXE")), QByteArray("kept program"));
    ModuleINI::LoadIniFile(QStringLiteral("C:\\Packages\\Trip\\setup.ini"));
    EXPECT_EQ(ModuleINI::GetIniValue("Pictavo Setup", "SlideShowName"), QStringLiteral("New Trip"));
    EXPECT_EQ(ModuleINI::GetIniValue("Mine", "Keep"), QStringLiteral("1"));
    ModuleINI::ClearIniCache();
}

// Each refusal must come before anything is written and leave the dialog open, so that the user
// can correct the choice and try again.
TEST_F(PackageFrmTest, TheChecksRefuseUnsuitableDestinationsAndKeepTheDialogOpen)
{
    tripShow();
    // The folder paths end with a backslash, which the rows rely on: windows + "Sub\\" gives a
    // sub-folder, and left(3) gives the root of the drive, such as "C:\".
    const QString windows = GetWindowsFolder();
    const QString system = GetSystemFolder();
    folder(QStringLiteral("Empty"));
    folder(QStringLiteral("Pictavo/SLIDES"));
    folder(QStringLiteral("Packages/Trip/SLIDES"));
    QDir().mkpath(platform::toHost(windows) + QStringLiteral("/Sub"));
    QDir().mkpath(platform::toHost(system));
    const struct
    {
        // The SCOPED_TRACE label, so that a failure tells which row it belongs to.
        const char *what;
        QString source;
        QString package;
        const char *message;
    } rows[] = {
        {"no show files", "C:\\Empty\\", "C:\\Packages\\",
         "No slide show files could be found in the source directory, unable to create a slide "
         "show package."},
        {"program folder", "C:\\Shows\\", "C:\\Pictavo\\",
         "You may not create a slide show package in your Pictavo installation directory:"},
        {"Windows folder", "C:\\Shows\\", windows,
         "You may not create a slide show package in your WINDOWS directory:"},
        {"system folder", "C:\\Shows\\", system,
         "You may not create a slide show package in your WINDOWS\\SYSTEM directory:"},
        {"below the Windows folder", "C:\\Shows\\", windows + "Sub\\",
         "You should not create a slide show package in a WINDOWS sub-directory:"},
        {"root of the Windows drive", "C:\\Shows\\", windows.left(3),
         "You should not create a slide show package in the \"root\" directory of your WINDOWS "
         "drive:"},
        {"program's SLIDES folder", "C:\\Shows\\", "C:\\Pictavo\\SLIDES\\",
         "You should not create a slide show package in your Pictavo \\SLIDES directory:"},
        {"source folder", "C:\\Shows\\", "C:\\Shows\\",
         "You may not create a slide show package in the same directory as the source files."},
        {"destination's SLIDES", "C:\\Packages\\Trip\\SLIDES\\", "C:\\Packages\\Trip\\",
         "You may not create a slide show package where the source file(s) are in the "
         "destination's \\SLIDES directory."},
    };
    // The last row uses this folder as its source. Without a show file in it, the check for an
    // empty source would answer first and the row would test the wrong message.
    file("Packages/Trip/SLIDES/Trip.pxs", "x");
    // One dialog serves all the rows, because a refused attempt must leave it usable for the next
    // one.
    PackageFrm &d = forms::Form<PackageFrm>::get();
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        d.Dir1->setPath(row.source);
        d.Drive2->setDrive(row.package.left(2));
        d.Dir2->setPath(row.package);
        const qsizetype before = driver().shown().size();
        driver().answer(forms::vbOK);
        d.CmdPackage_Click();
        // Exactly one box may appear. A second one would mean that the command went on after
        // refusing, and reading last() below would then check the wrong message.
        ASSERT_EQ(driver().shown().size(), before + 1);
        EXPECT_TRUE(driver().shown().last().text.startsWith(QString::fromLatin1(row.message)))
            << driver().shown().last().text.toStdString();
        EXPECT_EQ(driver().shown().last().title, PackageFrm::Caption);
        EXPECT_TRUE(forms::Form<PackageFrm>::isLoaded());
    }

    // A show selected, a free destination: the name and the size are asked for next.
    d.Dir1->setPath(QStringLiteral("C:\\Shows\\"));
    d.Dir2->setPath(folder(QStringLiteral("Packages/New")));
    // With the screen saver option on, the messages speak of a "screen saver package", which is
    // the wording that the rows expect.
    d.CheckScreenSaver->setChecked(true);
    const struct
    {
        const char *name;
        const char *size;
        int answer;
        const char *message;
    } input[] = {
        {"Untitled", "1", forms::vbNo,
         "You need to give your screen saver package a name first.\r\n\r\nDefault Name:\r\n"
         "\"Trip\""},
        {"Show", "", forms::vbOK,
         "You need to specify the total size of your slide show in megabytes, unable to create "
         "screen saver package..."},
        {"Show", "Unknown", forms::vbNo,
         "You should specify the total size of your screen saver package in megabytes."},
    };
    for (const auto &row : input) {
        SCOPED_TRACE(row.message);
        d.txtName->setText(QString::fromLatin1(row.name));
        d.txtSize->setText(QString::fromLatin1(row.size));
        driver().answer(row.answer);
        d.CmdPackage_Click();
        EXPECT_TRUE(driver().shown().last().text.startsWith(QString::fromLatin1(row.message)))
            << driver().shown().last().text.toStdString();
    }
    EXPECT_TRUE(forms::Form<PackageFrm>::isLoaded());
    EXPECT_TRUE(QDir(hostC() + QStringLiteral("/Packages/New")).isEmpty());
}

// Unlike a refused destination, these failures happen once the build is under way. They close the
// dialog, and the folder must look as it did before, with the user's own notes.txt still in it.
TEST_F(PackageFrmTest, AFailureOrACancelLeavesThePackageFolderAsItWas)
{
    programFiles({"SHOWPLAY.EXE"});
    tripShow();
    const QString package = folder(QStringLiteral("Packages/Trip"));
    file("Packages/Trip/notes.txt", "mine");
    const struct
    {
        const char *what;
        const char *breakIt; // a file of the show to remove or shorten
        bool shorten;
        const char *message;
    } rows[] = {
        {"a missing image", "Other/a.jpg", false,
         "Unable to copy all images to slide show directory..."},
        {"a slide too short for the checksum", "Shows/a.jpg", true,
         "There was a problem creating this package, make sure all of the files in this slide "
         "show still exist and then try again...\r\n\r\nError location code:3"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        // Writes the show and its media again, so the damage done by the previous row is repaired
        // and each row has just one fault.
        tripShow();
        if (row.shorten)
            file(QString::fromLatin1(row.breakIt), "short");
        else
            QFile::remove(hostC() + u'/' + QString::fromLatin1(row.breakIt));
        PackageFrm &d = dialog(QStringLiteral("C:\\Shows\\"), QStringLiteral("Trip.pxs"), package);
        d.txtName->setText(QStringLiteral("Trip"));
        d.txtSize->setText(QStringLiteral("1"));
        d.CheckRuntime->setChecked(true);
        const qsizetype before = driver().shown().size();
        driver().answer(forms::vbYes); // the directory has files: use it anyway
        driver().answer(forms::vbYes); // Create the above package?
        driver().answer(forms::vbOK);  // the failure
        driver().answer(forms::vbOK);  // nothing was written / canceled
        d.CmdPackage_Click();
        // Checked with ASSERT because the lines below pick boxes by position: the failure is the
        // third, at before + 2, and the closing one is the fourth.
        ASSERT_EQ(driver().shown().size(), before + 4);
        EXPECT_TRUE(
            driver().shown().at(before + 2).text.startsWith(QString::fromLatin1(row.message)))
            << driver().shown().at(before + 2).text.toStdString();
        EXPECT_FALSE(driver().shown().last().text.contains(u"has been created"));
        EXPECT_FALSE(forms::Form<PackageFrm>::isLoaded());
        EXPECT_EQ(packageEntries(), QStringList{"notes.txt"});
        EXPECT_EQ(packagesFolder(), QStringList{"Trip"});
        // The build must put the pointer back on its failing paths too, or the program would go on
        // looking busy.
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    }
}

TEST_F(PackageFrmTest, TheOptionBoxesAndTheSizeEstimateKeepTheTotalLabel)
{
    // 1,234,567 bytes: the show file, its two slides (one named twice) and a sound.
    QStringList header = showfiles::header30();
    // The sound is named in the show's header and not by a slide, so the estimate has to look
    // there as well to reach the full total.
    header[2] = QStringLiteral("1");
    header[3] = q(QStringLiteral("C:\\Sounds\\s.wav"));
    const QByteArray show =
        showfiles::lines(header + showfiles::slide("big.jpg") + showfiles::slide("BIG.JPG") +
                         showfiles::slide("small.jpg"));
    file("Shows/Size.pxs", show);
    // The big picture's length is whatever remains after the other parts, so the sum is the same
    // however long the show text is. BIG.JPG names the same file in other case; counting it twice
    // would add about a million bytes and take the result well above 1.2.
    file("Shows/big.jpg", QByteArray(1234567 - 200000 - 30000 - show.size(), 'x'));
    file("Shows/small.jpg", QByteArray(200000, 'y'));
    file("Sounds/s.wav", QByteArray(30000, 'z'));

    PackageFrm &d = dialog(QStringLiteral("C:\\Shows\\"), QStringLiteral("Size.pxs"),
                           folder(QStringLiteral("Packages")));
    EXPECT_EQ(d.txtName->text(), QStringLiteral("Size"));
    d.CmdSize_Click();
    EXPECT_EQ(d.txtSize->text(), QStringLiteral("1.2"));
    // The total is the estimate plus the program's share: 1.2 + 13 = 14.2 for a full package, and
    // 1.2 + 3 = 4.2 once the player is chosen below.
    EXPECT_EQ(d.lblTotSize->text(), QStringLiteral("= 14.2MB"));
    d.CheckMakeDefault->setChecked(true);
    d.CheckRuntime->setChecked(true);
    EXPECT_EQ(d.lblTotSize->text(), QStringLiteral("= 4.2MB"));
    EXPECT_EQ(d.lblReqSize->text(), QStringLiteral("3MB Required +"));
    // isHidden is used because the dialog has not been shown: isVisible would be false for each of
    // its controls, whether or not the form had hidden them.
    EXPECT_TRUE(d.CheckMakeDefault->isHidden());
    EXPECT_TRUE(d.CheckShortcut->isHidden());
    d.CheckRuntime->setChecked(false);
    EXPECT_FALSE(d.CheckMakeDefault->isHidden());
    // Hiding or disabling the box must not clear its tick, so the user's choice is still there
    // when the option comes back into play.
    EXPECT_TRUE(d.CheckMakeDefault->isChecked());
    d.CheckScreenSaver->setChecked(false);
    EXPECT_FALSE(d.CheckMakeDefault->isEnabled());
    EXPECT_TRUE(d.CheckMakeDefault->isChecked());
    d.txtSize->setText(QStringLiteral("abc"));
    // Text that is not a number counts as zero in the total, which leaves only the program's 13.
    EXPECT_EQ(d.lblTotSize->text(), QStringLiteral("= 13MB"));

    // A missing slide: the size stays unknown.
    QFile::remove(hostC() + QStringLiteral("/Shows/small.jpg"));
    // A missing picture stops the estimate with a message, unlike a missing sound or texture. The
    // earlier size is replaced by "Unknown", so no outdated figure stays in the box.
    driver().answer(forms::vbOK);
    d.CmdSize_Click();
    EXPECT_EQ(driver().shown().last().text,
              QStringLiteral("The selected slide show is missing an image, unable to calculate "
                             "package size...\r\n\r\nFile not found: small.jpg"));
    EXPECT_EQ(d.txtSize->text(), QStringLiteral("Unknown"));
    EXPECT_EQ(d.lblTotSize->text(), QStringLiteral("= 13MB"));
}

TEST_F(PackageFrmTest, TheRememberedChoicesReadAsTheyWereStored)
{
    const struct
    {
        const char *section;
        const char *name, *size;
        bool runtime, defaultSaver, autorun;
    } rows[] = {
        {"", "Untitled", "Unknown", false, true, false},
        {"[Package]\r\nPackageName=Trip\r\nPackageSize=5\r\nPackageRuntime=true\r\n"
         "PackageDefaultSaver=no\r\nPackageAutorun=Yes\r\n",
         "Trip", "5", true, true, false},
        {"[Package]\r\nPackageRuntime=TRUE\r\nPackageDefaultSaver=false\r\nPackageAutorun=True\r\n",
         "Untitled", "Unknown", true, false, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.section);
        file("Pictavo/PICTAVO.INI", QByteArray("[Viewer]\r\nA=1\r\n") + row.section);
        LoadPackageSettings();
        EXPECT_EQ(PackageName, QString::fromLatin1(row.name));
        EXPECT_EQ(PackageSize, QString::fromLatin1(row.size));
        EXPECT_EQ(PackageRuntime, row.runtime);
        EXPECT_EQ(PackageDefaultSaver, row.defaultSaver);
        EXPECT_EQ(PackageAutorun, row.autorun);
    }

    // The dialog opens on them and stores them unchanged when closed without a build.
    file("Pictavo/PICTAVO.INI", "[Viewer]\r\nA=1\r\n");
    PackageFrm &d = forms::Form<PackageFrm>::get();
    EXPECT_EQ(d.txtName->text(), QStringLiteral("Untitled"));
    EXPECT_EQ(d.txtSize->text(), QStringLiteral("Unknown"));
    EXPECT_EQ(d.lblTotSize->text(), QStringLiteral("= 13MB"));
    EXPECT_TRUE(d.CheckMakeDefault->isChecked());
    // The box is ticked by default yet disabled, because the screen saver option it depends on is
    // off.
    EXPECT_FALSE(d.CheckMakeDefault->isEnabled());
    // Closing with Cancel has to discard this text: the stored name below is still "Untitled".
    d.txtName->setText(QStringLiteral("Typed"));
    d.CmdCancel_Click();
    // Compares the whole file. The Viewer section must survive untouched, and the new Package
    // section follows after a blank line, with each choice written out even when it is empty or at
    // its default.
    EXPECT_EQ(readFile(hostApp() + QStringLiteral("/PICTAVO.INI")),
              QByteArray("[Viewer]\r\nA=1\r\n\r\n[Package]\r\nPackageName=Untitled\r\n"
                         "PackageSource=\r\nPackageDestination=\r\nPackageSize=Unknown\r\n"
                         "PackageRuntime=False\r\nPackageScreenSaver=False\r\n"
                         "PackageDefaultSaver=True\r\nPackageShortcut=False\r\n"
                         "PackageAutorun=False\r\n"));
}

// Calls the writer directly, with one folder as the package and another as the place where the
// build prepares its files.
TEST_F(PackageFrmTest, ThePackagesViewerSettingsWriteSoundModesOfThePackagedShow)
{
    folder(QStringLiteral("Pkg"));
    folder(QStringLiteral("Work"));
    // The existing file is only in the package folder. On the first pass the work folder is empty,
    // so Keep can reach the written file from here alone, which shows that the user's other
    // settings are carried along.
    file("Pkg/PICTAVO.INI", "[Other]\r\nKeep=1\r\n");
    const PackageFolders folders{QStringLiteral("C:\\Pkg\\"), QStringLiteral("C:\\Work\\")};
    const struct
    {
        qint16 mode;
        const char *written;
    } rows[] = {{0, "0"}, {1, "1"}, {2, "2"}, {3, "2"}};
    for (const auto &row : rows) {
        ModuleSlides::Options.SoundMode = row.mode;
        ASSERT_TRUE(WritePackageViewerIni(folders));
        ModuleINI::LoadIniFile(QStringLiteral("C:\\Work\\PICTAVO.INI"));
        EXPECT_EQ(ModuleINI::GetIniValue("Viewer", "SoundMode"), QString::fromLatin1(row.written));
        EXPECT_EQ(ModuleINI::GetIniValue("Other", "Keep"), QStringLiteral("1"));
        // Each pass writes the same path again, so the cache is dropped to make the next pass read
        // the new file.
        ModuleINI::ClearIniCache();
    }
}

TEST_F(PackageFrmTest, AFullPackageIsRecognisedAndRemovedWhileOtherFoldersAreRefused)
{
    programFiles({"PICTAVO.EXE", "SETUP.EXE", "SETUP.LST"});
    tripShow();
    PackageFrm &d = dialog(QStringLiteral("C:\\Shows\\"), QStringLiteral("Trip.pxs"),
                           folder(QStringLiteral("Packages/Trip")));
    build(d, QStringLiteral("Our Trip"), QStringLiteral("1"), false);
    // Two entries of the favorites: one points into the package and must be cleared when that is
    // deleted, the other points to the source show and must stay.
    MainModule::FavoriteShows[2] = QStringLiteral("C:\\Packages\\Trip\\SLIDES\\Trip.pxs");
    MainModule::FavoriteShows[5] = QStringLiteral("C:\\Shows\\Trip.pxs");

    // A player package and the program folder itself are never recognised; Delete refuses
    // them even when it is reached.
    folder(QStringLiteral("Player/SLIDES"));
    file("Player/SHOWPLAY.EXE");
    file("Player/SLIDES/Show.pxs");
    // The program folder is given a SLIDES folder with a show and a setup.ini with the package
    // section, so that it resembles a full package. It must be refused all the same, or the
    // program could delete its own installation.
    file("Pictavo/SLIDES/Demo.pxs");
    file("Pictavo/setup.ini", "[Pictavo Setup]\r\nSlideShowName=Demo\r\n");
    const struct
    {
        const char *folder;
        const char *status;
    } refused[] = {
        {"C:\\Player\\", "Select location of the package to delete..."},
        {"C:\\Pictavo\\", "Select location of the package to delete..."},
    };
    // The work is handed over before showModal, because that call returns only when the dialog has
    // closed. The driver runs it while the dialog is open.
    driver().work<DelPackageFrm>([&](DelPackageFrm &del) {
        for (const auto &row : refused) {
            SCOPED_TRACE(row.folder);
            del.Dir1->setPath(QString::fromLatin1(row.folder));
            EXPECT_EQ(del.lblMsg->text(), QString::fromLatin1(row.status));
            EXPECT_FALSE(del.CmdDelete->isEnabled());
            driver().answer(forms::vbOK);
            // The handler is called directly, past the disabled button, to show that the command
            // checks the folder itself and does not depend on the button's state.
            del.CmdDelete_Click();
            EXPECT_TRUE(driver().shown().last().text.startsWith(
                QStringLiteral("The selected folder is not a package directory.")));
        }
        del.Dir1->setPath(QStringLiteral("C:\\Packages\\Trip\\"));
        EXPECT_EQ(del.lblMsg->text(), QStringLiteral("Package directory located!"));
        EXPECT_TRUE(del.CmdDelete->isEnabled());
        driver().answer(forms::vbYes); // Are you sure?
        driver().answer(forms::vbOK);  // deleted
        del.CmdDelete_Click();
    });
    forms::Form<DelPackageFrm>::showModal(forms::AfterModal::Unload);

    // The confirmation is the last box but one, followed by the closing message. It quotes the
    // package's name, "Our Trip", which differs from the folder's name.
    EXPECT_TRUE(driver()
                    .shown()
                    .at(driver().shown().size() - 2)
                    .text.startsWith(QStringLiteral(
                        "You are about to remove the slide show package \"Our Trip\" from the "
                        "directory:\r\n\r\nC:\\Packages\\Trip\\")));
    EXPECT_EQ(driver().shown().last().text,
              QStringLiteral("The slide show package \"Our Trip\" has been deleted..."));
    EXPECT_FALSE(exists(QStringLiteral("Packages/Trip")));
    // The refused folders and the source show must be untouched; only the chosen package may go.
    EXPECT_TRUE(exists(QStringLiteral("Player/SHOWPLAY.EXE")));
    EXPECT_TRUE(exists(QStringLiteral("Pictavo/SLIDES/Demo.pxs")));
    EXPECT_TRUE(exists(QStringLiteral("Shows/Trip.pxs")));
    EXPECT_TRUE(MainModule::FavoriteShows[2].isEmpty());
    EXPECT_EQ(MainModule::FavoriteShows[5], QStringLiteral("C:\\Shows\\Trip.pxs"));
}

TEST_F(PackageFrmTest, ADroppedShowIsSelectedAndOtherDropsAreRefused)
{
    tripShow();
    file("Shows/Zoo.pxs", showfiles::lines(showfiles::header30()));
    file("Shows/a.txt");
    // The source is an empty folder and no show is selected, so a later selection can only come
    // from the drop.
    PackageFrm &d = dialog(folder(QStringLiteral("Empty")), QString(), QStringLiteral("C:\\"));
    driver().answer(forms::vbOK);
    // 46 is the key code of Delete. The file list does not delete anything here, it only explains
    // why.
    d.File1_KeyUp(46, 0);
    EXPECT_EQ(driver().shown().last().text,
              QStringLiteral("Unable to delete file by pressing the delete key, nothing is "
                             "selected in the file list..."));

    const struct
    {
        QStringList dropped;
        const char *message; // empty: the show is selected
    } rows[] = {
        {{"C:\\Shows\\a.txt"},
         "The file that was dropped here is not a valid Pictavo slide show (.PXS) file."},
        {{"C:\\Shows\\Gone.pxs"},
         "The file that was dropped here may have been deleted, unable to locate specified slide "
         "show file..."},
        {{"C:\\Shows\\zoo.PXS", "C:\\Shows\\Trip.pxs"}, ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.dropped.first().toStdString());
        const qsizetype before = driver().shown().size();
        // An answer is queued only where a box is due, so that none is left over to be taken by a
        // later row.
        if (*row.message)
            driver().answer(forms::vbOK);
        d.File1_OLEDragDrop(forms::DataObject(row.dropped, QString()));
        if (*row.message) {
            ASSERT_EQ(driver().shown().size(), before + 1);
            EXPECT_EQ(driver().shown().last().text, QString::fromLatin1(row.message));
        } else {
            EXPECT_EQ(driver().shown().size(), before);
            // The name comes from the folder's listing, "Zoo.pxs", not from the spelling that was
            // dropped. The package name follows from it as well.
            EXPECT_EQ(d.File1->list(d.File1->listIndex()), QStringLiteral("Zoo.pxs"));
            EXPECT_EQ(d.txtName->text(), QStringLiteral("Zoo"));
        }
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    }
}

TEST_F(PackageFrmTest, AFullPackageOfThisBuildCarriesWhatItsProgramsNeedAndNamesOnlyWhatItLacks)
{
    tripShow();
    const struct
    {
        const char *what;
        QStringList leftOut; // entries of the build missing from the program folder
        const char *named;   // what the closing note names as left out
    } rows[] = {
        {"the whole build", {}, ""},
        {"no help pages and no media library",
         {"help", "libpictavo_media.so"},
         "help, libpictavo_media.so"},
        {"no uninstaller", {"Remover"}, "Remover"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        // Starts from a complete folder less this row's entries, so what was missing in one row is
        // present again in the next.
        buildProgramFolder(row.leftOut);
        // An earlier row's package would make the dialog ask about existing files, and build() has
        // no answers queued for that.
        QDir(hostC() + QStringLiteral("/Packages")).removeRecursively();
        PackageFrm &d = dialog(QStringLiteral("C:\\Shows\\"), QStringLiteral("Trip.pxs"),
                               folder(QStringLiteral("Packages/Trip")));
        build(d, QStringLiteral("Our Trip"), QStringLiteral("1"), false);

        const QString note = driver().shown().last().text;
        ASSERT_TRUE(note.startsWith(QStringLiteral("The slide show package \"Our Trip\" has been "
                                                   "created")))
            << note.toStdString();
        // With nothing missing the row expects an empty string, so a complete folder must not
        // bring up the list at all.
        EXPECT_EQ(leftOutProgramFiles(note), QString::fromLatin1(row.named)) << note.toStdString();

        // Every entry of the build that the folder has, under the build's own name, beside
        // the show and the package's settings; none of the Windows names.
        QStringList expected{"PICTAVO.INI", "SLIDES", "setup.ini"};
        for (const QString &entry : ProgramFolderFiles::builtEntries()) {
            if (!row.leftOut.contains(entry))
                expected << entry;
        }
        QStringList entries = packageEntries();
        // The listing comes sorted with regard to case and the build's own list in its own order,
        // so both sides are sorted the same way before they are compared.
        expected.sort(Qt::CaseInsensitive);
        entries.sort(Qt::CaseInsensitive);
        EXPECT_EQ(entries, expected);
        if (!row.leftOut.contains(QStringLiteral("help"))) {
            // A page inside a sub-folder and a file directly under help are both checked, so the
            // copy has to go down into folders and keep their layout.
            EXPECT_EQ(packaged(QStringLiteral("help/PICTAVO/10.html")), "PICTAVO/10.html");
            EXPECT_EQ(packaged(QStringLiteral("help/help.css")), "help.css");
        }
        EXPECT_EQ(packaged(QStringLiteral("icons/pictavo-help.svg")), "<svg/>");
        // The copy must keep the execute right that buildProgramFolder() gave the program, or the
        // packaged program could not be started.
        EXPECT_TRUE(QFileInfo(hostC() + QStringLiteral("/Packages/Trip/Pictavo")).isExecutable());
        EXPECT_EQ(packagesFolder(), QStringList{"Trip"});
    }
}

// A folder laid out as the Windows suite's keeps its names; a file it holds under this build's
// name is named so in the setup list, where setup looks for it.
TEST_F(PackageFrmTest, AFolderOfTheWindowsNamesIsPackagedByThemWithASetupListOfWhatItHolds)
{
    // The folder has Shortcutter.so but no Shortcutter.DLL, and neither SETUP1.EXE nor SETUP.HLP.
    // The setup list below asks for the DLL and for SETUP1.EXE, so one entry can be met under
    // another name and the other cannot be met at all.
    programFiles({"PICTAVO.EXE", "SETUP.EXE", "PICTAVO.HLP", "COMCAT.DLL", "Shortcutter.so"});
    file("Pictavo/SETUP.LST", "[BootStrap]\r\nFile1=Shortcutter.DLL\r\nFile2=COMCAT.DLL\r\n\r\n"
                              "[Setup]\r\nSetup=SETUP1.EXE\r\n");
    tripShow();
    PackageFrm &d = dialog(QStringLiteral("C:\\Shows\\"), QStringLiteral("Trip.pxs"),
                           folder(QStringLiteral("Packages/Trip")));
    build(d, QStringLiteral("Our Trip"), QStringLiteral("1"), false);

    EXPECT_EQ(packageEntries(),
              (QStringList{"COMCAT.DLL", "PICTAVO.EXE", "PICTAVO.HLP", "PICTAVO.INI", "SETUP.EXE",
                           "SETUP.LST", "SLIDES", "Shortcutter.so", "setup.ini"}));
    // The line is split into names so that each is compared whole; a search in the text could also
    // match part of a longer name.
    const QStringList named =
        leftOutProgramFiles(driver().shown().last().text).split(QStringLiteral(", "));
    EXPECT_TRUE(named.contains(QStringLiteral("SETUP1.EXE")));
    EXPECT_TRUE(named.contains(QStringLiteral("SETUP.HLP")));
    // The DLL does not count as missing, because its counterpart Shortcutter.so was packaged in
    // its place.
    EXPECT_FALSE(named.contains(QStringLiteral("Shortcutter.DLL")));

    QString program;
    // The first entry now carries the name of the file that is really there, and COMCAT.DLL is
    // unchanged. The third is empty, as the list has only two.
    EXPECT_EQ(bootstrapOfSetupList(3, program), (QStringList{"Shortcutter.so", "COMCAT.DLL", ""}));
    EXPECT_EQ(program, QStringLiteral("SETUP1.EXE"));
}

TEST_F(PackageFrmTest, CancelWhileTheHelpPagesAreCopiedEndsTheBuildWithNothingWritten)
{
    buildProgramFolder();
    tripShow();
    PackageFrm &d = dialog(QStringLiteral("C:\\Shows\\"), QStringLiteral("Trip.pxs"),
                           folder(QStringLiteral("Packages/Trip")));
    // The Cancel button of the progress window, pressed once a help page has been copied.
    WaitCopyFrm &progress = forms::Form<WaitCopyFrm>::get();
    QString cancelledAt;
    QObject::connect(progress.ProgressBar1, &QProgressBar::valueChanged, &progress, [&] {
        if (cancelledAt.isEmpty() && progress.lblMsg->text().contains(u"\\help\\")) {
            cancelledAt = progress.lblMsg->text();
            QTest::mouseClick(progress.CmdCancel, Qt::LeftButton);
        }
    });
    build(d, QStringLiteral("Our Trip"), QStringLiteral("1"), false);

    // Guards the test itself: if no help page ever showed up, Cancel was not pressed and the
    // checks below would prove nothing.
    EXPECT_FALSE(cancelledAt.isEmpty());
    EXPECT_EQ(driver().shown().last().text,
              QStringLiteral("Save Package was canceled before it could complete, nothing was "
                             "written to the package directory..."));
    EXPECT_TRUE(packageEntries().isEmpty());
    EXPECT_EQ(packagesFolder(), QStringList{"Trip"});
    EXPECT_FALSE(forms::Form<PackageFrm>::isLoaded());
}

// The session's end while a package is built stops the build as the progress window's Cancel
// does, wherever it comes: nothing is written to the package folder, nothing more is asked, and
// the program ends once the command has returned.
TEST_F(PackageFrmTest, TheSessionsEndStopsTheBuildWithNothingWritten)
{
    const struct
    {
        const char *when;
        // Step 3 falls among the pictures and step 20 among the program files, so the stop is
        // tried both early and late in the copying.
        int step; // of the progress bar, as the signal comes
    } rows[] = {
        {"while the show's pictures are copied", 3},
        {"while the program files are copied", 20},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.when);
        buildProgramFolder();
        tripShow();
        const QString package = folder(QStringLiteral("Packages/Trip"));
        QString cueMessage;
        const SessionEndRun::Outcome outcome = SessionEndRun::run(driver(), [&] {
            PackageFrm &d = dialog(QStringLiteral("C:\\Shows\\"), QStringLiteral("Trip.pxs"),
                                   package);
            d.txtName->setText(QStringLiteral("Our Trip"));
            d.txtSize->setText(QStringLiteral("1"));
            d.CheckRuntime->setChecked(false);
            // Only the confirmation gets an answer. The build must end without another box, so
            // none is queued for a closing note, in contrast to a stop by Cancel.
            driver().answer(forms::vbYes); // Create the above package?
            SessionEndRun::raiseAtProgressStep(row.step);
            WaitCopyFrm &progress = forms::Form<WaitCopyFrm>::get();
            QObject::connect(progress.ProgressBar1, &QProgressBar::valueChanged, &progress,
                             [&, step = row.step](int value) {
                                 // Keeps the label as it stood when the signal was raised. The
                                 // check further down uses it to prove that the build was copying
                                 // a file at that step and had not already finished.
                                 if (value == step)
                                     cueMessage = progress.lblMsg->text();
                             });
            d.CmdPackage_Click();
            EXPECT_FALSE(forms::Form<PackageFrm>::isLoaded());
        });

        // The program ends normally, but only after the command has returned: the main window
        // stays up through it, and the request to end is still standing afterwards.
        EXPECT_EQ(outcome.exitCode, 0);
        EXPECT_TRUE(outcome.mainWindowStoodThroughTheCommand);
        EXPECT_TRUE(outcome.requestStoodAfterTheCommand);
        EXPECT_TRUE(cueMessage.startsWith(QStringLiteral("Pictavo is copying the file:")))
            << cueMessage.toStdString();
        EXPECT_TRUE(packageEntries().isEmpty());
        EXPECT_EQ(packagesFolder(), QStringList{"Trip"});
    }
}

TEST_F(PackageFrmTest, APackageOfThisBuildIsRemovedWholeAndNothingItLinksTo)
{
    buildProgramFolder();
    tripShow();
    build(dialog(QStringLiteral("C:\\Shows\\"), QStringLiteral("Trip.pxs"),
                 folder(QStringLiteral("Packages/Trip"))),
          QStringLiteral("Our Trip"), QStringLiteral("1"), false);
    // Links inside the package's folders to the user's own files and folders.
    file("Mine/keep.txt", "mine");
    // One link leads to a folder and one to a file, since a recursive removal could follow either.
    // ASSERT is used because without the links the test would pass without checking anything.
    ASSERT_TRUE(QFile::link(hostC() + QStringLiteral("/Mine"),
                            hostC() + QStringLiteral("/Packages/Trip/icons/mine")));
    ASSERT_TRUE(QFile::link(hostC() + QStringLiteral("/Mine/keep.txt"),
                            hostC() + QStringLiteral("/Packages/Trip/help/keep.txt")));

    driver().work<DelPackageFrm>([&](DelPackageFrm &del) {
        del.Dir1->setPath(QStringLiteral("C:\\Packages\\Trip\\"));
        EXPECT_EQ(del.lblMsg->text(), QStringLiteral("Package directory located!"));
        driver().answer(forms::vbYes); // Are you sure?
        driver().answer(forms::vbOK);  // deleted
        del.CmdDelete_Click();
    });
    forms::Form<DelPackageFrm>::showModal(forms::AfterModal::Unload);

    EXPECT_EQ(driver().shown().last().text,
              QStringLiteral("The slide show package \"Our Trip\" has been deleted..."));
    EXPECT_FALSE(exists(QStringLiteral("Packages/Trip")));
    // Only the links may be removed. Had the removal followed them, the user's file would be gone
    // along with the package.
    EXPECT_EQ(readFile(hostC() + QStringLiteral("/Mine/keep.txt")), "mine");
    EXPECT_TRUE(exists(QStringLiteral("Pictavo/help/PICTAVO/index.html")));
}

// The size box takes megabytes as typed: digits and the decimal point of the user's regional
// settings; the total reads the box by those settings, as the estimate writes it.
TEST_F(PackageFrmTest, TheSizeBoxTakesDigitsAndTheDecimalPointAndTheTotalFollows)
{
    const struct
    {
        QLocale locale;
        const char *typed;
        const char *kept;
        const char *total;
    } rows[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "TripPkg12.5 MB", "12.5", "= 25.5MB"},
        {QLocale(QLocale::German, QLocale::Germany), "1,5x", "1,5", "= 14,5MB"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "abc", "", "= 13MB"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.typed);
        // Set before the form is created, so that the dialog is opened under the row's settings.
        platform::runtime::setLocale(row.locale);
        PackageFrm &d = forms::Form<PackageFrm>::get();
        d.show();
        // Keys reach the box only if it has the focus, which in turn needs an active window. The
        // ASSERT below stops the test if the focus did not arrive.
        QApplication::setActiveWindow(&d);
        d.txtSize->clear();
        d.txtSize->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), d.txtSize);
        // Typed key by key because the box filters what the user enters. setText goes round that
        // filter, which is how the program can still write "Unknown" there.
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(row.typed));
        EXPECT_EQ(d.txtSize->text(), QString::fromLatin1(row.kept));
        EXPECT_EQ(d.lblTotSize->text(), QString::fromLatin1(row.total));
        // The dialog is dropped after each row, so the next one is built anew under its own
        // locale.
        forms::Form<PackageFrm>::unload();
    }
    // The texts below use a point for decimals and a comma for grouping, so the German settings of
    // the loop must not be in force any longer.
    platform::runtime::reset();

    // The estimate's own texts, grouping included.
    const struct
    {
        const char *text;
        // A text that is not a number gives an empty value and not 0, so the caller can tell
        // "unknown" from a size of zero. Surrounding blanks are allowed, and "12,345.7" is read as
        // 12345.7.
        std::optional<double> megabytes;
    } texts[] = {{"1.2", 1.2}, {"12,345.7", 12345.7}, {" 5 ", 5.0}, {"Unknown", {}},
                 {"", {}},     {"TripPkg", {}}};
    for (const auto &row : texts)
        EXPECT_EQ(packageSizeNumber(QString::fromLatin1(row.text)), row.megabytes) << row.text;
}

namespace {

// The viewer, hidden while the package is built: the program's main form.
class HiddenViewerFrm : public QWidget
{
    Q_OBJECT
};

} // namespace

// The progress window is the last window up when it closes: the program goes on to its note
// and keeps the choices.
TEST_F(PackageFrmTest, ABuildLeavesTheProgramRunning)
{
    programFiles({"SHOWPLAY.EXE", "Showplay.TXT", "BLANK.WAV", "SETUP.EXE"});
    tripShow();
    forms::setMainForm(forms::Form<HiddenViewerFrm>::get());
    bool runningAfterwards = false;
    // Runs as soon as the event loop of runProgram() has started, since the test is about what the
    // closing of a window does to a running program.
    QTimer::singleShot(0, qApp, [&] {
        PackageFrm &d = dialog(QStringLiteral("C:\\Shows\\"), QStringLiteral("Trip.pxs"),
                               folder(QStringLiteral("Packages/Trip")));
        d.show();
        build(d, QStringLiteral("Our Trip"), QStringLiteral("1"), true);
        // Queued only after the build has returned. It can run only if the event loop is still
        // going, so had the closing progress window ended the program, the flag would stay false.
        // Unloading the main form then ends the program properly, and runProgram() returns.
        QTimer::singleShot(0, qApp, [&] {
            runningAfterwards = true;
            forms::Form<HiddenViewerFrm>::unload();
        });
    });

    EXPECT_EQ(forms::runProgram(), 0);
    EXPECT_TRUE(runningAfterwards);
    ASSERT_FALSE(driver().shown().isEmpty());
    EXPECT_TRUE(driver().shown().last().text.startsWith(
        QStringLiteral("The slide show package \"Our Trip\" has been created")));
    // The choices are read back from disk to show that the steps after the progress window were
    // carried out, not just the closing note.
    ModuleINI::LoadIniFile(settingsFilePath());
    EXPECT_EQ(ModuleINI::GetIniValue("Package", "PackageName"), QStringLiteral("Our Trip"));
    ModuleINI::ClearIniCache();
}

#include "PackageFrmTest.moc"
