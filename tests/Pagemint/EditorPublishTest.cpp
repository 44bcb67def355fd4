#include "EditorFixture.h"

#include "Application.h"
#include "DesktopPrograms.h"
#include "DirListBox.h"
#include "FileListBox.h"
#include "HeldDecode.h"
#include "LaunchRecorder.h"
#include "ModuleIO.h"
#include "Pointer.h"
#include "SignalRows.h"
#include "TabControl.h"
#include "frmBrowse.h"
#include "frmStatus.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <optional>

namespace {

class EditorPublishTest : public EditorTest
{
protected:
    // The picker is worked in the folder given: OK, as the user presses it.
    void pickIn(const QString &folder)
    {
        driver().work<frmBrowse>([folder](frmBrowse &picker) {
            picker.Dir1->setPath(folder);
            picker.CmdOK->click();
        });
    }
    // Three photos in the image list; the middle one, slow.jpg, is the one a test holds in its
    // decode (slowPhoto(): its bytes).
    void addPhotosWithASlowOne(frmMain &w)
    {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::darkRed);
        QDir().mkpath(hostC() + QStringLiteral("/Many"));
        ASSERT_TRUE(image.save(hostC() + QStringLiteral("/Many/slow.jpg"), "JPEG"));
        w.addImages({picture(QStringLiteral("Many\\first.jpg")),
                     QStringLiteral("C:\\Many\\slow.jpg"),
                     picture(QStringLiteral("Many\\last.jpg"))});
    }
    QByteArray slowPhoto() const { return readFile(hostC() + QStringLiteral("/Many/slow.jpg")); }
    // Six photos in the image list, and C:\Out picked for the album.
    void addSixPhotosForOut(frmMain &w)
    {
        QStringList many;
        for (int i = 0; i < 6; ++i)
            many << picture(QStringLiteral("Many\\p%1.jpg").arg(i));
        w.addImages(many);
        folder(QStringLiteral("Out"));
        pickIn(QStringLiteral("C:\\Out"));
    }
};

TEST_F(EditorPublishTest, NewUserMakesAnAlbumFromAFolderOfPictures)
{
    LaunchRecorder launches;
    for (const char *name : {"beach.jpg", "dunes.jpg", "sunset.jpg"})
        picture(QStringLiteral("Holiday\\") + QString::fromUtf8(name));
    const QString album = folder(QStringLiteral("Album"));
    frmMain &w = start();
    w.txtPageName->setText(QStringLiteral("Holiday <2000>"));
    w.txtPageName->setText(QStringLiteral("Holiday & friends"));

    // Add Image File(s): OK with nothing selected offers the whole folder.
    pickIn(QStringLiteral("C:\\Holiday"));
    driver().answer(forms::vbYes);
    w.mnuSelectFolder->trigger();
    ASSERT_EQ(w.ListImages->count(), 3);
    EXPECT_EQ(w.ListImages->item(0)->text(), QStringLiteral("C:\\Holiday\\beach.jpg"));
    EXPECT_EQ(panel(w, 2), QStringLiteral("3 File(s)"));

    // Create Web Page into a new, empty folder; then view it.
    pickIn(QStringLiteral("C:\\Album"));
    driver().answer(forms::vbYes);
    w.mnuCreate->trigger();
    const QString index = hostC() + QStringLiteral("/Album/index.html");
    ASSERT_TRUE(QFile::exists(index));
    const QString page = QString::fromUtf8(readFile(index));
    EXPECT_TRUE(page.contains(QStringLiteral("Holiday &amp; friends")));
    EXPECT_TRUE(driver().shown().last().text.startsWith(QStringLiteral("The web page:\r\n\t")));
    EXPECT_TRUE(driver().shown().last().text.contains(album + QStringLiteral("index.html")));
    ASSERT_EQ(launches.starts().size(), 1);
    EXPECT_EQ(launches.last().arguments, QStringList{index});
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(forms::Form<frmStatus>::isLoaded());
    EXPECT_FALSE(forms::isBusy());
    EXPECT_EQ(EditorStartup::Settings.LastSavePath, album);
}

