#include "Sandbox.h"

#include "ComObjects.h"
#include "Process.h"
#include "Registry.h"
#include "ShellLink.h"

#include <QFileInfo>

#include <dlfcn.h>

using namespace platform;

namespace {

// The same identifier as in someClassKey: the first two bytes of the array form the group 1122,
// the other six the group 334455667788. Both constants have to change together.
constexpr win::CLSID someClass{
    0x12345678, 0x9ABC, 0xDEF0, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88}};
const QString someClassKey = QStringLiteral("CLSID\\{12345678-9ABC-DEF0-1122-334455667788}");

void registerLibrary(const QString &registered)
{
    // A fatal assertion in a helper returns from the helper alone; the calling test goes on.
    ASSERT_EQ(win::RegSetValue(win::HKEY_CLASSES_ROOT,
                               someClassKey + QStringLiteral("\\InprocServer32"), win::REG_SZ,
                               registered),
              win::LONG(win::ERROR_SUCCESS));
}

win::HRESULT createSomeClass(void *&object)
{
    // The non-null start value shows that a failed creation sets the pointer to null, rather than
    // leaving it as it was.
    object = reinterpret_cast<void *>(1);
    return win::CoCreateInstance(someClass, nullptr, win::CLSCTX_INPROC_SERVER, win::IID_IUnknown,
                                 &object);
}

} // namespace

class ComObjectsTest : public Sandbox
{
};

TEST(ComGuids, TextRoundTrip)
{
    QString text;
    // The result counts the closing NUL: 38 characters of text and 1 make 39.
    EXPECT_EQ(win::StringFromGUID2(win::CLSID_ShellLink, text), 39);
    EXPECT_EQ(text, QStringLiteral("{00021401-0000-0000-C000-000000000046}"));
    win::CLSID read;
    // Hexadecimal digits are read in either case, here 9abc beside DEF0.
    EXPECT_EQ(win::CLSIDFromString(QStringLiteral("{12345678-9abc-DEF0-1122-334455667788}"), read),
              win::S_OK);
    EXPECT_EQ(read, someClass);
}

TEST(ComGuids, MalformedTextsAreRefused)
{
    // In order: nothing, no braces, a last group of 11 digits, one of 13, a plus sign for a dash,
    // a letter that is no hexadecimal digit, and a programmatic name.
    for (const char *text :
         {"", "12345678-9ABC-DEF0-1122-334455667788", "{12345678-9ABC-DEF0-1122-33445566778}",
          "{12345678-9ABC-DEF0-1122-3344556677889}", "{12345678+9ABC-DEF0-1122-334455667788}",
          "{1234567G-9ABC-DEF0-1122-334455667788}", "Shortcutter.cPTShellLink"}) {
        // Starting from a known identifier shows that refused text leaves the output alone.
        win::CLSID read = win::CLSID_ShellLink;
        EXPECT_EQ(win::CLSIDFromString(QString::fromUtf8(text), read), win::CO_E_CLASSSTRING)
            << text;
        EXPECT_EQ(read, win::CLSID_ShellLink) << text;
    }
}

TEST_F(ComObjectsTest, ProgrammaticIdentifiersComeFromTheRegistry)
{
    ASSERT_EQ(win::RegSetValue(win::HKEY_CLASSES_ROOT, QStringLiteral("Some.Class\\CLSID"),
                               win::REG_SZ,
                               QStringLiteral("{12345678-9ABC-DEF0-1122-334455667788}")),
              win::LONG(win::ERROR_SUCCESS));
    win::CLSID read;
    // The key was written as Some.Class, so the lookup has to ignore case.
    EXPECT_EQ(win::CLSIDFromProgID(QStringLiteral("some.class"), read), win::S_OK);
    EXPECT_EQ(read, someClass);
    EXPECT_EQ(win::CLSIDFromProgID(QStringLiteral("Other.Class"), read), win::CO_E_CLASSSTRING);
}

TEST_F(ComObjectsTest, SystemClassesNeedNoRegistration)
{
    void *object = nullptr;
    ASSERT_EQ(win::CoCreateInstance(win::CLSID_ShellLink, nullptr, win::CLSCTX_INPROC_SERVER,
                                    win::IID_IShellLinkA, &object),
              win::S_OK);
    ASSERT_NE(object, nullptr);
    static_cast<win::IShellLink *>(object)->Release();
}

