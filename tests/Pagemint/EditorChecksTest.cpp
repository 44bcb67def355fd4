/*
 * Calls ValidatePageOptions directly and checks both its result and what it leaves in the
 * controls, since a passing call may rewrite fields and a refusal may bring another tab forward. A
 * call that is expected to ask something needs its answer queued first. Most of the tests start
 * from an editor that passes and then spoil single options, while the image list test builds its
 * own list.
 */
#include "EditorFixture.h"

#include "Pointer.h"
#include "TabControl.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// The picture matters: an empty image list makes ValidatePageOptions ask a question of its own,
// which would use up the answer a test queued for another option.
class EditorChecksTest : public EditorTest
{
protected:
    // An editor whose options all pass, with one picture in its list.
    frmMain &ready()
    {
        frmMain &w = start();
        w.addImages({picture(QStringLiteral("Photos\\a.jpg"))});
        return w;
    }
};

TEST_F(EditorChecksTest, PageFileNameIsCompletedOrRefused)
{
    frmMain &w = ready();
    // Pairs of typed and completed names. An empty name becomes index.html, spaces go even from
    // the middle, and .htm is added unless the ending is accepted in either case. So album.HTML
    // stays, but album.php becomes album.php.htm.
    const std::pair<const char *, const char *> passing[] = {{"", "index.html"},
                                                             {"  my album ", "myalbum.htm"},
                                                             {"album.HTML", "album.HTML"},
                                                             {"album.shtml", "album.shtml"},
                                                             {"album.php", "album.php.htm"}};
    for (const auto &[typed, completed] : passing) {
        w.txtPageFilename->setEditText(QString::fromUtf8(typed));
        w.txtPageName->setText(QStringLiteral("Trip"));
        EXPECT_TRUE(w.ValidatePageOptions()) << typed;
        EXPECT_EQ(w.txtPageFilename->currentText(), QString::fromUtf8(completed));
    }
    for (const char *refused : {"my..album.htm", "a:b.htm", "pics/index.htm"}) {
        w.txtPageFilename->setEditText(QString::fromUtf8(refused));
        // Starting on another tab makes the HeaderTab check below prove that the refusal switched
        // tabs.
        w.SSTab1->setTab(frmMain::GlobalTab);
        driver().answer(forms::vbOK);
        EXPECT_FALSE(w.ValidatePageOptions()) << refused;
        EXPECT_EQ(w.SSTab1->tab(), frmMain::HeaderTab);
        EXPECT_TRUE(lastText(driver()).endsWith(QStringLiteral(".. <  > \" = ; * , ? +")));
    }
    // An empty page name takes the completed file name.
    w.txtPageFilename->setEditText(QString());
    // With both boxes empty the order shows: the file name is completed to index.html first, and
    // the page name then copies it.
    w.txtPageName->clear();
    EXPECT_TRUE(w.ValidatePageOptions());
    EXPECT_EQ(w.txtPageName->text(), QStringLiteral("index.html"));
}

TEST_F(EditorChecksTest, EmptyColoursTakeTheirDefaultsAndTextsAreTidied)
{
    frmMain &w = ready();
    // Two spaces count as empty. Backgrounds fall back to White, texts to Black and the three link
    // colours to Purple.
    for (QComboBox *combo : {w.ComboHeadBack, w.ComboHeadText, w.ComboFullBack, w.ComboFullText,
                             w.ComboLinkColor, w.ComboVLinkColor, w.ComboALinkColor})
        combo->setEditText(QStringLiteral("  "));
    w.txtHeaderHTML->setPlainText(QStringLiteral("  <b>\u00A9 2000</b> "));
    w.txtThumbChar->setText(QStringLiteral("t n"));
    EXPECT_TRUE(w.ValidatePageOptions());
    EXPECT_EQ(w.ComboHeadBack->currentText() + u'/' + w.ComboHeadText->currentText(),
              QStringLiteral("White/Black"));
    EXPECT_EQ(w.ComboFullBack->currentText() + u'/' + w.ComboFullText->currentText(),
              QStringLiteral("White/Black"));
    EXPECT_EQ(w.ComboLinkColor->currentText() + w.ComboVLinkColor->currentText() +
                  w.ComboALinkColor->currentText(),
              QStringLiteral("PurplePurplePurple"));
    EXPECT_EQ(w.txtHeaderHTML->toPlainText(), QStringLiteral("<b>&copy; 2000</b>"));
    EXPECT_EQ(w.txtThumbChar->text(), QStringLiteral("tn"));

    w.ComboLinkColor->setEditText(QStringLiteral("rgb(255,0,0)"));
    driver().answer(forms::vbOK);
    EXPECT_FALSE(w.ValidatePageOptions());
    EXPECT_EQ(w.SSTab1->tab(), frmMain::GlobalTab);
    EXPECT_TRUE(lastText(driver()).startsWith(
        QStringLiteral("The specified link color contains invalid characters.")));
}

