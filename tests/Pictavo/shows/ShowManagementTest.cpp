/*
 * Drives the rename form, the delete form and the slide show wizard over small shows written to
 * disk, then checks the files, the module globals and the message boxes that result. A test first
 * writes its files and sets the globals a form reads as it loads, such as
 * MainModule::LastSlideShow, and then calls forms::Form<T>::get(). Answers for message boxes are
 * queued on driver() before the click that raises them, in the order the boxes will open, because
 * the click returns only when the boxes are done. Forms are single instances per type, so a test
 * that leaves one open unloads it at its end.
 */
#include "FileDialogTest.h"

#include "Application.h"
#include "Controls.h"
#include "DeleteSlideFrm.h"
#include "DirListBox.h"
#include "DriveListBox.h"
#include "FileListBox.h"
#include "Forms.h"
#include "MainModuleRecent.h"
#include "MainModuleShow.h"
#include "MainModuleState.h"
#include "ModuleIO.h"
#include "ModuleSlides.h"
#include "Pointer.h"
#include "Registry.h"
#include "ResPictures.h"
#include "RuntimeFiles.h"
#include "ShowFiles.h"
#include "SlideLoadFrm.h"
#include "SlideShowReader.h"
#include "WaitCopyFrm.h"
#include "frmRenameShow.h"
#include "frmSlideWizard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTimer>

#include <optional>

using showfiles::q;

namespace {

// The fixture turns on the recent list and holds its hooks for the length of a test, so a rename
// or delete can be checked against RecentShows and FavoriteShows as well as the disk. Its helpers
// take bare file names and place them in the Shows folder or look for them in the trash.
class ShowManagementTest : public FileDialogTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, so the recent list is switched on and its hooks installed
        // in an environment that is already prepared.
        FileDialogTest::SetUp();
        MainModule::KeepRecent = true;
        m_hooks.emplace(MainModule::installRecentListHooks());
    }

    // A show in C:\Shows with the given slides.
    QString show(const QString &name, const QStringList &slideLines,
                 const QStringList &header = showfiles::header30())
    {
        // The header lines come before the slide lines. A test that needs known bytes rather than
        // a real show can pass its own header, as the rename test does with the single line
        // "other".
        return file(QStringLiteral("Shows/") + name, showfiles::lines(header + slideLines));
    }
    bool trashed(const QString &name) const
    {
        // Looks the file up by its bare name in the trash's files folder, so the names trashed in
        // one test have to differ from each other.
        return QFileInfo::exists(hostXdg() + QStringLiteral("/data/Trash/files/") + name);
    }

private:
    // Optional because the hooks are made in SetUp and not with the fixture. As a member of the
    // derived class it is destroyed before the FileDialogTest part.
    std::optional<MainModule::RecentListHooks> m_hooks;
};

} // namespace

