/*
 * Checks how programs are matched with file types through desktop entries and the xdg-mime tool.
 * Single entries are parsed from text, the application folders are scanned for entries that list a
 * type, and the default program is read or changed by running the tool. The tool and the folders
 * are replaced through free functions, so tests set them before a query and the fixture resets
 * them afterwards. Types are also derived from file extensions.
 */
#include "Sandbox.h"

#include "MimeAssociations.h"

using namespace platform::mimeassoc;

class MimeAssociationsTest : public Sandbox
{
protected:
    void TearDown() override
    {
        // The tool may hold references to a test's local variables, so it is dropped before the
        // next test runs.
        setTool({});
        setApplicationFolders({});
        Sandbox::TearDown();
    }
};

TEST_F(MimeAssociationsTest, DesktopEntriesAreReadFromTheirOwnGroupOnly)
{
    // The translated name and the name in the action group must not replace Viewer. The blank
    // after the first semicolon is trimmed from image/gif, and the closing semicolon adds no empty
    // type.
    const QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=Viewer\n"
                                         "Name[de]=Betrachter\nMimeType=image/jpeg; image/gif;\n"
                                         "[Desktop Action New]\nName=New Window\n");
    EXPECT_EQ(entryName(entry), QStringLiteral("Viewer"));
    EXPECT_EQ(entryMimeTypes(entry), (QStringList{"image/jpeg", "image/gif"}));
    EXPECT_TRUE(entryOffered(entry));
    EXPECT_FALSE(
        entryOffered(QStringLiteral("[Desktop Entry]\nType=Application\nNoDisplay=true\n")));
    EXPECT_FALSE(entryOffered(QStringLiteral("[Desktop Entry]\nType=Application\nHidden=true\n")));
    EXPECT_FALSE(entryOffered(QStringLiteral("[Desktop Entry]\nType=Link\n")));
    EXPECT_TRUE(entryName(QStringLiteral("Name=Outside\n")).isEmpty());
}

TEST_F(MimeAssociationsTest, ProgramsForATypeAndTheDefaultThroughTheTool)
{
    makeFile(QStringLiteral("first/viewer.desktop"),
             "[Desktop Entry]\nType=Application\nName=Viewer\nMimeType=image/jpeg;\n");
    makeFile(QStringLiteral("first/hidden.desktop"),
             "[Desktop Entry]\nType=Application\nName=Hidden\nNoDisplay=true\n"
             "MimeType=image/jpeg;\n");
    // The same id in a later folder is passed over.
    makeFile(QStringLiteral("second/viewer.desktop"),
             "[Desktop Entry]\nType=Application\nName=Other Viewer\nMimeType=image/jpeg;\n");
    makeFile(QStringLiteral("second/editor.desktop"),
             "[Desktop Entry]\nType=Application\nName=Editor\nMimeType=image/jpeg;image/png;\n");
    setApplicationFolders({base() + QStringLiteral("/first"), base() + QStringLiteral("/second")});
    // The editor comes first although its folder is searched last, so the result does not follow
    // the folder order. The entry with NoDisplay is missing from it.
    EXPECT_EQ(applicationsFor(QStringLiteral("image/jpeg")),
              (QList<Application>{{"editor.desktop", "Editor"}, {"viewer.desktop", "Viewer"}}));
    EXPECT_TRUE(applicationsFor(QStringLiteral("image/x-unknown")).isEmpty());

    QStringList calls;
    QString answer = QStringLiteral("viewer.desktop\n");
    // The answer is captured by reference; changing the variable below changes what the tool says
    // next.
    setTool([&](const QStringList &arguments) -> std::optional<QString> {
        calls << arguments.join(u' ');
        return answer;
    });
    EXPECT_EQ(defaultApplication(QStringLiteral("image/jpeg")),
              (Application{"viewer.desktop", "Viewer"}));
    // Only a desktop entry's own name is taken from the tool.
    for (const char *odd : {"", "../evil.desktop", "viewer", "/usr/share/x.desktop"}) {
        answer = QString::fromLatin1(odd);
        EXPECT_FALSE(defaultApplication(QStringLiteral("image/jpeg"))) << odd;
    }
    // The tool's answer is still the last odd path from the loop. Setting a default ignores the
    // output and needs only a successful run.
    EXPECT_TRUE(
        setDefaultApplication(QStringLiteral("editor.desktop"), QStringLiteral("image/png")));
    EXPECT_EQ(calls.last(), QStringLiteral("default editor.desktop image/png"));
    QString error;
    // An id with a slash is no plain entry name and is refused with an error text.
    EXPECT_FALSE(
        setDefaultApplication(QStringLiteral("a/b.desktop"), QStringLiteral("image/png"), &error));
    EXPECT_FALSE(error.isEmpty());

    setTool([](const QStringList &) { return std::nullopt; });
    EXPECT_FALSE(defaultApplication(QStringLiteral("image/jpeg")));
    EXPECT_FALSE(setDefaultApplication(QStringLiteral("editor.desktop"),
                                       QStringLiteral("image/png"), &error));
    // When the tool cannot be run, the error names it, so the user knows what is missing.
    EXPECT_TRUE(error.contains(QStringLiteral("xdg-mime")));
}

TEST_F(MimeAssociationsTest, TypesOfExtensions)
{
    EXPECT_EQ(mimeTypeOfExtension(QStringLiteral(".jpg")), QStringLiteral("image/jpeg"));
    // The leading dot is optional and case does not matter.
    EXPECT_EQ(mimeTypeOfExtension(QStringLiteral("GIF")), QStringLiteral("image/gif"));
    EXPECT_EQ(mimeTypeOfFile(QStringLiteral("C:\\Pics.d\\cat.bmp")), QStringLiteral("image/bmp"));
    // The dot belongs to the folder Pics.d and must not be taken for the start of an extension.
    EXPECT_TRUE(mimeTypeOfFile(QStringLiteral("C:\\Pics.d\\noextension")).isEmpty());
    EXPECT_TRUE(mimeTypeOfExtension(QString()).isEmpty());
    EXPECT_FALSE(description(QStringLiteral("image/jpeg")).isEmpty());
    EXPECT_TRUE(description(QStringLiteral("no/such-type")).isEmpty());
}
