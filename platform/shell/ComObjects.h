#pragma once

// COM objects: class and interface identifiers, the IUnknown family of interfaces, creating an
// object by its class identifier (CoCreateInstance) and the registration of in-process servers.
//
// An in-process server is a shared library that exports, with C linkage, the four entry points
// of a Windows DLL server: DllGetClassObject, DllCanUnloadNow, DllRegisterServer and
// DllUnregisterServer (the function types below). CoCreateInstance finds the library of a class
// under HKEY_CLASSES_ROOT\CLSID\{...}\InprocServer32, loads it with dlopen and asks its class
// factory for the object. The registry holds the library's Windows path, or its host path when
// it lies on no drive (a build folder outside the drive map); a bare file name means the
// program folder, the first place Windows looks for a DLL.
//
// The suite's own servers ship beside the programs and the setup program registers them when
// it installs the suite. A program that meets a class with no registration, or with one whose
// library has gone, registers the servers beside it first (as the setup program would have)
// and then looks again; only a class that is still unknown fails with REGDB_E_CLASSNOTREG.
//
// The system's own classes (the shell link object, ShellLink.h) are part of this layer and need
// no registration, as they come with Windows.
//
// A server library, once loaded, stays loaded for the life of the process (a text it handed
// out may point into its static data), so DllCanUnloadNow is never asked, and the layer keeps
// no other state here: the registry is the whole record.
//
// Interfaces are C++ classes with the methods of their Windows counterparts in the same order;
// texts are QString throughout. A server library is built from the same headers by the same
// compiler as the programs, so both sides agree on every interface. Objects live as long as they
// are referenced: each pointer a call hands out carries one reference, which its holder gives
// back with Release (ComPtr does that).

#include "WinTypes.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <utility>

namespace win {

using ULONG = quint32;

// More status codes (HRESULT) of COM and automation, in number order.
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = HRESULT(0x80004001u);
inline constexpr HRESULT E_NOINTERFACE = HRESULT(0x80004002u);
inline constexpr HRESULT E_POINTER = HRESULT(0x80004003u);
inline constexpr HRESULT E_UNEXPECTED = HRESULT(0x8000FFFFu);
inline constexpr HRESULT DISP_E_UNKNOWNINTERFACE = HRESULT(0x80020001u);
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = HRESULT(0x80020003u);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = HRESULT(0x80020005u);
inline constexpr HRESULT DISP_E_UNKNOWNNAME = HRESULT(0x80020006u);
inline constexpr HRESULT DISP_E_NONAMEDARGS = HRESULT(0x80020007u);
inline constexpr HRESULT DISP_E_OVERFLOW = HRESULT(0x8002000Au);
inline constexpr HRESULT DISP_E_BADINDEX = HRESULT(0x8002000Bu);
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = HRESULT(0x8002000Eu);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = HRESULT(0x80040110u);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = HRESULT(0x80040111u);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = HRESULT(0x80040154u);
inline constexpr HRESULT SELFREG_E_TYPELIB = HRESULT(0x80040200u);
inline constexpr HRESULT SELFREG_E_CLASS = HRESULT(0x80040201u);
inline constexpr HRESULT CO_E_CLASSSTRING = HRESULT(0x800401F3u);
inline constexpr HRESULT E_OUTOFMEMORY = HRESULT(0x8007000Eu);

constexpr bool SUCCEEDED(HRESULT status)
{
    return status >= 0;
}

constexpr bool FAILED(HRESULT status)
{
    return status < 0;
}

// The status of a failed Windows call with this last-error code.
constexpr HRESULT HRESULT_FROM_WIN32(DWORD code)
{
    return code == ERROR_SUCCESS ? S_OK : HRESULT((code & 0xFFFFu) | 0x80070000u);
}

// A class, interface or type library identifier.
struct GUID
{
    DWORD Data1 = 0;
    WORD Data2 = 0;
    WORD Data3 = 0;
    std::array<quint8, 8> Data4{};