TEST_F(ComObjectsTest, AClassWithoutRegistrationIsNotRegistered)
{
    void *object = nullptr;
    EXPECT_EQ(createSomeClass(object), win::REGDB_E_CLASSNOTREG);
    EXPECT_EQ(object, nullptr);
    // Even the built-in class exists only as an in-process server; asking for a local server finds
    // no class.
    EXPECT_EQ(win::CoCreateInstance(win::CLSID_ShellLink, nullptr, win::CLSCTX_LOCAL_SERVER,
                                    win::IID_IUnknown, &object),
              win::REGDB_E_CLASSNOTREG);
    // A null output pointer is reported as E_POINTER, ahead of the missing registration that the
    // same class gave above.
    EXPECT_EQ(win::CoCreateInstance(someClass, nullptr, win::CLSCTX_INPROC_SERVER,
                                    win::IID_IUnknown, nullptr),
              win::E_POINTER);
}

TEST_F(ComObjectsTest, ALibraryThatIsGoneCannotBeLoaded)
{
    registerLibrary(QStringLiteral("C:\\Pictavo\\Gone.so"));
    void *object = nullptr;
    EXPECT_EQ(createSomeClass(object), win::HRESULT_FROM_WIN32(win::ERROR_MOD_NOT_FOUND));
    EXPECT_EQ(object, nullptr);

    // A file that is not a library at all fares no better.
    makeFile(QStringLiteral("c/Pictavo/Broken.so"), "not a library");
    registerLibrary(QStringLiteral("C:\\Pictavo\\Broken.so"));
    EXPECT_EQ(createSomeClass(object), win::HRESULT_FROM_WIN32(win::ERROR_MOD_NOT_FOUND));
}

TEST_F(ComObjectsTest, ALibraryWithoutTheEntryPointIsNoServer)
{
    // The Qt core library is loaded already and has no DllGetClassObject.
    Dl_info info{};
    // dladdr returns 0 on failure. The address of qVersion leads to the file of the library that
    // contains it.
    ASSERT_NE(::dladdr(reinterpret_cast<const void *>(&qVersion), &info), 0);
    // An absolute path is registered because a bare file name would be looked for in the program
    // folder.
    registerLibrary(QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath());
    void *object = nullptr;
    EXPECT_EQ(createSomeClass(object), win::HRESULT_FROM_WIN32(win::ERROR_PROC_NOT_FOUND));
    EXPECT_EQ(object, nullptr);
}

TEST_F(ComObjectsTest, RegisteredPathsAndHostPaths)
{
    const QString program = process::programFolderHost();
    const struct
    {
        QString registered;
        QString host;
    } cases[] = {
        {QStringLiteral("/opt/pictavo/Shortcutter.so"),
         QStringLiteral("/opt/pictavo/Shortcutter.so")},
        {QStringLiteral("/opt/pictavo/../lib/x.so"), QStringLiteral("/opt/lib/x.so")},
        {QStringLiteral("C:\\Pictavo\\Shortcutter.so"),
         hostApp() + QStringLiteral("/Shortcutter.so")},
        {QStringLiteral("Shortcutter.so"), program + QStringLiteral("/Shortcutter.so")},
        {QStringLiteral("lib\\Shortcutter.so"), QString()},
        {QStringLiteral("\\\\server\\share\\x.so"), QString()},
        {QString(), QString()},
    };
    // Host paths are cleaned, drive paths go through the drive map, and a bare name belongs to the
    // program folder. A relative path with a folder, a network path and an empty text give no host
    // path.
    for (const auto &c : cases)
        EXPECT_EQ(com::hostPathFromRegistry(c.registered), c.host) << c.registered.toStdString();

    EXPECT_EQ(com::registryPathOf(hostApp() + QStringLiteral("/Shortcutter.so")),
              QStringLiteral("C:\\Pictavo\\Shortcutter.so"));
    // A host path outside the mapped drives is returned unchanged, so it can still be registered.
    EXPECT_EQ(com::registryPathOf(QStringLiteral("/nowhere/Shortcutter.so")),
              QStringLiteral("/nowhere/Shortcutter.so"));
}