TEST_F(ShowManagementTest, RenameAddsTheExtensionAndMovesTheShowsEntries)
{
    // The rows form a chain, each renaming the result of the one before: Old.pxs to Summer.pxs, to
    // Autumn.PXS, to Winter.txt.pxs. An extension already typed counts in either case and keeps
    // its spelling, while .txt is treated as part of the name and gets .pxs added after it.
    const struct
    {
        const char *typed;
        const char *result;
    } rows[] = {
        {"Summer", "Summer.pxs"},
        {"Autumn.PXS", "Autumn.PXS"},
        {"Winter.txt", "Winter.txt.pxs"},
    };
    QString current = show(QStringLiteral("Old.pxs"), {});
    for (const auto &row : rows) {
        SCOPED_TRACE(row.typed);
        // Set before the form is loaded, since the form opens with this show selected in its file
        // list and its name in the text box.
        MainModule::LastSlideShow = current;
        MainModule::FavoriteShows.fill(QString());
        // The favorite is stored in capitals to show that entries are matched without regard to
        // case. After the rename the slot must hold the new path as it is spelled on disk.
        MainModule::FavoriteShows[3] = current.toUpper();
        rt::SaveSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"),
                        QStringLiteral("CurrentSaver"), current);
        frmRenameShow &d = forms::Form<frmRenameShow>::get();
        ASSERT_EQ(d.File1->list(d.File1->listIndex()), ModuleIO::GetFileNamePart(current));
        EXPECT_EQ(d.txtFilename->text(), ModuleIO::GetFileNamePart(current));
        d.txtFilename->setText(QString::fromLatin1(row.typed));
        // Queued before the click, which does not return until the confirmation has been answered.
        driver().answer(forms::vbYes);
        d.CmdRename->click();
        const QString renamed = QStringLiteral("C:\\Shows\\") + QString::fromLatin1(row.result);
        // A successful rename unloads the form. The next row's get() therefore builds a new one,
        // which picks up the LastSlideShow set for that row.
        EXPECT_FALSE(forms::Form<frmRenameShow>::isLoaded());
        EXPECT_TRUE(exists(QStringLiteral("Shows/") + QString::fromLatin1(row.result)));
        EXPECT_EQ(MainModule::RecentShows[0], renamed);
        EXPECT_EQ(MainModule::FavoriteShows[3], renamed);
        EXPECT_EQ(MainModule::LastSlideShow, renamed);
        EXPECT_EQ(rt::GetSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"),
                                 QStringLiteral("CurrentSaver")),
                  renamed);
        // Carries the new path into the next row, where it is both the selected show and the
        // favorite to be updated.
        current = renamed;
    }
    // The first box shown belongs to the first row, so it names Old.pxs and Summer.pxs. It also
    // shows that the extension is added before the question is asked, as only "Summer" was typed.
    EXPECT_TRUE(driver().shown().first().text.startsWith(QStringLiteral(
        "You are about to rename:\r\n\r\nOld.pxs\r\n\r\n   -- to --\r\n\r\nSummer.pxs")));
}

TEST_F(ShowManagementTest, RenameRefusesBadNamesAndNeverReplaces)
{
    const QString taken = QStringLiteral("The filename that was specified already exists, unable "
                                         "to rename slide show...");
    // The checks run on the completed name: "Other" is refused because Other.pxs exists, and
    // ".hidden" because .hidden.pxs does. "SHOW.pxs" differs from the current name only in case
    // and counts as the same name, not as a taken one.
    const struct
    {
        const char *typed;
        QString message;
    } rows[] = {
        {"", "A new filename was not specified, unable to rename slide show..."},
        {"..\\Elsewhere", "A filename may not contain any of the following characters:"},
        {"C:Show", "A filename may not contain any of the following characters:"},
        {"SHOW.pxs", "The new filename is the same as the current one, unable to rename slide "
                     "show..."},
        {"Other", taken},
        {".hidden", taken},
    };
    show(QStringLiteral("Show.pxs"), {});
    // The content differs from a normal show, so a rename that wrote over this file would be
    // noticed when its bytes are compared at the end.
    show(QStringLiteral("Other.pxs"), {}, {QStringLiteral("other")});
    file(QStringLiteral("Shows/.hidden.pxs"), "hidden");
    MainModule::LastSlideShow = QStringLiteral("C:\\Shows\\Show.pxs");
    frmRenameShow &d = forms::Form<frmRenameShow>::get();
    // Show.pxs comes after Other.pxs in the list, so the last entry is the one to rename. The
    // assertion below stops the test if another file is selected.
    d.File1->setListIndex(d.File1->listCount() - 1);
    ASSERT_EQ(d.File1->list(d.File1->listIndex()), QStringLiteral("Show.pxs"));
    for (const auto &row : rows) {
        SCOPED_TRACE(row.typed);
        d.txtFilename->setText(QString::fromLatin1(row.typed));
        driver().answer(forms::vbOK);
        d.CmdRename->click();
        // Compared by its start, because the message about characters goes on to list them.
        EXPECT_TRUE(driver().shown().last().text.startsWith(row.message))
            << driver().shown().last().text.toStdString();
        EXPECT_EQ(driver().shown().last().title, frmRenameShow::BoxTitle);
        // A refusal leaves the form loaded, which is also what keeps the reference d valid for the
        // following rows.
        EXPECT_TRUE(forms::Form<frmRenameShow>::isLoaded());
        // The mouse pointer has to be back to normal after a refusal too, not just after a
        // completed rename.
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    }
    EXPECT_TRUE(exists(QStringLiteral("Shows/Show.pxs")));
    EXPECT_EQ(readFile(hostC() + QStringLiteral("/Shows/Other.pxs")), QByteArray("other\r\n"));
    EXPECT_EQ(readFile(hostC() + QStringLiteral("/Shows/.hidden.pxs")), QByteArray("hidden"));
}

