/*
 * Names the settings file by joining it directly to the folder, which must end in a backslash, and
 * answers a settings load with default values.
 */
#include "PageSettings.h"

namespace Pagemint {

QString settingsFile(const QString &appPath)
{
    return appPath + QStringLiteral("PICTAVO.INI");
}

ThumbnailerSettings LoadThumbnailerSettings(const QString &, QSize)
{
    return {};
}

void LoadPageOptions(const QString &, PageOptions &) {}

void SaveThumbnailerSettings(const QString &, const ThumbnailerSettings &, const PageOptions &) {}

void LoadPageTexts(const QString &, PageOptions &) {}

void SavePageTexts(const QString &, const PageOptions &) {}

} // namespace Pagemint
