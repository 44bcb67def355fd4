// The four entry points of the in-process server, its class factory and its registration.

#include "Server.h"

#include "Drives.h"
#include "Platform.h"
#include "Registry.h"
#include "ShortcutterTypeLib.h"
#include "cPTShellLink.h"

#include <QFileInfo>

#include <dlfcn.h>

#include <memory>

namespace Shortcutter::server {

namespace {

int liveObjects = 0;
int serverLocks = 0;

class ClassFactory final : public win::IClassFactory
{
public:
    win::HRESULT QueryInterface(const win::IID &iid, void **object) override
    {
        if (!object)
            return win::E_POINTER;
        if (iid == win::IID_IUnknown || iid == win::IID_IClassFactory) {
            *object = static_cast<win::IClassFactory *>(this);
            return win::S_OK;
        }
        *object = nullptr;
        return win::E_NOINTERFACE;
    }
    // The factory lives as long as the library; the locks keep the library in use instead.
    win::ULONG AddRef() override { return 2; }
    win::ULONG Release() override { return 1; }

    win::HRESULT CreateInstance(win::IUnknown *outer, const win::IID &iid, void **object) override
    {
        if (!object)
            return win::E_POINTER;
        *object = nullptr;
        if (outer)
            return win::CLASS_E_NOAGGREGATION;
        cPTShellLink *link = std::make_unique<cPTShellLink>().release();
        const win::HRESULT status = link->QueryInterface(iid, object);
        link->Release();
        return status;
    }

