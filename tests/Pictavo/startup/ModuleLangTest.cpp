/*
 * Checks how ModuleLang reads and writes the language list: a first line with the selected index,
 * counted from 0 with -1 for none, then a line of file and name for each language. Tests either
 * write LangFile.DAT and load it, or fill the arrays, the count and the selection in memory and
 * save them. Saving drops an entry whose language file it cannot find, so a test that wants an
 * entry kept installs its file first.
 */
#include "KitFixture.h"

#include "MainModule.h"
#include "ModuleLang.h"
#include "MsgBox.h"
#include "TextFile.h"

#include <QFile>

class ModuleLangTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        forms::setAppTitle(QStringLiteral("Pictavo"));
    }

    QString listFile() const { return hostApp() + QStringLiteral("/LangFile.DAT"); }

    void writeList(const QByteArray &contents)
    {
        makeFile(QStringLiteral("c/Pictavo/LangFile.DAT"), contents);
    }

    void installLanguage(const QString &fileName)
    {
        makeFile(QStringLiteral("c/Pictavo/") + fileName, "language");
    }

    QString listText() const { return platform::textfile::decode(readFile(listFile())); }

    // Entries set in memory, as the loader would leave them.
    static void setEntries(const QList<QPair<QString, QString>> &entries, qint16 selected)
    {
        // The reset puts the count back to 0. Without it a test that calls this in a loop would
        // append its second set after the first, and the selection would point into the wrong one.
        ModuleLang::reset();
        for (const auto &[file, name] : entries) {
            ModuleLang::LanguageFiles[ModuleLang::LanguageCount] = file;
            ModuleLang::LanguageNames[ModuleLang::LanguageCount] = name;
            ++ModuleLang::LanguageCount;
        }
        ModuleLang::SelectedLanguage = selected;
    }
};

TEST_F(ModuleLangTest, ReadsTheSelectionAndTheLanguagePairs)
{
    // The index counts from 0, so 1 selects fr.lng. The literal is split after \xe7 because the a
    // that follows is a hex digit and would be taken into the escape.
    writeList("1\r\nde.lng, Deutsch\r\nfr.lng, Fran\xe7"
              "ais\r\n");
    ModuleLang::LoadLanguageList();
    EXPECT_EQ(ModuleLang::LanguageCount, 2);
    EXPECT_EQ(ModuleLang::SelectedLanguage, 1);
    EXPECT_EQ(ModuleLang::LanguageFiles[1], QStringLiteral("fr.lng"));
    EXPECT_EQ(ModuleLang::LanguageNames[1], QStringLiteral("Fran\u00e7ais"));
    EXPECT_TRUE(driver().shown().isEmpty());
}

TEST_F(ModuleLangTest, OddFilesLoadWithinTheirLimits)
{
    struct Case
    {
        const char *name;
        QByteArray contents;
        qint16 count;
        qint16 selected;
    };
    QByteArray thirty = "29\r\n";
    for (int language = 0; language < 30; ++language)
        thirty += QStringLiteral("l%1.lng, Language %1\r\n").arg(language).toLatin1();
    const QList<Case> cases = {
        {"selection past the list", "3\r\na.lng, A\r\nb.lng, B\r\n", 2, -1},
        {"selection below the default", "-5\r\na.lng, A\r\n", 1, -1},
        {"thirty lines, 25 read", thirty, 25, -1},
        {"empty name ends the list", "0\r\na.lng, A\r\nb.lng,\r\nc.lng, C\r\n", 1, 0},
        {"first line not a number", "first\r\na.lng, A\r\n", 0, -1},
        {"selection beyond 16 bits", "70000\r\na.lng, A\r\n", 0, -1},
        {"file name without a name", "0\r\na.lng, A\r\nb.lng", 1, 0},
        {"binary", QByteArray("\x00\xff\xfe,,\"\r\n\x01", 9), 0, -1},
        {"empty file", "", 0, -1},
    };
    for (const Case &c : cases) {
        writeList(c.contents);
        // There is no reset between the cases, so each load has to replace what the one before
        // left.
        ModuleLang::LoadLanguageList();
        EXPECT_EQ(ModuleLang::LanguageCount, c.count) << c.name;
        EXPECT_EQ(ModuleLang::SelectedLanguage, c.selected) << c.name;
    }
    // The empty file came last, so this shows that the names are cleared too, not just the count.
    EXPECT_EQ(ModuleLang::LanguageNames[0], QString());
}

TEST_F(ModuleLangTest, MissingFileGivesTheDefaultWithoutAMessage)
{
    // A value other than -1 beforehand shows that the loader itself sets the default.
    ModuleLang::SelectedLanguage = 4;
    ModuleLang::LoadLanguageList();
    EXPECT_EQ(ModuleLang::LanguageCount, 0);
    EXPECT_EQ(ModuleLang::SelectedLanguage, -1);
    EXPECT_TRUE(driver().shown().isEmpty());
}

TEST_F(ModuleLangTest, QuotedNameKeepsItsCommaThroughASave)
{
    installLanguage(QStringLiteral("uk.lng"));
    installLanguage(QStringLiteral("de.lng"));
    writeList("1\r\nuk.lng, \"English, UK\"\r\nde.lng, Deutsch\r\n");
    ModuleLang::LoadLanguageList();
    ASSERT_EQ(ModuleLang::LanguageNames[0], QStringLiteral("English, UK"));

    // The save has to put the quotes back, or the next load would split the name at its comma.
    ModuleLang::SaveLanguageList();
    ModuleLang::LoadLanguageList();
    EXPECT_EQ(ModuleLang::LanguageCount, 2);
    EXPECT_EQ(ModuleLang::LanguageNames[0], QStringLiteral("English, UK"));
    EXPECT_EQ(ModuleLang::LanguageFiles[1], QStringLiteral("de.lng"));
    EXPECT_EQ(ModuleLang::SelectedLanguage, 1);
}