    bool operator==(const GUID &other) const = default;
};
using CLSID = GUID;
using IID = GUID;

inline constexpr IID IID_IUnknown{0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IClassFactory{0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IPersistFile{0x0000010B, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IPersist{0x0000010C, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IDispatch{0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_NULL{};
// The automation marshaler, the proxy of every dual interface.
inline constexpr CLSID CLSID_PSOAInterface{
    0x00020424, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// Where an object may run. Only in-process servers exist here.
inline constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
inline constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
inline constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
inline constexpr DWORD CLSCTX_REMOTE_SERVER = 0x10;
inline constexpr DWORD CLSCTX_SERVER = 0x15;
inline constexpr DWORD CLSCTX_ALL = 0x17;

// Storage modes (IPersistFile::Load).
inline constexpr DWORD STGM_READ = 0x0;
inline constexpr DWORD STGM_WRITE = 0x1;
inline constexpr DWORD STGM_READWRITE = 0x2;

class IUnknown
{
public:
    virtual HRESULT QueryInterface(const IID &iid, void **object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    // An object ends with its last Release, never through a pointer to an interface.
    ~IUnknown() = default;
};

class IClassFactory : public IUnknown
{
public:
    virtual HRESULT CreateInstance(IUnknown *outer, const IID &iid, void **object) = 0;
    virtual HRESULT LockServer(BOOL lock) = 0;

protected:
    ~IClassFactory() = default;
};

// Automation: calling a method by its dispatch identifier. The arguments are the caller's own
// values, last argument first as automation orders them, each passed by reference so that a
// method can fill its out parameters. No type information objects are offered (the
// interface headers are the type library), and errors come back as status codes only.
using DISPID = LONG;
using LCID = DWORD;
inline constexpr DISPID DISPID_UNKNOWN = -1;
inline constexpr WORD DISPATCH_METHOD = 0x1;
inline constexpr WORD DISPATCH_PROPERTYGET = 0x2;

struct DISPPARAMS
{
    QList<QVariant *> rgvarg;        // last argument first
    QList<DISPID> rgdispidNamedArgs; // names of arguments: not supported, must be empty
};

class ITypeInfo;

class IDispatch : public IUnknown
{
public:
    virtual HRESULT GetTypeInfoCount(UINT &count) = 0;
    virtual HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo **typeInfo) = 0;
    virtual HRESULT GetIDsOfNames(const IID &iid, const QStringList &names, LCID locale,
                                  QList<DISPID> &dispIds) = 0;
    virtual HRESULT Invoke(DISPID member, const IID &iid, LCID locale, WORD flags,
                           DISPPARAMS &params, QVariant *result, UINT *argumentError) = 0;

protected:
    ~IDispatch() = default;
};

class IPersist : public IUnknown
{
public:
    virtual HRESULT GetClassID(CLSID &classId) = 0;

protected:
    ~IPersist() = default;
};

// Loading and saving an object as a file. File names are Windows paths; an empty name given
// to Save means the object's current file.
class IPersistFile : public IPersist
{
public:
    virtual HRESULT IsDirty() = 0;
    virtual HRESULT Load(const QString &fileName, DWORD mode) = 0;
    virtual HRESULT Save(const QString &fileName, BOOL remember) = 0;
    virtual HRESULT SaveCompleted(const QString &fileName) = 0;
    virtual HRESULT GetCurFile(QString &fileName) = 0;

protected:
    ~IPersistFile() = default;
};

// The entry points of an in-process server library.
using DllGetClassObjectFunction = HRESULT (*)(const CLSID *classId, const IID *iid, void **object);
using DllCanUnloadNowFunction = HRESULT (*)();
using DllRegisterServerFunction = HRESULT (*)();
using DllUnregisterServerFunction = HRESULT (*)();

// "{00021401-0000-0000-C000-000000000046}": upper-case hexadecimal in braces. The result is
// the length with the terminating NUL, 39, as Windows counts it.
int StringFromGUID2(const GUID &guid, QString &text);

// The identifier of such a text (braces required, letter case free); CO_E_CLASSSTRING for any
// other text, and the identifier is then left alone.
HRESULT CLSIDFromString(const QString &text, CLSID &classId);

// The class of a programmatic identifier ("Shortcutter.cPTShellLink"), from
// HKEY_CLASSES_ROOT\<progid>\CLSID; CO_E_CLASSSTRING when it is not registered.
HRESULT CLSIDFromProgID(const QString &progId, CLSID &classId);

// The class factory of a class (see the top of this file for how the class is found).
// REGDB_E_CLASSNOTREG for a class that is not registered (or a context without in-process
// servers), HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND) when its library cannot be loaded,
// HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND) when the library has no DllGetClassObject, else
// what the library answers.
HRESULT CoGetClassObject(const CLSID &classId, DWORD context, const IID &iid, void **object);

// Creates an object of a class and gives the interface asked for; `*object` is null on
// failure. E_POINTER for a null `object`; otherwise the failures of CoGetClassObject and of
// the class factory (CLASS_E_NOAGGREGATION, E_NOINTERFACE, ...).
HRESULT CoCreateInstance(const CLSID &classId, IUnknown *outer, DWORD context, const IID &iid,
                         void **object);

// A reference to an interface that gives its reference back when it goes.
template <class T> class ComPtr
{
public:
    ComPtr() = default;
    ~ComPtr() { reset(); }
    ComPtr(const ComPtr &other) : m_ptr(other.m_ptr)
    {
        if (m_ptr)
            m_ptr->AddRef();
    }
    ComPtr(ComPtr &&other) noexcept : m_ptr(std::exchange(other.m_ptr, nullptr)) {}
    ComPtr &operator=(ComPtr other) noexcept
    {
        std::swap(m_ptr, other.m_ptr);
        return *this;
    }

    // Takes over a reference that a call has handed out.
    static ComPtr adopt(T *ptr)
    {
        ComPtr result;
        result.m_ptr = ptr;
        return result;
    }

    T *get() const { return m_ptr; }
    T *operator->() const { return m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }

    void reset()
    {
        if (T *ptr = std::exchange(m_ptr, nullptr))
            ptr->Release();
    }

private:
    T *m_ptr = nullptr;
};

// CoCreateInstance for an in-process object, giving the interface as a ComPtr.
template <class T> HRESULT createInstance(const CLSID &classId, const IID &iid, ComPtr<T> &object)
{
    void *raw = nullptr;
    const HRESULT status = CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, iid, &raw);
    object = ComPtr<T>::adopt(static_cast<T *>(raw));
    return status;
}

// QueryInterface giving the other interface as a ComPtr.
template <class T, class U>
HRESULT queryInterface(const ComPtr<T> &from, const IID &iid, ComPtr<U> &to)
{
    if (!from) {
        to.reset();
        return E_POINTER;
    }
    void *raw = nullptr;
    const HRESULT status = from->QueryInterface(iid, &raw);
    to = ComPtr<U>::adopt(static_cast<U *>(raw));
    return status;
}

} // namespace win

namespace platform::com {

// The file names of the suite's in-process servers, which lie in the program folder.
QStringList bundledServers();

// The text under which a library is registered: its Windows path when it lies on a drive,
// else its host path. And back: the host path of such a text (a bare file name is taken in
// the program folder); empty for a text that names no host file.
QString registryPathOf(const QString &hostLibraryPath);
QString hostPathFromRegistry(const QString &registered);

// What the registration tool does with a server library (a host path): loads it and calls
// its DllRegisterServer or DllUnregisterServer. HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND) when
// the library cannot be loaded, HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND) without the entry.
win::HRESULT registerServer(const QString &hostLibraryPath);
win::HRESULT unregisterServer(const QString &hostLibraryPath);

// Registers every bundled server found in the program folder. S_OK when all that were found
// registered (also when none was found), else the first failure.
win::HRESULT registerBundledServers();

// The host path of the library registered for a class; empty when the class has no
// registration.
QString registeredLibrary(const win::CLSID &classId);

} // namespace platform::com