TEST_F(EditorPublishTest, DestinationsOfTheSystemAreRefused)
{
    frmMain &w = start();
    w.addImages({picture(QStringLiteral("Holiday\\a.jpg"))});
    folder(QStringLiteral("WINDOWS\\Web"));
    struct Row
    {
        QString folder;
        QString text;
    };
    const Row rows[] = {
        {QStringLiteral("C:\\WINDOWS\\Web"),
         QStringLiteral("You may not create a web page in your C:\\WINDOWS\\ folder...")},
        {QStringLiteral("C:\\Pictavo"),
         QStringLiteral("You may not create a web page in your "
                        "C:\\Pictavo\\ (Pictavo) program folder...")},
    };
    for (const Row &row : rows) {
        pickIn(row.folder);
        driver().answer(forms::vbOK);
        w.mnuCreate->trigger();
        EXPECT_EQ(lastText(driver()), row.text);
    }
    // A folder that holds files asks before anything is replaced.
    pickIn(QStringLiteral("C:\\Holiday"));
    driver().answer(forms::vbNo);
    w.mnuCreate->trigger();
    EXPECT_TRUE(lastText(driver()).startsWith(
        QStringLiteral("The destination path that was specified already contains file(s).")));
    EXPECT_FALSE(QFile::exists(hostC() + QStringLiteral("/Holiday/index.html")));
    EXPECT_FALSE(forms::isBusy());

    // With the system root on no drive (every letter taken, so that it cannot get one of its
    // own) there is no Windows folder to protect, and no destination is refused for it.
    QStringList every{QStringLiteral("C=%1:fixed").arg(hostC())};
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if (letter != 'C')
            every << QStringLiteral("%1=%2/%1:fixed").arg(QChar::fromLatin1(letter), base());
    }
    qputenv("PICTAVO_DRIVES", every.join(u';').toLocal8Bit());
    qputenv("PICTAVO_SYSTEM_ROOT", (base() + QStringLiteral("/elsewhere")).toLocal8Bit());
    reinitialise();
    ASSERT_TRUE(ModuleIO::GetWindowsFolder().isEmpty());
    const qsizetype box = driver().shown().size();
    // A folder with files is asked about (No: nothing written); an empty one gets the pages.
    pickIn(QStringLiteral("C:\\Holiday"));
    driver().answer(forms::vbNo);
    w.mnuCreate->trigger();
    pickIn(QStringLiteral("C:\\WINDOWS\\Web"));
    driver().answer(forms::vbNo);
    w.mnuCreate->trigger();
    for (qsizetype i = box; i < driver().shown().size(); ++i)
        EXPECT_FALSE(driver().shown().at(i).text.startsWith(
            QStringLiteral("You may not create a web page in your ")))
            << driver().shown().at(i).text.toStdString();
    EXPECT_TRUE(QFile::exists(hostC() + QStringLiteral("/WINDOWS/Web/index.html")));
    EXPECT_FALSE(forms::isBusy());
}

TEST_F(EditorPublishTest, CancelStopsTheWriteWithTheEditorBack)
{
    frmMain &w = start();
    addSixPhotosForOut(w);
    // The user clicks Cancel as soon as the progress window is up.
    QTimer clicker;
    QObject::connect(&clicker, &QTimer::timeout, [] {
        if (frmStatus *status = forms::Form<frmStatus>::find(); status && status->isEnabled())
            status->CmdCancel->click();
    });
    clicker.start(0);
    w.mnuCreate->trigger();
    clicker.stop();
    EXPECT_TRUE(EditorState::CreateCancelled);
    EXPECT_FALSE(forms::Form<frmStatus>::isLoaded());
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(forms::isBusy());
    // No "has been created" question came.
    for (const forms::ShownWindow &shown : driver().shown())
        EXPECT_FALSE(shown.text.contains(QStringLiteral("has been created")));
}

