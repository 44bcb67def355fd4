/*
 * Reads the add-on set's name and version into two shared texts. Both are emptied first and filled
 * together only after the header, the separator and both fields have been read, so a failure at
 * any step leaves both empty.
 */
#include "MainModuleAddonSet.h"

#include "FileIO.h"
#include "MainModule.h"

namespace MainModule {

QString AddonSetName;
QString AddonSetVersion;

void LoadAddonSetInfo()
{
    AddonSetName.clear();
    AddonSetVersion.clear();
    rt::InputFile file;
    if (!file.open(AppPath + QStringLiteral("ADDONSET.DAT")))
        return;
    QString header;
    QString separator;
    QString name;
    QString version;
    if (!file.input(header) || header != QStringLiteral("Pictavo Add-on Set Data File"))
        return;
    if (!file.input(separator) || separator != QString(34, u'-'))
        return;
    if (!file.input(name) || !file.input(version))
        return;
    AddonSetName = name;
    AddonSetVersion = version;
}

void resetAddonSet()
{
    AddonSetName.clear();
    AddonSetVersion.clear();
}

} // namespace MainModule