TEST_F(EditorChecksTest, DoubtfulEmailAddressIsAskedAbout)
{
    frmMain &w = ready();
    // Each row holds the answer, the text then left in the box and the result. Yes keeps the
    // address, No empties the box and goes on, Cancel keeps the address and stops.
    const std::tuple<int, const char *, bool> rows[] = {{forms::vbYes, "me@home", true},
                                                        {forms::vbNo, "", true},
                                                        {forms::vbCancel, "me@home", false}};
    for (const auto &[answer, kept, passes] : rows) {
        // Refilled for each row, because the No row leaves the box empty.
        w.txtEmail->setText(QStringLiteral("me@home"));
        driver().answer(answer);
        EXPECT_EQ(w.ValidatePageOptions(), passes);
        EXPECT_EQ(w.txtEmail->text(), QString::fromUtf8(kept));
    }
    EXPECT_EQ(w.SSTab1->tab(), frmMain::FooterTab);
    // This address passes without a question, so no answer is queued.
    w.txtEmail->setText(QStringLiteral("a@b.cd"));
    EXPECT_TRUE(w.ValidatePageOptions());
}

TEST_F(EditorChecksTest, MissingGraphicIsDroppedOnYesAndStopsOnNo)
{
    frmMain &w = ready();
    w.txtLogoFile->setText(QStringLiteral("C:\\nowhere\\logo.gif"));
    driver().answer(forms::vbNo);
    EXPECT_FALSE(w.ValidatePageOptions());
    EXPECT_EQ(w.txtLogoFile->text(), QStringLiteral("C:\\nowhere\\logo.gif"));
    // The refused call left the path in place, so the second call asks again. Yes empties the box
    // and lets the remaining checks run.
    driver().answer(forms::vbYes);
    EXPECT_TRUE(w.ValidatePageOptions());
    EXPECT_TRUE(w.txtLogoFile->text().isEmpty());
}

TEST_F(EditorChecksTest, ImageListIsCheckedForEmptinessDuplicatesAndMissingFiles)
{
    frmMain &w = start();
    w.SSTab1->setTab(frmMain::HeaderTab);
    driver().answer(forms::vbNo);
    EXPECT_FALSE(w.ValidatePageOptions());
    EXPECT_EQ(w.SSTab1->tab(), frmMain::ImagesTab);

    const QString a = picture(QStringLiteral("A.JPG"));
    const QString lower = picture(QStringLiteral("P\\a.jpg"));
    // Three entries with one repeat. A.JPG and P\a.jpg share a name apart from case but lie in
    // different folders, so only the second copy of the first path counts as a duplicate.
    w.addImages({a, a, lower});
    // Cancel leaves all three entries. OK below removes the repeat and keeps the order of the
    // rest.
    driver().answer(forms::vbCancel);
    EXPECT_FALSE(w.ValidatePageOptions());
    EXPECT_EQ(w.ListImages->count(), 3);
    driver().answer(forms::vbOK);
    EXPECT_TRUE(w.ValidatePageOptions());
    EXPECT_EQ(w.images(), QStringList({a, lower}));
    EXPECT_EQ(panel(w, 2), QStringLiteral("2 File(s)"));
    EXPECT_TRUE(driver().shown().last().text.startsWith(QStringLiteral("1 duplicate file(s)")));

    // Two missing images: only the first is asked about; No selects it alone.
    w.addImages({QStringLiteral("C:\\gone1.jpg"), QStringLiteral("C:\\gone2.jpg")});
    // An entry that exists is selected beforehand, so a selection of one afterwards shows that the
    // old selection was cleared.
    w.ListImages->item(0)->setSelected(true);
    driver().answer(forms::vbNo);
    EXPECT_FALSE(w.ValidatePageOptions());
    EXPECT_EQ(w.ListImages->selectedItems().size(), 1);
    EXPECT_EQ(w.ListImages->selectedItems().first()->text(), QStringLiteral("C:\\gone1.jpg"));
    driver().answer(forms::vbYes);
    EXPECT_TRUE(w.ValidatePageOptions());
    // Yes passes without removing the missing files: two entries from before plus these two make
    // four.
    EXPECT_EQ(w.ListImages->count(), 4);
}

} // namespace
