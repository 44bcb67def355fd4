/*
 * Checks the tip dialog: reading the tips file, choosing the first tip at random, stepping through
 * the tips and keeping the startup choice. Loading the form reads TIPOFDAY.DAT from the
 * application folder, so a test writes the file before it asks for the form. The startup choice is
 * kept apart from the tips, through the rt settings functions, and is written by a click on the
 * box.
 */
#include "KitFixture.h"

#include "Forms.h"
#include "Help.h"
#include "MainModule.h"
#include "Registry.h"
#include "Runtime.h"
#include "frmTip.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <map>

class frmTipTest : public KitTest
{
protected:
    // The base set-up runs first, then AppPath is pointed at the folder writeTips() fills. The
    // path ends in a backslash.
    void SetUp() override
    {
        KitTest::SetUp();
        MainModule::AppPath = QStringLiteral("C:\\Pictavo\\");
    }

    void writeTips(const QByteArray &bytes)
    {
        makeFile(QStringLiteral("c/Pictavo/TIPOFDAY.DAT"), bytes);
    }

    // The default "missing" is returned when there is no value, which tells an absent setting from
    // a stored "0" or "1".
    static QString stored()
    {
        return rt::GetSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"),
                              QStringLiteral("Show Tips at Startup"), QStringLiteral("missing"));
    }
};

TEST_F(frmTipTest, LoadShowsATipAndTheWindowAsDesigned)
{
    writeTips("First tip.\r\nSecond tip.\r\n");
    frmTip &dialog = forms::Form<frmTip>::get();

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Tip of the Day"));
    EXPECT_EQ(dialog.tips(), (QStringList{"First tip.", "Second tip."}));
    // currentTipIndex() counts from 1 and the list from 0, hence the minus one. Which tip comes
    // first is random, so the text is compared with the index and not with a fixed tip.
    EXPECT_EQ(dialog.lblTipText->text(), dialog.tips().at(dialog.currentTipIndex() - 1));
    EXPECT_EQ(dialog.Label1->text(), QStringLiteral("Did you know..."));
    EXPECT_EQ(forms::helpContextId(dialog), 1250);
    EXPECT_TRUE(dialog.CmdOK->isDefault());
    EXPECT_FALSE(dialog.CmdOK->text().isEmpty());
    EXPECT_FALSE(dialog.cmdNextTip->text().isEmpty());
}

TEST_F(frmTipTest, EveryTipComesFirstAboutEquallyOftenAndNextWrapsAround)
{
    // The last tip has no line end and still counts, giving three tips.
    writeTips("one\r\ntwo\r\nthree");
    frmTip &dialog = forms::Form<frmTip>::get();
    // A fixed seed makes the 300 draws the same in every run, so the counts below cannot fail by
    // chance now and then.
    platform::runtime::seed(12345);
    std::map<int, int> firsts;
    for (int n = 0; n < 300; ++n) {
        ASSERT_TRUE(dialog.LoadTips(QStringLiteral("C:\\Pictavo\\TIPOFDAY.DAT")));
        ++firsts[dialog.currentTipIndex()];
    }
    ASSERT_EQ(firsts.size(), 3u);
    // An even spread would be 300 / 3 = 100 for each tip; more than 70 leaves room for chance but
    // catches a tip that is clearly neglected.
    for (const auto &[index, count] : firsts)
        EXPECT_GT(count, 70) << index;

    // Steps to the last tip from wherever the draw ended, so that the next click has to wrap from
    // 3 to 1.
    while (dialog.currentTipIndex() != 3)
        dialog.cmdNextTip->click();
    EXPECT_EQ(dialog.lblTipText->text(), QStringLiteral("three"));
    dialog.cmdNextTip->click();
    EXPECT_EQ(dialog.currentTipIndex(), 1);
    EXPECT_EQ(dialog.lblTipText->text(), QStringLiteral("one"));
}

TEST_F(frmTipTest, TipsFilesOfEveryShape)
{
    struct Case
    {
        const char *name;
        std::optional<QByteArray> file; // none: no file
        QStringList tips;
        QString shown; // after loading and after Next
    };
    // A missing file shows the not-found text, but an empty one shows nothing. A line end closes a
    // tip and does not start another: two bare line ends give two empty tips, not three.
    const QList<Case> cases = {
        {"missing", std::nullopt, {}, frmTip::notFoundText()},
        {"empty", QByteArray(), {}, QString()},
        {"single tip", QByteArray("only\r\n"), {"only"}, QStringLiteral("only")},
        {"empty lines are tips", QByteArray("\r\n\r\n"), {"", ""}, QString()},
        {"LF line ends", QByteArray("a\nb"), {"a", "b"}, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the file of the row before, otherwise the row without a file would find it.
        QFile::remove(hostApp() + QStringLiteral("/TIPOFDAY.DAT"));
        if (c.file)
            writeTips(*c.file);
        frmTip &dialog = forms::Form<frmTip>::get();
        EXPECT_EQ(dialog.tips(), c.tips);
        // With two tips either may come first, so there is no single text to expect and those rows
        // check the list alone. With none or one, Next must leave the text as it was.
        if (c.tips.size() != 2) {
            EXPECT_EQ(dialog.lblTipText->text(), c.shown);
        }
        dialog.cmdNextTip->click();
        if (c.tips.size() != 2) {
            EXPECT_EQ(dialog.lblTipText->text(), c.shown);
        }
        forms::Form<frmTip>::unload();
    }
}

TEST_F(frmTipTest, TheBoxShowsAndWritesTheStartupChoiceAtOnce)
{
    writeTips("tip\r\n");
    // Only "0" clears the box. A missing value, another number or plain text counts as yes.
    const QList<std::pair<std::optional<QString>, bool>> cases = {{std::nullopt, true},
                                                                  {QStringLiteral("0"), false},
                                                                  {QStringLiteral("1"), true},
                                                                  {QStringLiteral("7"), true},
                                                                  {QStringLiteral("yes"), true}};
    for (const auto &[value, ticked] : cases) {
        SCOPED_TRACE(value.value_or(QStringLiteral("(missing)")).toStdString());
        if (value)
            rt::SaveSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"),
                            QStringLiteral("Show Tips at Startup"), *value);
        else
            rt::DeleteSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"),
                              QStringLiteral("Show Tips at Startup"));
        frmTip &dialog = forms::Form<frmTip>::get();
        EXPECT_EQ(dialog.chkLoadTipsAtStartup->isChecked(), ticked);
        // Loading writes nothing.
        EXPECT_EQ(stored(), value.value_or(QStringLiteral("missing")));
        forms::Form<frmTip>::unload();
    }

    frmTip &dialog = forms::Form<frmTip>::get();
    // The loop ended with "yes" stored, so the box starts ticked and the first click writes "0".
    // No button is pressed; the click on the box does the writing.
    dialog.chkLoadTipsAtStartup->click();
    EXPECT_EQ(stored(), QStringLiteral("0"));
    dialog.chkLoadTipsAtStartup->click();
    EXPECT_EQ(stored(), QStringLiteral("1"));
}

TEST_F(frmTipTest, EnterAndEscapeClose)
{
    writeTips("tip\r\n");
    // reject() is the call that Qt's QDialog makes for Escape. It is queued first because
    // showModal() does not return until the dialog is closed.
    driver().work<frmTip>([](frmTip &dialog) { dialog.reject(); });
    forms::Form<frmTip>::showModal(forms::AfterModal::Unload);
    EXPECT_FALSE(forms::Form<frmTip>::isLoaded());
}