    win::HRESULT LockServer(win::BOOL lock) override
    {
        serverLocks += lock ? 1 : -1;
        return win::S_OK;
    }
};

ClassFactory &factory()
{
    static ClassFactory instance;
    return instance;
}

QString guidText(const win::GUID &guid)
{
    QString text;
    win::StringFromGUID2(guid, text);
    return text;
}

// The host path of this library, as the program loaded it.
QString ownPath()
{
    Dl_info info{};
    if (::dladdr(reinterpret_cast<const void *>(&factory), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QFile::decodeName(info.dli_fname)).absoluteFilePath();
}

bool setDefault(const QString &subKey, const QString &text)
{
    return win::RegSetValue(win::HKEY_CLASSES_ROOT, subKey, win::REG_SZ, text) ==
           win::LONG(win::ERROR_SUCCESS);
}

bool setNamed(const QString &subKey, const QString &name, const QString &text)
{
    win::HKEY key{};
    if (win::RegCreateKeyEx(win::HKEY_CLASSES_ROOT, subKey, 0, win::KEY_WRITE, key) !=
        win::LONG(win::ERROR_SUCCESS))
        return false;
    const bool written =
        win::RegSetValueEx(key, name, win::REG_SZ, text) == win::LONG(win::ERROR_SUCCESS);
    win::RegCloseKey(key);
    return written;
}

bool createKey(const QString &subKey)
{
    win::HKEY key{};
    if (win::RegCreateKeyEx(win::HKEY_CLASSES_ROOT, subKey, 0, win::KEY_WRITE, key) !=
        win::LONG(win::ERROR_SUCCESS))
        return false;
    win::RegCloseKey(key);
    return true;
}

// Deletes a key with everything under it, deepest first: on Windows NT a key with subkeys
// cannot be deleted in one step. A key that is not there is already gone.
bool deleteTree(const QString &subKey)
{
    win::HKEY key{};
    const win::LONG opened =
        win::RegOpenKeyEx(win::HKEY_CLASSES_ROOT, subKey, 0, win::KEY_READ, key);
    if (opened == win::LONG(win::ERROR_FILE_NOT_FOUND))
        return true;
    if (opened != win::LONG(win::ERROR_SUCCESS))
        return false;
    QStringList children;
    QString name;
    for (win::DWORD i = 0; win::RegEnumKeyEx(key, i, name) == win::LONG(win::ERROR_SUCCESS); ++i)
        children.append(name);
    win::RegCloseKey(key);
    bool deleted = true;
    for (const QString &child : std::as_const(children))
        deleted = deleteTree(subKey + u'\\' + child) && deleted;
    const win::LONG result = win::RegDeleteKey(win::HKEY_CLASSES_ROOT, subKey);
    return deleted && (result == win::LONG(win::ERROR_SUCCESS) ||
                       result == win::LONG(win::ERROR_FILE_NOT_FOUND));
}

win::HRESULT registerAll()
{
    const QString library = ownPath();
    if (library.isEmpty())
        return win::SELFREG_E_CLASS;
    const QString registered = platform::com::registryPathOf(library);
    const QString folder =
        registered.left(registered.lastIndexOf(registered.startsWith(u'/') ? u'/' : u'\\') + 1);
    const QString clsid = guidText(CLSID_cPTShellLink);
    const QString iid = guidText(IID__cPTShellLink);
    const QString libid = guidText(LIBID_Shortcutter);
    const QString name = QString::fromUtf16(progId);
    const QString version =
        QStringLiteral("%1.%2").arg(typeLibMajorVersion).arg(typeLibMinorVersion);
    const QString classKey = QStringLiteral("CLSID\\") + clsid;
    const QString interfaceKey = QStringLiteral("Interface\\") + iid;
    const QString libraryKey = QStringLiteral("TypeLib\\") + libid + u'\\' + version;
    const QString marshaler = guidText(win::CLSID_PSOAInterface);

    const bool classWritten =
        setDefault(classKey, name) &&
        setDefault(classKey + QStringLiteral("\\InprocServer32"), registered) &&
        setNamed(classKey + QStringLiteral("\\InprocServer32"), QStringLiteral("ThreadingModel"),
                 QStringLiteral("Apartment")) &&
        setDefault(classKey + QStringLiteral("\\ProgID"), name) &&
        setDefault(classKey + QStringLiteral("\\VERSION"), version) &&
        setDefault(classKey + QStringLiteral("\\TypeLib"), libid) &&
        createKey(classKey + QStringLiteral("\\Programmable")) && setDefault(name, name) &&
        setDefault(name + QStringLiteral("\\Clsid"), clsid) &&
        setDefault(interfaceKey, QStringLiteral("_cPTShellLink")) &&
        setDefault(interfaceKey + QStringLiteral("\\ProxyStubClsid"), marshaler) &&
        setDefault(interfaceKey + QStringLiteral("\\ProxyStubClsid32"), marshaler) &&
        setDefault(interfaceKey + QStringLiteral("\\TypeLib"), libid) &&
        setNamed(interfaceKey + QStringLiteral("\\TypeLib"), QStringLiteral("Version"), version);
    if (!classWritten)
        return win::SELFREG_E_CLASS;
    // The library carries its own type library, so the type library's file is the library.
    const bool typeLibWritten =
        setDefault(libraryKey, QStringLiteral("Shortcutter")) &&
        setDefault(libraryKey + QStringLiteral("\\0\\win32"), registered) &&
        setDefault(libraryKey + QStringLiteral("\\FLAGS"), QStringLiteral("0")) &&
        setDefault(libraryKey + QStringLiteral("\\HELPDIR"), folder);
    return typeLibWritten ? win::S_OK : win::SELFREG_E_TYPELIB;
}

win::HRESULT unregisterAll()
{
    const bool classGone = deleteTree(QStringLiteral("CLSID\\") + guidText(CLSID_cPTShellLink)) &&
                           deleteTree(QString::fromUtf16(progId)) &&
                           deleteTree(QStringLiteral("Interface\\") + guidText(IID__cPTShellLink));
    const bool typeLibGone = deleteTree(QStringLiteral("TypeLib\\") + guidText(LIBID_Shortcutter));
    if (!classGone)
        return win::SELFREG_E_CLASS;
    return typeLibGone ? win::S_OK : win::SELFREG_E_TYPELIB;
}

} // namespace

void objectCreated()
{
    ++liveObjects;
}

void objectDestroyed()
{
    --liveObjects;
}

void attachLayer()
{
    platform::initialise();
}

} // namespace Shortcutter::server

using namespace Shortcutter;

// The entry points: C names, the only symbols the library shows. No C++ exception leaves them.

extern "C" Q_DECL_EXPORT win::HRESULT DllGetClassObject(const win::CLSID *classId,
                                                        const win::IID *iid, void **object)
{
    if (!object)
        return win::E_POINTER;
    *object = nullptr;
    if (!classId || !iid)
        return win::E_INVALIDARG;
    if (*classId != CLSID_cPTShellLink)
        return win::CLASS_E_CLASSNOTAVAILABLE;
    try {
        server::attachLayer();
        return server::factory().QueryInterface(*iid, object);
    } catch (...) {
        return win::E_OUTOFMEMORY;
    }
}

extern "C" Q_DECL_EXPORT win::HRESULT DllCanUnloadNow()
{
    return server::liveObjects == 0 && server::serverLocks == 0 ? win::S_OK : win::S_FALSE;
}

extern "C" Q_DECL_EXPORT win::HRESULT DllRegisterServer()
{
    try {
        server::attachLayer();
        return server::registerAll();
    } catch (...) {
        return win::E_OUTOFMEMORY;
    }
}

extern "C" Q_DECL_EXPORT win::HRESULT DllUnregisterServer()
{
    try {
        server::attachLayer();
        return server::unregisterAll();
    } catch (...) {
        return win::E_OUTOFMEMORY;
    }
}
