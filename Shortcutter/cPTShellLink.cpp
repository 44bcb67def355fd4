#include "cPTShellLink.h"

#include "RuntimeText.h"
#include "Server.h"
#include "ShellLink.h"
#include "SpecialFolders.h"
#include "mShellLink.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <optional>

namespace Shortcutter {

namespace {

// The texts of GetShellLinkInfo come back as the 255-character buffers they were read into:
// the text, a NUL and the buffer's blanks. A longer text is given whole rather than cut.
constexpr qsizetype bufferLength = 255;

QString asBuffer(const QString &text)
{
    QString buffer = text;
    buffer.append(QChar(0));
    if (buffer.size() < bufferLength)
        buffer.append(QString(bufferLength - buffer.size(), u' '));
    return buffer;
}

struct Method
{
    const char16_t *name;
    win::DISPID id;
    qsizetype arguments;
};

constexpr std::array<Method, 3> methods = {{
    {u"GetSystemFolderPath", DISPID_GetSystemFolderPath, 3},
    {u"CreateShellLink", DISPID_CreateShellLink, 7},
    {u"GetShellLinkInfo", DISPID_GetShellLinkInfo, 7},
}};

std::optional<win::LONG> asLong(const QVariant *value)
{
    if (!value)
        return std::nullopt;
    bool ok = false;
    const qlonglong number = value->toLongLong(&ok);
    if (!ok || number < std::numeric_limits<win::LONG>::min() ||
        number > std::numeric_limits<win::LONG>::max())
        return std::nullopt;
    return win::LONG(number);
}

} // namespace

cPTShellLink::cPTShellLink()
{
    server::objectCreated();
}

cPTShellLink::~cPTShellLink()
{
    server::objectDestroyed();
}

win::HRESULT cPTShellLink::QueryInterface(const win::IID &iid, void **object)
{
    if (!object)
        return win::E_POINTER;
    if (iid == win::IID_IUnknown || iid == win::IID_IDispatch || iid == IID__cPTShellLink) {
        *object = static_cast<_cPTShellLink *>(this);
        AddRef();
        return win::S_OK;
    }
    *object = nullptr;
    return win::E_NOINTERFACE;
}

win::ULONG cPTShellLink::AddRef()
{
    return ++m_references;
}

win::ULONG cPTShellLink::Release()
{
    const win::ULONG left = --m_references;
    if (left == 0) {
        // The last reference owns the object.
        std::unique_ptr<cPTShellLink> self(this);
    }
    return left;
}

win::HRESULT cPTShellLink::GetTypeInfoCount(win::UINT &count)
{
    count = 0;
    return win::S_OK;
}

win::HRESULT cPTShellLink::GetTypeInfo(win::UINT, win::LCID, win::ITypeInfo **typeInfo)
{
    if (typeInfo)
        *typeInfo = nullptr;
    return win::DISP_E_BADINDEX;
}

win::HRESULT cPTShellLink::GetIDsOfNames(const win::IID &, const QStringList &names, win::LCID,
                                         QList<win::DISPID> &dispIds)
{
    dispIds = QList<win::DISPID>(names.size(), win::DISPID_UNKNOWN);
    if (names.isEmpty())
        return win::DISP_E_UNKNOWNNAME;
    for (const Method &method : methods) {
        if (names.front().compare(QStringView(method.name), Qt::CaseInsensitive) == 0)
            dispIds.front() = method.id;
    }
    // Arguments are passed by position only, so argument names are never known.
    const bool allKnown = dispIds.front() != win::DISPID_UNKNOWN && names.size() == 1;
    return allKnown ? win::S_OK : win::DISP_E_UNKNOWNNAME;
}

win::HRESULT cPTShellLink::Invoke(win::DISPID member, const win::IID &iid, win::LCID,
                                  win::WORD flags, win::DISPPARAMS &params, QVariant *result,
                                  win::UINT *argumentError)
{
    if (iid != win::IID_NULL)
        return win::DISP_E_UNKNOWNINTERFACE;
    const auto method = std::find_if(methods.begin(), methods.end(),
                                     [member](const Method &m) { return m.id == member; });
    if (method == methods.end() || !(flags & win::DISPATCH_METHOD))
        return win::DISP_E_MEMBERNOTFOUND;
    if (!params.rgdispidNamedArgs.isEmpty())
        return win::DISP_E_NONAMEDARGS;
    const QList<QVariant *> &args = params.rgvarg;
    if (args.size() != method->arguments)
        return win::DISP_E_BADPARAMCOUNT;
    // Automation passes the last argument first.
    auto arg = [&args](qsizetype position) { return args.at(args.size() - 1 - position); };
    auto text = [&arg](qsizetype position) {
        const QVariant *value = arg(position);
        return value ? value->toString() : QString();
    };
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (!args.at(i)) {
            if (argumentError)
                *argumentError = win::UINT(i);
            return win::DISP_E_TYPEMISMATCH;
        }
    }
    // A number argument out of its range fails the call before anything is done.
    win::HRESULT failure = win::S_OK;
    auto number = [&](qsizetype position, win::LONG low, win::LONG high) -> win::LONG {
        const std::optional<win::LONG> value = asLong(arg(position));
        if (failure == win::S_OK && (!value || *value < low || *value > high)) {
            failure = value ? win::DISP_E_OVERFLOW : win::DISP_E_TYPEMISMATCH;
            if (argumentError)
                *argumentError = win::UINT(args.size() - 1 - position);
        }
        return value.value_or(0);
    };
    constexpr win::LONG lowest = std::numeric_limits<win::LONG>::min();
    constexpr win::LONG highest = std::numeric_limits<win::LONG>::max();