TEST_F(ModuleLangTest, SaveWritesEachLineVerbatim)
{
    installLanguage(QStringLiteral("de.lng"));
    installLanguage(QStringLiteral("fr.lng"));
    setEntries({{QStringLiteral("de.lng"), QStringLiteral("Deutsch")},
                {QStringLiteral("fr.lng"), QStringLiteral("Fran\u00e7ais")}},
               0);
    ModuleLang::SaveLanguageList();
    EXPECT_EQ(readFile(listFile()), QByteArray("0\r\nde.lng, Deutsch\r\nfr.lng, Fran\xe7"
                                               "ais\r\n"));
    EXPECT_TRUE(driver().shown().isEmpty());
}

TEST_F(ModuleLangTest, MissingLanguageFilesAreLeftOutWithOneMessage)
{
    installLanguage(QStringLiteral("b.lng"));
    installLanguage(QStringLiteral("d.lng"));
    // a.lng and c.lng are not installed. Both stand before the selected D, so its index in the
    // file becomes 3 - 2 = 1.
    setEntries({{QStringLiteral("a.lng"), QStringLiteral("A")},
                {QStringLiteral("b.lng"), QStringLiteral("B")},
                {QStringLiteral("c.lng"), QStringLiteral("C")},
                {QStringLiteral("d.lng"), QStringLiteral("D")}},
               3);
    driver().answer(forms::vbOK);

    ModuleLang::SaveLanguageList();

    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(driver().shown().at(0).title, QStringLiteral("Pictavo"));
    EXPECT_EQ(driver().shown().at(0).icon, forms::vbInformation);
    // The text names a.lng alone, the first one missing, although c.lng is missing too.
    EXPECT_EQ(driver().shown().at(0).text,
              QStringLiteral("At least one of your installed language files could not be found "
                             "and will need to be re-installed:\r\n\r\nC:\\Pictavo\\a.lng"));
    // The entries in memory stay as they were.
    EXPECT_EQ(ModuleLang::LanguageCount, 4);
    EXPECT_EQ(ModuleLang::SelectedLanguage, 3);
    EXPECT_EQ(listText(), QStringLiteral("1\r\nb.lng, B\r\nd.lng, D\r\n"));
}

// Entries dropped before the selected one used to shift the selection onto another language
// at the next start; it keeps naming the same language, or the default when it is gone.
TEST_F(ModuleLangTest, SelectionStillNamesTheSameLanguageAfterEntriesAreDropped)
{
    installLanguage(QStringLiteral("b.lng"));
    installLanguage(QStringLiteral("d.lng"));
    const QList<QPair<QString, QString>> entries = {{QStringLiteral("a.lng"), QStringLiteral("A")},
                                                    {QStringLiteral("b.lng"), QStringLiteral("B")},
                                                    {QStringLiteral("c.lng"), QStringLiteral("C")},
                                                    {QStringLiteral("d.lng"), QStringLiteral("D")}};
    // With a.lng and c.lng dropped, D moves from 3 to 1 and B from 1 to 0. C is dropped itself, so
    // its selection becomes -1, and no selection stays -1.
    const QList<QPair<qint16, QString>> cases = {
        {3, QStringLiteral("D")}, {1, QStringLiteral("B")}, {2, QString()}, {-1, QString()}};
    for (const auto &[selected, expectedName] : cases) {
        // The load at the end of each pass leaves two entries in memory, so all four are set
        // again.
        setEntries(entries, selected);
        driver().answer(forms::vbOK);
        ModuleLang::SaveLanguageList();
        ModuleLang::LoadLanguageList();
        if (expectedName.isEmpty()) {
            EXPECT_EQ(ModuleLang::SelectedLanguage, -1) << selected;
        } else {
            ASSERT_GE(ModuleLang::SelectedLanguage, 0) << selected;
            EXPECT_EQ(ModuleLang::LanguageNames[ModuleLang::SelectedLanguage], expectedName)
                << selected;
        }
    }
}

// The file is there, but on a Unix host its leading dot makes it hidden, and the saver counts it
// as missing.
TEST_F(ModuleLangTest, HiddenLanguageFileIsNotFound)
{
    installLanguage(QStringLiteral(".hidden.lng"));
    setEntries({{QStringLiteral(".hidden.lng"), QStringLiteral("Hidden")}}, 0);
    driver().answer(forms::vbOK);
    ModuleLang::SaveLanguageList();
    EXPECT_EQ(listText(), QStringLiteral("-1\r\n"));
}

TEST_F(ModuleLangTest, UnwritableListIsReportedAndLeftAsItWas)
{
    installLanguage(QStringLiteral("de.lng"));
    writeList("0\r\nde.lng, Deutsch\r\n");
    QFile::setPermissions(listFile(), QFile::ReadOwner);
    // The selection in memory differs from the 0 in the file, so a write that got through would
    // show.
    setEntries({{QStringLiteral("de.lng"), QStringLiteral("Deutsch")}}, -1);
    driver().answer(forms::vbOK);

    ModuleLang::SaveLanguageList();

    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_TRUE(driver().shown().at(0).text.startsWith(
        QStringLiteral("Unable to save the current language selection.\r\n\r\n")));
    EXPECT_TRUE(driver().shown().at(0).text.endsWith(QStringLiteral("...")));
    EXPECT_EQ(readFile(listFile()), QByteArray("0\r\nde.lng, Deutsch\r\n"));
}