// Says Yes to every stage, so the show, its pictures, texture, sounds and finally its folder all
// go. The index of a text in shownTexts() is the index of its answer in the queue: questions are
// at 0, 1, 3, 5, 7 and 8, reports at 2, 4, 6 and 9.
TEST_F(ShowManagementTest, DeleteTrashesTheShowAndWhatItUsesStageByStage)
{
    const QString image = file(QStringLiteral("Shows/a.jpg"));
    file(QStringLiteral("Shows/b.jpg"));
    const QString texture = file(QStringLiteral("Shows/tile.bmp"));
    const QString sound = file(QStringLiteral("Shows/ding.wav"));
    const QString music = file(QStringLiteral("Shows/music.wav"));
    QStringList header = showfiles::header30();
    // These two header lines give the show a main sound. It is asked about separately, after the
    // report on the slides' own sounds.
    header[2] = QStringLiteral("1");
    header[3] = q(music);
    // The pictures are named without a folder, the sound and texture by full path, so deletion
    // must find files given either way. Both slides share ding.wav and just the first has a
    // texture.
    show(QStringLiteral("Trip.pxs"),
         showfiles::slide(QStringLiteral("a.jpg"), sound, texture) +
             showfiles::slide(QStringLiteral("b.jpg"), sound),
         header);
    MainModule::LastSlideShow = QStringLiteral("C:\\Shows\\Trip.pxs");
    MainModule::FavoriteShows[0] = MainModule::LastSlideShow;
    // The editor's show stays loaded while another is read for deletion.
    ModuleSlides::SlideFile[0] = QStringLiteral("kept.jpg");

    DeleteSlideFrm &d = forms::Form<DeleteSlideFrm>::get();
    ASSERT_EQ(d.File1->list(d.File1->listIndex()), QStringLiteral("Trip.pxs"));
    // The order has to match the stages exactly, since an answer is used by whichever box opens
    // next. Leaving out or adding one would shift all those after it.
    for (int answer :
         {forms::vbYes /* the show */, forms::vbYes /* images */, forms::vbOK,
          forms::vbYes /* textures */, forms::vbOK, forms::vbYes /* sounds */, forms::vbOK,
          forms::vbYes /* main sound */, forms::vbYes /* folder */, forms::vbOK})
        driver().answer(answer);
    d.CmdDelete->click();

    const QStringList texts = shownTexts();
    EXPECT_EQ(texts.at(0), QStringLiteral("Delete the selected slide show file?\r\n\r\n"
                                          "C:\\Shows\\Trip.pxs"));
    EXPECT_EQ(texts.at(2), QStringLiteral("A total of 2 images were deleted..."));
    EXPECT_EQ(texts.at(4), QStringLiteral("A total of 1 background texture(s) were deleted..."));
    // By this report just ding.wav has been dealt with, and both slides name it, which gives 2;
    // music.wav comes up in the next question.
    EXPECT_EQ(texts.at(6), QStringLiteral("A total of 2 sound(s) were deleted..."));
    // The folder question depends on the earlier answers: it comes when nothing is left in the
    // folder. A single kept file prevents it, as the next test relies on.
    EXPECT_EQ(texts.at(8), QStringLiteral("This slide show folder is now empty:\r\n\r\n"
                                          "C:\\Shows\\\r\n\r\nRemove this directory?"));
    EXPECT_EQ(texts.at(9), QStringLiteral("The selected slide show has been deleted..."));
    // The files must have been moved to the trash, not merely be gone from the folder.
    for (const char *name : {"Trip.pxs", "a.jpg", "b.jpg", "tile.bmp", "ding.wav", "music.wav"})
        EXPECT_TRUE(trashed(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(exists(QStringLiteral("Shows")));
    // The favorite that pointed at the deleted show is emptied, so no slot is left with a path
    // that no longer exists.
    EXPECT_EQ(MainModule::FavoriteShows[0], QString());
    EXPECT_EQ(ModuleSlides::SlideFile[0], QStringLiteral("kept.jpg"));
    EXPECT_FALSE(forms::Form<DeleteSlideFrm>::isLoaded());
    EXPECT_FALSE(forms::Form<WaitCopyFrm>::isLoaded());
    (void)image;
}

TEST_F(ShowManagementTest, DeleteKeepsFilesAStageThatStaysStillUsesAndStopsOnCancel)
{
    // The first slide's picture is also the second slide's texture: keeping the textures
    // keeps it.
    show(QStringLiteral("Tiles.pxs"), showfiles::slide(QStringLiteral("tile.jpg")) +
                                          showfiles::slide(QStringLiteral("b.jpg"), QString(),
                                                           QStringLiteral("C:\\Shows\\tile.jpg")) +
                                          showfiles::slide(QStringLiteral("c.jpg")));
    for (const char *name : {"Shows/tile.jpg", "Shows/b.jpg", "Shows/c.jpg"})
        file(QString::fromLatin1(name));
    MainModule::LastSlideShow = QStringLiteral("C:\\Shows\\Tiles.pxs");
    DeleteSlideFrm &d = forms::Form<DeleteSlideFrm>::get();
    // Five answers suffice here. The slides have no sounds, so no sound question comes, and
    // tile.jpg stays behind, so the folder is not empty and its removal is not offered.
    for (int answer :
         {forms::vbYes, forms::vbYes, forms::vbOK, forms::vbNo /* textures */, forms::vbOK})
        driver().answer(answer);
    d.CmdDelete->click();
    EXPECT_TRUE(exists(QStringLiteral("Shows/tile.jpg")));
    EXPECT_FALSE(exists(QStringLiteral("Shows/b.jpg")));
    EXPECT_FALSE(exists(QStringLiteral("Shows/Tiles.pxs")));
    EXPECT_EQ(shownTexts().last(), QStringLiteral("The selected slide show has been deleted..."));

    // Cancel from the progress window while the image question is open: nothing more goes.
    show(QStringLiteral("Two.pxs"),
         showfiles::slide(QStringLiteral("x.jpg")) + showfiles::slide(QStringLiteral("y.jpg")));
    file(QStringLiteral("Shows/x.jpg"));
    file(QStringLiteral("Shows/y.jpg"));
    MainModule::LastSlideShow = QStringLiteral("C:\\Shows\\Two.pxs");
    // The first deletion closed its form, so this get() loads a new one, which selects Two.pxs
    // from the LastSlideShow just set.
    DeleteSlideFrm &again = forms::Form<DeleteSlideFrm>::get();
    // Agrees to delete the show itself. The next two entries in the queue handle the image
    // question and the message about the cancel.
    driver().answer(forms::vbYes);
    // Runs while the image question is open. Cancel is pressed first and Yes afterwards, so the
    // Yes arrives when the command is already canceled and must not delete the pictures.
    driver().work<forms::MessageBoxDialog>([](forms::MessageBoxDialog &box) {
        forms::Form<WaitCopyFrm>::get().CmdCancel_Click();
        box.button(forms::vbYes)->click();
    });
    driver().answer(forms::vbOK);
    again.CmdDelete->click();
    EXPECT_TRUE(shownTexts().last().startsWith(
        QStringLiteral("The Delete Slide Show command was canceled!")));
    // Two.pxs survives as well, although its own question was answered Yes: the show file is not
    // removed before the image stage is through.
    for (const char *name : {"Shows/x.jpg", "Shows/y.jpg", "Shows/Two.pxs"})
        EXPECT_TRUE(exists(QString::fromLatin1(name))) << name;
}

TEST_F(ShowManagementTest, AWiderWizardKeepsItsButtonsInTheCornerAndItsStepCentred)
{
    frmSlideWizard &w = forms::Form<frmSlideWizard>::get();
    w.show();
    // Size and positions are read after show(), so they are those of the form as laid out and can
    // serve as the base for the differences below.
    const QSize designed = w.size();
    const QPoint buttons = w.picButtons->pos();
    const QPoint step = w.FrameBorder->pos();
    const QPoint picture = w.Picture1->pos();
    // With 200 by 100 extra, the buttons move by all of it to stay in the corner, the step's frame
    // by half, 100 by 50, to stay centred, and the picture not at all.
    w.resize(designed + QSize(200, 100));
    EXPECT_EQ(w.picButtons->pos(), buttons + QPoint(200, 100));
    EXPECT_EQ(w.FrameBorder->pos(), step + QPoint(100, 50));
    EXPECT_EQ(w.Picture1->pos(), picture);
    // Smaller than designed is not allowed; the layout stays as drawn.
    w.resize(designed / 2);
    EXPECT_EQ(w.size(), designed);
    EXPECT_EQ(w.picButtons->pos(), buttons);
    // A textured brush means the form's background is tiled from a picture rather than filled with
    // a plain colour.
    EXPECT_EQ(w.palette().window().style(), Qt::TexturePattern);
    forms::Form<frmSlideWizard>::unload();
}

// The wizard's pictures: its own across the top of the panel, above the status text; the
// wizard's sign in the first step and the stopwatch by the options of the third. Its frame
// carries the caption, which no step covers.
TEST_F(ShowManagementTest, TheWizardShowsItsPicturesAndTheCaptionOfItsFrame)
{
    frmSlideWizard &w = forms::Form<frmSlideWizard>::get();
    w.show();
    const QImage panel = w.Picture1->pixmap().toImage();
    EXPECT_FALSE(panel.isNull());
    // Compared as images, so the pixels decide and not the identity of the pixmap.
    EXPECT_EQ(panel, rt::LoadResPicture(105, rt::vbResBitmap).toImage());
    // The content rectangle leaves out the label's own frame, so these two lines check that the
    // picture, drawn from the top of that area, ends above the status text and is not cut off at
    // the side.
    EXPECT_LE(w.Picture1->contentsRect().top() + panel.height(), w.lblStatus->y());
    EXPECT_LE(panel.width(), w.Picture1->contentsRect().width());

    const struct
    {
        QLabel *picture;
        int icon;
        QWidget *step;
    } pictures[] = {{w.Image1, 102, w.FrameStep[0]}, {w.Image3, 114, w.FrameStep[2]}};
    // FrameStep counts from 0 while CurrentStep counts from 1, so FrameStep[0] and FrameStep[2]
    // are the first and third steps.
    for (const auto &p : pictures) {
        SCOPED_TRACE(p.icon);
        ASSERT_NE(p.picture, nullptr);
        EXPECT_EQ(p.picture->parentWidget(), p.step);
        EXPECT_EQ(p.picture->pixmap().toImage(),
                  rt::LoadResPicture(p.icon, rt::vbResIcon).toImage());
        // A child's geometry is relative to its parent, here the step. Moving it by the step's
        // position puts both rectangles in the same coordinates before they are compared.
        EXPECT_TRUE(p.step->geometry().contains(p.picture->geometry().translated(p.step->pos())));
    }
    EXPECT_EQ(w.Image1->toolTip(), QStringLiteral("Slide Show Wizard"));
    EXPECT_TRUE(w.Image1->isVisible());

    EXPECT_EQ(w.FrameBorder->title(), QStringLiteral("  Pictavo - [Slide Show Wizard]  "));
    QStyleOptionGroupBox option;
    // initFrom() fills in the general widget state only. The title and the parts to draw are set
    // by hand, because the style works out the caption's rectangle from them.
    option.initFrom(w.FrameBorder);
    option.text = w.FrameBorder->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect caption = w.FrameBorder->style()->subControlRect(
        QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, w.FrameBorder);
    // Strictly below the caption's last row, so that no step can cover the title, whichever one is
    // showing.
    for (QFrame *step : w.FrameStep)
        EXPECT_GT(step->y(), caption.bottom()) << step->objectName().toStdString();
    forms::Form<frmSlideWizard>::unload();
}

TEST_F(ShowManagementTest, TheWizardsFinalStepShowsEachPathInFullOnAClick)
{
    file(QStringLiteral("Photos/one.jpg"));
    MainModule::CurrentImageFile = file(QStringLiteral("Photos/one.jpg"));
    frmSlideWizard &w = forms::Form<frmSlideWizard>::get();
    w.show();
    // Needed before the loop, as the first step does not let an unnamed show go on.
    w.txtName->setText(QStringLiteral("Summer"));
    // Presses Next until the final step, which is number 6, or until the button is hidden. No
    // answers are queued because the interval is left at its default, which raises no note on the
    // way.
    while (w.CurrentStep < 6 && w.CmdNext->isVisible())
        w.CmdNext->click();
    ASSERT_EQ(w.CurrentStep, 6);
    // The caption and the path beside it act alike: either label of a pair opens the same message
    // with the full path.
    const struct
    {
        const char *label;
        const char *text;
    } rows[] = {
        {"Label14", "Path to image directory:\r\n\r\nC:\\Photos\\"},
        {"lblImageDir", "Path to image directory:\r\n\r\nC:\\Photos\\"},
        {"Label15", "Path to slide show file:\r\n\r\nC:\\Photos\\Summer.pxs"},
        {"lblShowFile", "Path to slide show file:\r\n\r\nC:\\Photos\\Summer.pxs"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.label);
        auto *label = w.findChild<QLabel *>(QLatin1String(row.label));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->toolTip(), QStringLiteral("Click here to see full path."));
        driver().answer(forms::vbOK);
        // A QLabel has no click() of its own, so a real mouse event is sent to it.
        QTest::mouseClick(label, Qt::LeftButton);
        ASSERT_FALSE(driver().shown().isEmpty());
        EXPECT_EQ(driver().shown().last().text, QString::fromLatin1(row.text));
        EXPECT_EQ(driver().shown().last().helpContext, frmSlideWizard::HelpContextID);
        EXPECT_TRUE(driver().shown().last().helpButton);
    }
    forms::Form<frmSlideWizard>::unload();
}

// Walks the wizard from its first step to the finished show, including refused names, the way back
// from the last step and an editor with unsaved changes. The file is then read again to prove that
// what was chosen is what was saved.
TEST_F(ShowManagementTest, TheWizardBuildsAShowThroughTheEditorThatFindsItAgain)
{
    file(QStringLiteral("Photos/one.jpg"));
    file(QStringLiteral("Photos/two.gif"));
    file(QStringLiteral("Photos/clip.avi"));
    MainModule::CurrentImageFile = file(QStringLiteral("Photos/one.jpg"));
    // Longer than the wizard allows; loading the form must cut it to NameLength.
    MainModule::LastWizardName = QString(70, u'x');
    MainModule::WizardFinished = 0;
    MainModule::SlideInterval = 9; // the show loaded before
    frmSlideWizard &w = forms::Form<frmSlideWizard>::get();
    EXPECT_EQ(MainModule::LastWizardName.size(), frmSlideWizard::NameLength);
    // The list opens at entry 4 and not 9, so the interval of the show loaded before does not leak
    // into the wizard.
    EXPECT_EQ(w.ComboInterval->currentIndex(), 4);
    // One entry for each of 0 to 60, so an entry's index is its number of seconds. Index 0 stands
    // for manual navigation.
    EXPECT_EQ(w.ComboInterval->count(), 61);
    EXPECT_EQ(w.ComboInterval->itemText(60), QStringLiteral("60 seconds"));

    const struct
    {
        const char *name;
        const char *message;
    } refusals[] = {
        {"   ", "You need to name your slide show first..."},
        {"a/b", "The slide show name may not contain any of the following characters:"},
        {"Untitled", "You should give your slide show a name instead of using the word Untitled."},
    };
    // Each refusal leaves the wizard on step 1. A name of spaces counts as no name at all.
    for (const auto &row : refusals) {
        SCOPED_TRACE(row.name);
        w.txtName->setText(QString::fromLatin1(row.name));
        driver().answer(forms::vbOK);
        w.CmdNext->click();
        EXPECT_TRUE(driver().shown().last().text.startsWith(QString::fromLatin1(row.message)));
        EXPECT_EQ(w.CurrentStep, 1);
    }
    // The spaces around the name are dropped, as the path Holiday.pxs and the stored
    // LastWizardName show further down.
    w.txtName->setText(QStringLiteral("  Holiday  "));
    w.CmdNext->click();
    ASSERT_EQ(w.CurrentStep, 2);
    EXPECT_EQ(w.Dir1->path(), QStringLiteral("C:\\Photos"));
    // All three files count, including the .gif and the .avi, and the finished show has three
    // slides to match.
    EXPECT_EQ(w.lblFound->text(), QStringLiteral("This folder contains 3 images..."));
    w.CmdNext->click();
    // Choosing manual navigation makes the next click raise a note, hence the answer queued before
    // it.
    w.ComboInterval->setCurrentIndex(0);
    driver().answer(forms::vbOK); // the note about manual navigation
    w.CmdNext->click();
    ASSERT_EQ(w.CurrentStep, 4);
    w.CmdNext->click();
    // Step 5 is skipped: Next goes from 4 to 6, and Back returns from 6 to 4.
    ASSERT_EQ(w.CurrentStep, 6);
    EXPECT_EQ(w.ShowFilePath, QStringLiteral("C:\\Photos\\Holiday.pxs"));
    w.CmdBack->click();
    EXPECT_EQ(w.CurrentStep, 4);
    w.CmdNext->click();

    // The editor holds a changed show: it is not appended to, and is kept on No.
    SlideLoadFrm &editor = forms::Form<SlideLoadFrm>::get();
    // Set once the editor is loaded, so that the wizard meets a show with unsaved changes when it
    // finishes.
    ModuleSlides::ShowModified = true;
    driver().answer(forms::vbNo);
    w.CmdFinish->click();
    EXPECT_TRUE(driver().shown().last().text.startsWith(
        QStringLiteral("The slide show editor holds a slide show with changes")));
    // After a No the wizard stays usable and nothing has been written, so Finish can be pressed a
    // second time below.
    EXPECT_TRUE(w.CmdFinish->isEnabled());
    EXPECT_FALSE(exists(QStringLiteral("Photos/Holiday.pxs")));

    // Turned on between the two attempts; the option must appear when the file is read back.
    w.CheckRandom->setChecked(true);
    driver().answer(forms::vbYes);
    driver().answer(forms::vbOK); // Your new slide show has been created!
    w.CmdFinish->click();
    EXPECT_TRUE(driver().shown().last().text.startsWith(
        QStringLiteral("Your new slide show has been created!")));
    EXPECT_FALSE(forms::Form<frmSlideWizard>::isLoaded());
    EXPECT_EQ(MainModule::LastWizardName, QStringLiteral("Holiday"));
    EXPECT_EQ(MainModule::WizardFinished, 0);
    // The same editor instance as before the wizard finished: the new show was loaded into it in
    // place of the changed one.
    EXPECT_EQ(editor.lblFilename->text(), QStringLiteral("C:\\Photos\\Holiday.pxs"));
    EXPECT_EQ(editor.ListView->count(), 3);
    EXPECT_FALSE(ModuleSlides::ShowModified);
    ASSERT_TRUE(exists(QStringLiteral("Photos/Holiday.pxs")));
    EXPECT_EQ(rt::CurDir(), QStringLiteral("C:\\Photos"));
    // The new show stays the loaded one: started from the editor now, it keeps its interval.
    MainModule::prepareShowFiles();
    // Must be the wizard's 0, not the 9 left over from the show loaded before.
    EXPECT_EQ(ModuleSlides::Options.SlideInterval, 0);

    // The new show reads back with its three slides and the wizard's options.
    ModuleSlides::ClearLoadedShow();
    ASSERT_TRUE(ModuleSlides::LoadSlideShowFile(QStringLiteral("C:\\Photos\\Holiday.pxs")));
    EXPECT_EQ(ModuleSlides::slideEnd(), 3);
    EXPECT_TRUE(ModuleSlides::Options.RandomSlides);
    EXPECT_FALSE(ModuleSlides::Options.ShowToolbar);
    EXPECT_EQ(ModuleSlides::SlideTime[0], 0);
    forms::Form<SlideLoadFrm>::unload();
}

namespace {

// The viewer, hidden while its wizard runs: the program's main form.
class HiddenViewerFrm : public QWidget
{
    Q_OBJECT
};

} // namespace

// The wizard hides itself, and its progress window closes, while the viewer is hidden: the
// program goes on, with the new show in the editor, the message shown and the name kept.
TEST_F(ShowManagementTest, FinishingTheWizardLeavesTheProgramRunning)
{
    file(QStringLiteral("Photos/one.jpg"));
    file(QStringLiteral("Photos/two.gif"));
    MainModule::CurrentImageFile = file(QStringLiteral("Photos/one.jpg"));
    MainModule::WizardFinished = 0;
    // Makes the hidden viewer the main form, so that unloading it is what ends the program. No
    // visible window of it keeps the program alive meanwhile.
    forms::setMainForm(forms::Form<HiddenViewerFrm>::get());
    bool editorShown = false;
    bool runningAfterwards = false;
    // Queued now but run once runProgram() has started the event loop, so the wizard works inside
    // a running program as it does in real use.
    QTimer::singleShot(0, qApp, [&] {
        frmSlideWizard &w = forms::Form<frmSlideWizard>::get();
        w.show();
        w.txtName->setText(QStringLiteral("Holiday"));
        // Four clicks reach the end, 1 to 2, 3, 4 and then 6, as no note is raised with the
        // default interval.
        for (int step = 0; step < 4; ++step)
            w.CmdNext->click();
        ASSERT_EQ(w.CurrentStep, 6);
        driver().answer(forms::vbOK); // Your new slide show has been created!
        w.CmdFinish->click();
        // find() is used instead of get(), which would load the editor and hide the fact that the
        // wizard had not.
        const SlideLoadFrm *editor = forms::Form<SlideLoadFrm>::find();
        editorShown = editor && editor->isVisible();
        // This second timer fires only if the event loop outlives the wizard's closing. Had the
        // program quit by then, runningAfterwards would stay false.
        QTimer::singleShot(0, qApp, [&] {
            runningAfterwards = true;
            forms::Form<HiddenViewerFrm>::unload();
        });
    });

    EXPECT_EQ(forms::runProgram(), 0);
    EXPECT_TRUE(runningAfterwards);
    EXPECT_TRUE(editorShown);
    ASSERT_FALSE(driver().shown().isEmpty());
    EXPECT_TRUE(driver().shown().last().text.startsWith(
        QStringLiteral("Your new slide show has been created!")));
    EXPECT_EQ(MainModule::LastWizardName, QStringLiteral("Holiday"));
    EXPECT_TRUE(exists(QStringLiteral("Photos/Holiday.pxs")));
}

#include "ShowManagementTest.moc"