// A photo can take seconds to decode: the progress window's Cancel, clicked meanwhile, ends the
// write at once with the editor back, and nothing of that photo reaches the album.
TEST_F(EditorPublishTest, CancelAnswersWhileAPhotoDecodes)
{
    frmMain &w = start();
    addPhotosWithASlowOne(w);
    folder(QStringLiteral("Out"));
    pickIn(QStringLiteral("C:\\Out"));
    // Cancel is clicked once the progress window names the slow photo's thumbnail.
    HeldDecode held(slowPhoto(), [] {
        frmStatus *status = forms::Form<frmStatus>::find();
        if (!status || !status->lblImgFile->text().contains(QStringLiteral("slow")))
            return false;
        QTest::mouseClick(status->CmdCancel, Qt::LeftButton);
        return true;
    });
    w.mnuCreate->trigger();

    EXPECT_TRUE(held.holding()) << "the write waited for the decode";
    EXPECT_TRUE(EditorState::CreateCancelled);
    EXPECT_FALSE(forms::Form<frmStatus>::isLoaded());
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(forms::isBusy());
    held.releaseAndWaitForEnd();
    const QStringList written = QDir(hostC() + QStringLiteral("/Out")).entryList(QDir::Files);
    EXPECT_FALSE(written.join(u' ').contains(QStringLiteral("slow")));
    EXPECT_FALSE(written.contains(QStringLiteral("index.html")));
}

// The user cannot close the progress window: the window manager's close (its close box, Alt+F4)
// while a photo decodes is refused, and Cancel then ends the write. The program's own close (the
// session's end closes every window) ends the write at once. Either way the editor comes back,
// and nothing is written after the photo.
TEST_F(EditorPublishTest, TheProgressWindowClosedWhileAPhotoDecodes)
{
    const struct
    {
        const char *way;
        void (*close)(frmStatus &);
        bool refused;
    } cases[] = {
        {"the window manager's close",
         [](frmStatus &status) {
             QCloseEvent close;
             QCoreApplication::sendEvent(status.windowHandle(), &close);
         },
         true},
        {"the program's close", [](frmStatus &status) { status.close(); }, false},
    };
    frmMain &w = start();
    addPhotosWithASlowOne(w);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.way);
        const QString out = QStringLiteral("Out") + QString::number(c.refused);
        folder(out);
        pickIn(QStringLiteral("C:\\") + out);
        bool stayed = false;
        HeldDecode held(slowPhoto(), [&] {
            frmStatus *status = forms::Form<frmStatus>::find();
            if (!status || !status->lblImgFile->text().contains(QStringLiteral("slow")))
                return false;
            c.close(*status);
            stayed = forms::Form<frmStatus>::isLoaded() && status->isVisible();
            if (stayed)
                QTest::mouseClick(status->CmdCancel, Qt::LeftButton);
            return true;
        });
        w.mnuCreate->trigger();

        EXPECT_EQ(stayed, c.refused);
        EXPECT_TRUE(held.holding()) << "the write ended without waiting for the decode";
        EXPECT_FALSE(forms::Form<frmStatus>::isLoaded());
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(forms::isBusy());
        held.releaseAndWaitForEnd();
        const QStringList written =
            QDir(hostC() + QStringLiteral("/") + out).entryList(QDir::Files);
        EXPECT_FALSE(written.join(u' ').contains(QStringLiteral("slow")));
        EXPECT_FALSE(written.contains(QStringLiteral("index.html")));
    }
    for (const forms::ShownWindow &shown : driver().shown())
        EXPECT_FALSE(shown.text.contains(QStringLiteral("has been created")));
}