    win::LONG status = 0;
    switch (method->id) {
    case DISPID_GetSystemFolderPath: {
        const win::LONG hwnd = number(0, lowest, highest);
        const win::LONG id = number(1, -32768, 32767);
        if (failure != win::S_OK)
            return failure;
        QString path = text(2);
        GetSystemFolderPath(hwnd, qint16(id), path, status);
        *arg(2) = path;
        break;
    }
    case DISPID_CreateShellLink: {
        const win::LONG iconIndex = number(5, lowest, highest);
        const win::LONG showCmd = number(6, lowest, highest);
        if (failure != win::S_OK)
            return failure;
        CreateShellLink(text(0), text(1), text(2), text(3), text(4), iconIndex,
                        SHOWCMDFLAGS(showCmd), status);
        break;
    }
    default: {
        QString exeFile = text(1);
        QString workDir = text(2);
        QString exeArgs = text(3);
        QString iconFile = text(4);
        win::LONG iconIndex = asLong(arg(5)).value_or(0);
        win::LONG showCmd = asLong(arg(6)).value_or(0);
        GetShellLinkInfo(text(0), exeFile, workDir, exeArgs, iconFile, iconIndex, showCmd, status);
        if (status != 0) {
            *arg(1) = exeFile;
            *arg(2) = workDir;
            *arg(3) = exeArgs;
            *arg(4) = iconFile;
            *arg(5) = iconIndex;
            *arg(6) = showCmd;
        }
        break;
    }
    }
    if (result)
        *result = status;
    return win::S_OK;
}

win::HRESULT cPTShellLink::GetSystemFolderPath(win::LONG hwnd, qint16 Id, QString &sfPath,
                                               win::LONG &result)
{
    result = 0;
    try {
        win::ITEMIDLIST idList;
        if (win::SHGetSpecialFolderLocation(win::HWND(hwnd), Id, idList) != win::S_OK)
            return win::S_OK;
        QString path;
        if (win::SHGetPathFromIDList(idList, path) != 1)
            return win::S_OK;
        // The path arrives as it would in a buffer of blanks: the path and its NUL, then the
        // blanks, which are trimmed before the NUL is dropped.
        QString text = rt::Trim(asBuffer(path));
        if (text.endsWith(QChar(0)))
            text.chop(1);
        if (!text.isEmpty())
            sfPath = text;
        result = -1;
    } catch (...) {
        result = 0;
    }
    return win::S_OK;
}

