#pragma once

// The class cPTShellLink: special folder paths, and creating and reading shortcuts through the
// system's shell link object. An object has no fields of its own: every method makes its own
// shell link object and lets it go before it returns.

#include "ShortcutterTypeLib.h"

namespace Shortcutter {

class cPTShellLink final : public _cPTShellLink
{
public:
    cPTShellLink();
    ~cPTShellLink();
    cPTShellLink(const cPTShellLink &) = delete;
    cPTShellLink &operator=(const cPTShellLink &) = delete;

    // IUnknown
    win::HRESULT QueryInterface(const win::IID &iid, void **object) override;
    win::ULONG AddRef() override;
    win::ULONG Release() override;

    // IDispatch
    win::HRESULT GetTypeInfoCount(win::UINT &count) override;
    win::HRESULT GetTypeInfo(win::UINT index, win::LCID locale, win::ITypeInfo **typeInfo) override;
    win::HRESULT GetIDsOfNames(const win::IID &iid, const QStringList &names, win::LCID locale,
                               QList<win::DISPID> &dispIds) override;
    win::HRESULT Invoke(win::DISPID member, const win::IID &iid, win::LCID locale, win::WORD flags,
                        win::DISPPARAMS &params, QVariant *result,
                        win::UINT *argumentError) override;

    // _cPTShellLink
    win::HRESULT GetSystemFolderPath(win::LONG hwnd, qint16 Id, QString &sfPath,
                                     win::LONG &result) override;
    win::HRESULT CreateShellLink(const QString &LnkFile, const QString &ExeFile,
                                 const QString &WorkDir, const QString &ExeArgs,
                                 const QString &IconFile, win::LONG IconIdx, SHOWCMDFLAGS ShowCmd,
                                 win::LONG &result) override;
    win::HRESULT GetShellLinkInfo(const QString &LnkFile, QString &ExeFile, QString &WorkDir,
                                  QString &ExeArgs, QString &IconFile, win::LONG &IconIdx,
                                  win::LONG &ShowCmd, win::LONG &result) override;

private:
    win::ULONG m_references = 1;
};

} // namespace Shortcutter