// The session's end during a write (SIGTERM or SIGHUP; the progress window is no modal window in
// its way) stops the write as Cancel stops it, and once the write has returned closes the editor
// as the user's close does: no box comes, the album has no page, and the program ends with exit
// code 0. An album of links has no photo to wait for: the write stops between its steps; a photo
// that decodes is given up at once, with its decode still on its way.
TEST_F(EditorPublishTest, TheSessionsEndStopsAWriteWithoutAWord)
{
    const QByteArray row = signalrows::row();
    if (!row.isEmpty()) {
        forms::detail::endOnTerminationSignals();
        frmMain &w = start();
        forms::setMainForm(w);
        const int number = row.endsWith("HUP") ? SIGHUP : SIGTERM;
        std::optional<HeldDecode> held;
        QTimer ender;
        if (row.startsWith("links")) {
            w.CheckNoThumbs->setChecked(true);
            addSixPhotosForOut(w);
            QObject::connect(&ender, &QTimer::timeout, [&ender, number] {
                if (forms::Form<frmStatus>::find()) {
                    ender.stop();
                    std::raise(number);
                }
            });
            ender.start(0);
        } else {
            addPhotosWithASlowOne(w);
            folder(QStringLiteral("Out"));
            pickIn(QStringLiteral("C:\\Out"));
            held.emplace(slowPhoto(), [number] {
                std::raise(number);
                return true;
            });
        }
        const qsizetype boxes = driver().shown().size();
        QTimer::singleShot(0, &w, [&w] { w.mnuCreate->trigger(); });
        const int code = forms::runProgram();
        // The program ended without waiting for the photo: its decode is held still. Let go
        // here, it ends at once, and the process does not wait out the hold.
        const bool givenUp = !held || held->holding();
        if (held)
            held->releaseAndWaitForEnd();
        bool quiet = true;
        for (qsizetype i = boxes; i < driver().shown().size(); ++i)
            quiet = quiet && driver().shown().at(i).kind != forms::ShownWindow::MessageBox;
        const bool written = QFile::exists(hostC() + QStringLiteral("/Out/index.html"));
        std::exit(code != 0 ? 10 : written ? 11 : !quiet ? 12 : !givenUp ? 13 : 0);
    }
    for (const char *r : {"links TERM", "links HUP", "photo TERM"}) {
        SCOPED_TRACE(r);
        const signalrows::Ended ended = signalrows::runRow(r);
        EXPECT_TRUE(ended.normally(0)) << "exit " << ended.code << "\n" << ended.output;
    }
}

TEST_F(EditorPublishTest, PreviewWritesThePreviewPageAndOpensIt)
{
    LaunchRecorder launches;
    frmMain &w = start();
    w.addImages({picture(QStringLiteral("Holiday\\a.jpg"))});
    w.mnuPreviewWeb->trigger();
    const QString preview = hostApp() + QStringLiteral("/Pagemint.htm");
    EXPECT_TRUE(QFile::exists(preview));
    ASSERT_EQ(launches.starts().size(), 1);
    EXPECT_EQ(launches.last().program, QStringLiteral("xdg-open"));

    // F6 shows the page's source in the desktop's text editor, not the page in the browser.
    plainTextEditor(QStringLiteral("text-editor %F"));
    activeEditor(w);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    ASSERT_EQ(launches.starts().size(), 2);
    EXPECT_EQ(launches.last().program, QStringLiteral("text-editor"));
    EXPECT_EQ(launches.last().arguments, QStringList{preview});

    // A desktop without a text editor: the message says so.
    platform::desktop::setHandlerLookup([](const QString &) { return QString(); });
    driver().answer(forms::vbOK);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    EXPECT_EQ(launches.starts().size(), 2);
    EXPECT_TRUE(lastText(driver()).startsWith(
        QStringLiteral("Unable to start notepad to view the web page source.\r\n\r\nThe desktop "
                       "has no program registered for plain text")))
        << lastText(driver()).toStdString();
}

TEST_F(EditorPublishTest, ImportAsksFirstAndReportsAFileThatIsNoShow)
{
    makeFile(QStringLiteral("c/Shows/Trip.pxs"), "hello\r\n");
    frmMain &w = start();
    const auto pickShow = [this] {
        driver().work<frmBrowse>([](frmBrowse &picker) {
            picker.Dir1->setPath(QStringLiteral("C:\\Shows"));
            ASSERT_EQ(picker.File1->listCount(), 1);
            picker.File1->setListIndex(0);
            picker.CmdOK->click();
            // Not confirmed: the picker stays open with the same file current.
            EXPECT_TRUE(picker.isVisible());
            EXPECT_EQ(picker.File1->listIndex(), 0);
            picker.CmdOK->click();
        });
    };
    pickShow();
    driver().answer(forms::vbNo);
    driver().answer(forms::vbYes);
    driver().answer(forms::vbOK);
    w.mnuImportShow->trigger();
    EXPECT_TRUE(lastText(driver()).startsWith(
        QStringLiteral("The selected file is not a valid Pictavo Slide Show file...")));
    EXPECT_EQ(w.ListImages->count(), 0);
    EXPECT_EQ(EditorStartup::Settings.LastImportPath, QStringLiteral("C:\\Shows\\"));
    EXPECT_FALSE(forms::isBusy());
}

} // namespace
