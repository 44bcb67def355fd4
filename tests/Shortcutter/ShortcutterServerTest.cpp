#include "Sandbox.h"

#include "ComObjects.h"
#include "Registry.h"
#include "ShortcutterTypeLib.h"

#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

using namespace platform;

namespace {

const QString builtLibrary = QStringLiteral(PICTAVO_SHORTCUTTER_LIBRARY);
const QString classKey = QStringLiteral("CLSID\\{00714A2A-A28D-11D4-8DC6-00A024C0D99E}");
const QString interfaceKey = QStringLiteral("Interface\\{00714A29-A28D-11D4-8DC6-00A024C0D99E}");
const QString typeLibKey = QStringLiteral("TypeLib\\{00714A28-A28D-11D4-8DC6-00A024C0D99E}");

QString defaultValue(const QString &subKey)
{
    QString text;
    if (win::RegQueryValue(win::HKEY_CLASSES_ROOT, subKey, text) != win::LONG(win::ERROR_SUCCESS))
        return QStringLiteral("<missing>");
    return text;
}

QString namedValue(const QString &subKey, const QString &name)
{
    win::HKEY key{};
    if (win::RegOpenKeyEx(win::HKEY_CLASSES_ROOT, subKey, 0, win::KEY_READ, key) !=
        win::LONG(win::ERROR_SUCCESS))
        return QStringLiteral("<missing>");
    win::DWORD type = 0;
    QString text;
    win::RegQueryValueEx(key, name, type, text);
    win::RegCloseKey(key);
    return text;
}

win::HRESULT create(win::ComPtr<Shortcutter::_cPTShellLink> &link)
{
    return win::createInstance(Shortcutter::CLSID_cPTShellLink, Shortcutter::IID__cPTShellLink,
                               link);
}

template <class Function> Function entry(const QString &library, const char *name)
{
    void *handle = ::dlopen(QFile::encodeName(library).constData(), RTLD_NOW | RTLD_NOLOAD);
    return handle ? reinterpret_cast<Function>(::dlsym(handle, name)) : nullptr;
}

} // namespace

class ShortcutterServerTest : public Sandbox
{
protected:
    // The library as setup would install it: beside the program.
    QString installBesideProgram()
    {
        const QString installed = hostApp() + QStringLiteral("/Shortcutter.so");
        EXPECT_TRUE(QFile::copy(builtLibrary, installed));
        return installed;
    }
};

TEST_F(ShortcutterServerTest, RegistrationWritesTheClassInterfaceAndTypeLibrary)
{
    ASSERT_EQ(com::registerServer(builtLibrary), win::S_OK);
    // The build folder lies on no drive of this machine, so the host path is registered.
    const QString path = QFileInfo(builtLibrary).absoluteFilePath();
    EXPECT_EQ(defaultValue(classKey), QStringLiteral("Shortcutter.cPTShellLink"));
    EXPECT_EQ(defaultValue(classKey + QStringLiteral("\\InprocServer32")), path);
    EXPECT_EQ(
        namedValue(classKey + QStringLiteral("\\InprocServer32"), QStringLiteral("ThreadingModel")),
        QStringLiteral("Apartment"));
    EXPECT_EQ(defaultValue(classKey + QStringLiteral("\\ProgID")),
              QStringLiteral("Shortcutter.cPTShellLink"));
    EXPECT_EQ(defaultValue(classKey + QStringLiteral("\\TypeLib")),
              QStringLiteral("{00714A28-A28D-11D4-8DC6-00A024C0D99E}"));
    EXPECT_EQ(defaultValue(interfaceKey), QStringLiteral("_cPTShellLink"));
    EXPECT_EQ(defaultValue(interfaceKey + QStringLiteral("\\ProxyStubClsid32")),
              QStringLiteral("{00020424-0000-0000-C000-000000000046}"));
    EXPECT_EQ(namedValue(interfaceKey + QStringLiteral("\\TypeLib"), QStringLiteral("Version")),
              QStringLiteral("1.0"));
    EXPECT_EQ(defaultValue(typeLibKey + QStringLiteral("\\1.0")), QStringLiteral("Shortcutter"));
    EXPECT_EQ(defaultValue(typeLibKey + QStringLiteral("\\1.0\\0\\win32")), path);
    win::CLSID classId;
    EXPECT_EQ(win::CLSIDFromProgID(QStringLiteral("Shortcutter.cPTShellLink"), classId), win::S_OK);
    EXPECT_EQ(classId, Shortcutter::CLSID_cPTShellLink);

    win::ComPtr<Shortcutter::_cPTShellLink> link;
    EXPECT_EQ(create(link), win::S_OK);
    link.reset();

    ASSERT_EQ(com::unregisterServer(builtLibrary), win::S_OK);
    for (const QString &key :
         {classKey, interfaceKey, typeLibKey, QStringLiteral("Shortcutter.cPTShellLink")})
        EXPECT_EQ(defaultValue(key), QStringLiteral("<missing>")) << key.toStdString();
    EXPECT_EQ(create(link), win::REGDB_E_CLASSNOTREG);
    EXPECT_FALSE(link);
}

