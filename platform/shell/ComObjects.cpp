/*
 * Creates COM objects from class identifiers and runs the registration entry points of server
 * libraries. CoCreateInstance() gets a factory from CoGetClassObject(), which takes it from a
 * class built into this layer or from a library. The library's path is read from the registry,
 * turned into a host path and opened by loadLibrary(). Registration goes through the same loader,
 * so a library registered in this process is already open when its factory is asked for.
 */
#include "ComObjects.h"

#include "Drives.h"
#include "Process.h"
#include "Registry.h"
#include "RuntimeNumber.h"
#include "ShellLink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <dlfcn.h>

namespace {

using namespace win;

// The system's own classes, made by this layer without a registry entry.
using SystemCreator = HRESULT (*)(IUnknown *outer, const IID &iid, void **object);

// Null means that the class is not built in and has to be looked up in the registry.
SystemCreator systemClass(const CLSID &classId)
{
    if (classId == CLSID_ShellLink)
        return &platform::shelllink::createObject;
    return nullptr;
}

// The class factory of a system class. It lives as long as the process, so its references are
// not counted.
class SystemClassFactory final : public IClassFactory
{
public:
    explicit SystemClassFactory(SystemCreator create) : m_create(create) {}

    HRESULT QueryInterface(const IID &iid, void **object) override
    {
        if (!object)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IClassFactory) {
            *object = static_cast<IClassFactory *>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // A ComPtr may release the factory like any other object: the call changes nothing, and the
    // constant 1 from Release() says that a reference remains.
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }

    HRESULT CreateInstance(IUnknown *outer, const IID &iid, void **object) override
    {
        return m_create(outer, iid, object);
    }
    HRESULT LockServer(BOOL) override { return S_OK; }

private:
    SystemCreator m_create;
};

// The server libraries loaded so far, by host path. None is ever unloaded: a text a library
// handed out may still point into its static data.
QHash<QString, void *> &loadedLibraries()
{
    static QHash<QString, void *> libraries;
    return libraries;
}

void *loadLibrary(const QString &hostPath)
{
    // Only an absolute path reaches dlopen, which would otherwise search the library path.
    const QFileInfo info(hostPath);
    if (!info.isAbsolute() || !info.isFile())
        return nullptr;
    // The canonical path resolves symbolic links, so two names of one file share one entry and one
    // handle.
    const QString key = info.canonicalFilePath();
    QHash<QString, void *> &libraries = loadedLibraries();
    if (void *handle = libraries.value(key))
        return handle;
    // RTLD_NOW makes a library with an unresolved function fail here and not in the middle of a
    // later call; RTLD_LOCAL keeps its symbols from resolving those of libraries loaded
    // afterwards. A failure is not stored, so the next request tries again.
    void *handle = ::dlopen(QFile::encodeName(key).constData(), RTLD_NOW | RTLD_LOCAL);
    if (handle)
        libraries.insert(key, handle);
    return handle;
}

template <class Function> Function entryPoint(void *library, const char *name)
{
    return reinterpret_cast<Function>(::dlsym(library, name));
}

QString classKey(const CLSID &classId)
{
    QString text;
    StringFromGUID2(classId, text);
    return QStringLiteral("CLSID\\") + text;
}

// Calls one of the registration entry points of a library.
HRESULT callRegistration(const QString &hostLibraryPath, const char *name)
{
    void *library = loadLibrary(hostLibraryPath);
    if (!library)
        return HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND);
    const auto entry = entryPoint<DllRegisterServerFunction>(library, name);
    if (!entry)
        return HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND);
    return entry();
}

} // namespace