win::HRESULT cPTShellLink::CreateShellLink(const QString &LnkFile, const QString &ExeFile,
                                           const QString &WorkDir, const QString &ExeArgs,
                                           const QString &IconFile, win::LONG IconIdx,
                                           SHOWCMDFLAGS ShowCmd, win::LONG &result)
{
    result = 0;
    if (ExeFile.isEmpty() || LnkFile.isEmpty())
        return win::S_OK;
    try {
        win::ComPtr<win::IShellLinkA> link;
        win::ComPtr<win::IPersistFile> file;
        // Any step that fails ends it: a half-set link is never saved.
        const bool written =
            win::SUCCEEDED(win::createInstance(win::CLSID_ShellLink, win::IID_IShellLinkA, link)) &&
            win::SUCCEEDED(win::queryInterface(link, win::IID_IPersistFile, file)) &&
            win::SUCCEEDED(link->SetPath(ExeFile)) &&
            (WorkDir.isEmpty() || win::SUCCEEDED(link->SetWorkingDirectory(WorkDir))) &&
            (ExeArgs.isEmpty() || win::SUCCEEDED(link->SetArguments(ExeArgs))) &&
            (IconFile.isEmpty() || win::SUCCEEDED(link->SetIconLocation(IconFile, IconIdx))) &&
            win::SUCCEEDED(link->SetDescription(mShellLink::GetLinkTitle(LnkFile))) &&
            win::SUCCEEDED(link->SetShowCmd(ShowCmd)) &&
            win::SUCCEEDED(link->Resolve(0, win::SLR_UPDATE)) &&
            win::SUCCEEDED(file->Save(LnkFile, win::FALSE_));
        result = written ? -1 : 0;
    } catch (...) {
        result = 0;
    }
    return win::S_OK;
}

win::HRESULT cPTShellLink::GetShellLinkInfo(const QString &LnkFile, QString &ExeFile,
                                            QString &WorkDir, QString &ExeArgs, QString &IconFile,
                                            win::LONG &IconIdx, win::LONG &ShowCmd,
                                            win::LONG &result)
{
    result = 0;
    if (LnkFile.isEmpty())
        return win::S_OK;
    try {
        win::ComPtr<win::IShellLinkA> link;
        win::ComPtr<win::IPersistFile> file;
        if (win::FAILED(win::createInstance(win::CLSID_ShellLink, win::IID_IShellLinkA, link)) ||
            win::FAILED(win::queryInterface(link, win::IID_IPersistFile, file)) ||
            win::FAILED(file->Load(LnkFile, win::STGM_READ)))
            return win::S_OK;
        // Each out parameter is set as soon as its value is read, so a failure part-way leaves
        // the ones before it filled and the rest as the caller passed them.
        QString text;
        if (win::FAILED(link->GetPath(text, nullptr, win::SLGP_UNCPRIORITY)))
            return win::S_OK;
        ExeFile = asBuffer(text);
        if (win::FAILED(link->GetWorkingDirectory(text)))
            return win::S_OK;
        WorkDir = asBuffer(text);
        if (win::FAILED(link->GetArguments(text)))
            return win::S_OK;
        ExeArgs = asBuffer(text);
        int index = 0;
        if (win::FAILED(link->GetIconLocation(text, index)))
            return win::S_OK;
        IconFile = asBuffer(text);
        IconIdx = index;
        int showCommand = 0;
        if (win::FAILED(link->GetShowCmd(showCommand)))
            return win::S_OK;
        ShowCmd = showCommand;
        result = -1;
    } catch (...) {
        result = 0;
    }
    return win::S_OK;
}

} // namespace Shortcutter