TEST_F(ShortcutterServerTest, WithoutRegistrationOrLibraryTheClassIsNotRegistered)
{
    win::ComPtr<Shortcutter::_cPTShellLink> link;
    EXPECT_EQ(create(link), win::REGDB_E_CLASSNOTREG);
    EXPECT_FALSE(link);
}

TEST_F(ShortcutterServerTest, AProgramRegistersTheLibraryBesideItOnFirstUse)
{
    installBesideProgram();
    win::ComPtr<Shortcutter::_cPTShellLink> link;
    ASSERT_EQ(create(link), win::S_OK);
    EXPECT_EQ(defaultValue(classKey + QStringLiteral("\\InprocServer32")),
              QStringLiteral("C:\\Pictavo\\Shortcutter.so"));
}

TEST_F(ShortcutterServerTest, ARegistrationWhoseLibraryIsGoneIsMadeAgain)
{
    ASSERT_EQ(win::RegSetValue(win::HKEY_CLASSES_ROOT,
                               classKey + QStringLiteral("\\InprocServer32"), win::REG_SZ,
                               QStringLiteral("C:\\Old Place\\Shortcutter.so")),
              win::LONG(win::ERROR_SUCCESS));
    installBesideProgram();
    win::ComPtr<Shortcutter::_cPTShellLink> link;
    ASSERT_EQ(create(link), win::S_OK);
    EXPECT_EQ(defaultValue(classKey + QStringLiteral("\\InprocServer32")),
              QStringLiteral("C:\\Pictavo\\Shortcutter.so"));
}

TEST_F(ShortcutterServerTest, TheLibraryIsInUseWhileAnObjectLives)
{
    ASSERT_EQ(com::registerServer(builtLibrary), win::S_OK);
    const auto canUnload = entry<win::DllCanUnloadNowFunction>(builtLibrary, "DllCanUnloadNow");
    ASSERT_NE(canUnload, nullptr);
    win::ComPtr<Shortcutter::_cPTShellLink> link;
    ASSERT_EQ(create(link), win::S_OK);
    win::ComPtr<win::IDispatch> dispatch;
    EXPECT_EQ(win::queryInterface(link, win::IID_IDispatch, dispatch), win::S_OK);
    EXPECT_EQ(canUnload(), win::S_FALSE);
    link.reset();
    EXPECT_EQ(canUnload(), win::S_FALSE);
    dispatch.reset();
    EXPECT_EQ(canUnload(), win::S_OK);
}

TEST_F(ShortcutterServerTest, TheFactoryMakesOnlyItsOwnClass)
{
    ASSERT_EQ(com::registerServer(builtLibrary), win::S_OK);
    const auto getClassObject =
        entry<win::DllGetClassObjectFunction>(builtLibrary, "DllGetClassObject");
    ASSERT_NE(getClassObject, nullptr);
    void *object = nullptr;
    EXPECT_EQ(getClassObject(&win::IID_IDispatch, &win::IID_IClassFactory, &object),
              win::CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(object, nullptr);
    ASSERT_EQ(getClassObject(&Shortcutter::CLSID_cPTShellLink, &win::IID_IClassFactory, &object),
              win::S_OK);
    auto *factory = static_cast<win::IClassFactory *>(object);
    void *instance = nullptr;
    win::ComPtr<Shortcutter::_cPTShellLink> outer;
    ASSERT_EQ(create(outer), win::S_OK);
    EXPECT_EQ(factory->CreateInstance(outer.get(), win::IID_IUnknown, &instance),
              win::CLASS_E_NOAGGREGATION);
    EXPECT_EQ(factory->CreateInstance(nullptr, win::IID_IPersistFile, &instance),
              win::E_NOINTERFACE);
    EXPECT_EQ(instance, nullptr);
    factory->Release();
}