namespace win {

int StringFromGUID2(const GUID &guid, QString &text)
{
    // The first two bytes of Data4 form the fourth group and the other six the last one. Each
    // number is padded with zeros to its full width, so IID_IUnknown gives
    // "{00000000-0000-0000-C000-000000000046}", 38 characters long.
    text = QStringLiteral("{%1-%2-%3-%4%5-")
               .arg(guid.Data1, 8, 16, QChar(u'0'))
               .arg(guid.Data2, 4, 16, QChar(u'0'))
               .arg(guid.Data3, 4, 16, QChar(u'0'))
               .arg(guid.Data4[0], 2, 16, QChar(u'0'))
               .arg(guid.Data4[1], 2, 16, QChar(u'0'));
    for (size_t i = 2; i < guid.Data4.size(); ++i)
        text += QStringLiteral("%1").arg(guid.Data4[i], 2, 16, QChar(u'0'));
    text += u'}';
    text = text.toUpper();
    return int(text.size()) + 1;
}

HRESULT CLSIDFromString(const QString &text, CLSID &classId)
{
    // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}
    if (text.size() != 38 || text.front() != u'{' || text.back() != u'}')
        return CO_E_CLASSSTRING;
    QList<int> digits;
    for (qsizetype i = 1; i < 37; ++i) {
        // Between the braces, positions 1 to 36 hold four dashes and 32 hexadecimal digits. The
        // dashes are left out of the list, so the offsets used below count digits only.
        const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
        if (dash) {
            if (text.at(i) != u'-')
                return CO_E_CLASSSTRING;
            continue;
        }
        const int value = platform::runtime::digitValue(text.at(i), 16);
        if (value < 0)
            return CO_E_CLASSSTRING;
        digits.append(value);
    }
    // Joins digits with the most significant first, four bits each; eight of them fill the 32 bits
    // exactly.
    auto number = [&digits](qsizetype from, qsizetype count) {
        quint32 value = 0;
        for (qsizetype i = from; i < from + count; ++i)
            value = value << 4 | quint32(digits.at(i));
        return value;
    };
    CLSID result;
    result.Data1 = number(0, 8);
    result.Data2 = WORD(number(8, 4));
    result.Data3 = WORD(number(12, 4));
    for (qsizetype i = 0; i < 8; ++i)
        result.Data4[size_t(i)] = quint8(number(16 + 2 * i, 2));
    classId = result;
    return S_OK;
}

HRESULT CLSIDFromProgID(const QString &progId, CLSID &classId)
{
    if (progId.isEmpty())
        return CO_E_CLASSSTRING;
    QString text;
    if (RegQueryValue(HKEY_CLASSES_ROOT, progId + QStringLiteral("\\CLSID"), text) !=
        LONG(ERROR_SUCCESS))
        return CO_E_CLASSSTRING;
    // A registered text that is not a well-formed identifier fails with the same code as a missing
    // entry.
    return CLSIDFromString(text, classId);
}

HRESULT CoGetClassObject(const CLSID &classId, DWORD context, const IID &iid, void **object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // Either in-process bit is enough: CLSCTX_ALL (0x17) passes, while CLSCTX_LOCAL_SERVER (0x4)
    // alone does not.
    if (!(context & (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER)))
        return REGDB_E_CLASSNOTREG;
    if (const SystemCreator create = systemClass(classId)) {
        // The static is built once and keeps the creator of the first call. This relies on
        // systemClass() knowing a single class; a second one needs a factory of its own.
        static SystemClassFactory factory(create);
        return factory.QueryInterface(iid, object);
    }
    QString library = platform::com::registeredLibrary(classId);
    if (library.isEmpty() || !QFileInfo(library).isFile()) {
        // The status is not looked at, since the second lookup decides. If it still finds a path
        // whose file is gone, loadLibrary() fails below and the caller gets ERROR_MOD_NOT_FOUND,
        // not REGDB_E_CLASSNOTREG.
        platform::com::registerBundledServers();
        library = platform::com::registeredLibrary(classId);
    }
    if (library.isEmpty())
        return REGDB_E_CLASSNOTREG;
    void *handle = loadLibrary(library);
    if (!handle)
        return HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND);
    const auto getClassObject = entryPoint<DllGetClassObjectFunction>(handle, "DllGetClassObject");
    if (!getClassObject)
        return HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND);
    const HRESULT status = getClassObject(&classId, &iid, object);
    // Whatever the library left in the pointer is cleared, so that a caller such as
    // createInstance(), which adopts it without looking at the status, never releases a stray
    // value.
    if (FAILED(status))
        *object = nullptr;
    return status;
}

HRESULT CoCreateInstance(const CLSID &classId, IUnknown *outer, DWORD context, const IID &iid,
                         void **object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    void *raw = nullptr;
    const HRESULT status = CoGetClassObject(classId, context, IID_IClassFactory, &raw);
    if (FAILED(status))
        return status;
    // Takes over the one reference that came with the factory and gives it back on return; the new
    // object is held by its own reference.
    const ComPtr<IClassFactory> factory =
        ComPtr<IClassFactory>::adopt(static_cast<IClassFactory *>(raw));
    const HRESULT created = factory->CreateInstance(outer, iid, object);
    if (FAILED(created))
        *object = nullptr;
    return created;
}

} // namespace win

namespace platform::com {

QStringList bundledServers()
{
    return {QStringLiteral("Shortcutter.so")};
}

QString registryPathOf(const QString &hostLibraryPath)
{
    const QString absolute = QFileInfo(hostLibraryPath).absoluteFilePath();
    const QString windows = toWindows(absolute);
    return windows.isEmpty() ? absolute : windows;
}

// The forms are tried in order. "/opt/a/../b.so" is a host path and becomes "/opt/b.so";
// "Shortcutter.so" has no separator or colon and is taken in the program folder; "C:\Suite\b.so"
// goes through the drive map. Anything else, such as "C:b.so" or "..\b.so", depends on a current
// folder or names no drive, and gives an empty text.
QString hostPathFromRegistry(const QString &registered)
{
    if (registered.isEmpty())
        return {};
    if (registered.startsWith(u'/'))
        return QDir::cleanPath(registered);
    if (!registered.contains(u'\\') && !registered.contains(u'/') && !registered.contains(u':'))
        return process::programFolderHost() + u'/' + registered;
    if (registered.size() < 3 || registered.at(1) != u':' || registered.at(2) != u'\\')
        return {};
    return toHost(registered);
}

win::HRESULT registerServer(const QString &hostLibraryPath)
{
    return callRegistration(hostLibraryPath, "DllRegisterServer");
}

win::HRESULT unregisterServer(const QString &hostLibraryPath)
{
    return callRegistration(hostLibraryPath, "DllUnregisterServer");
}

win::HRESULT registerBundledServers()
{
    win::HRESULT result = win::S_OK;
    const QString folder = process::programFolderHost();
    for (const QString &name : bundledServers()) {
        const QString library = folder + u'/' + name;
        if (!QFileInfo(library).isFile())
            continue;
        const win::HRESULT status = registerServer(library);
        // A failure does not stop the loop, so the remaining servers are still registered; later
        // failures do not replace the first.
        if (win::FAILED(status) && win::SUCCEEDED(result))
            result = status;
    }
    return result;
}

QString registeredLibrary(const win::CLSID &classId)
{
    QString registered;
    if (win::RegQueryValue(win::HKEY_CLASSES_ROOT,
                           classKey(classId) + QStringLiteral("\\InprocServer32"),
                           registered) != LONG(win::ERROR_SUCCESS))
        return {};
    // An empty result can also mean that an entry exists but its text names no host file;
    // CoGetClassObject() treats both alike.
    return hostPathFromRegistry(registered);
}

} // namespace platform::com
