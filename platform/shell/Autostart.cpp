#include "Autostart.h"

#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform::autostart {

namespace {

// An argument as the Exec key quotes it: inside double quotes a double quote, backquote,
// dollar sign and backslash take a backslash; a percent sign is doubled, as field codes start
// with one.
QString quoted(const QString &argument)
{
    QString text = QStringLiteral("\"");
    for (const QChar ch : argument) {
        if (ch == u'"' || ch == u'`' || ch == u'$' || ch == u'\\')
            text += u'\\';
        if (ch == u'%')
            text += u'%';
        text += ch;
    }
    return text + u'"';
}

// A string value of the file escapes its backslashes and line breaks once more.
QString fileValue(const QString &value)
{
    QString text;
    for (const QChar ch : value) {
        if (ch == u'\\')
            text += QStringLiteral("\\\\");
        else if (ch == u'\n')
            text += QStringLiteral("\\n");
        else if (ch == u'\r')
            text += QStringLiteral("\\r");
        else if (ch == u'\t')
            text += QStringLiteral("\\t");
        else
            text += ch;
    }
    return text;
}

} // namespace

QString folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart");
}

QString entryPath(const QString &name)
{
    QString file = name.toLower();
    file.replace(u' ', u'-');
    file.remove(u'/');
    return folder() + u'/' + file + QStringLiteral(".desktop");
}

QString execLine(const QString &programHost, const QStringList &arguments)
{
    QStringList parts{quoted(programHost)};
    for (const QString &argument : arguments)
        parts << quoted(argument);
    return fileValue(parts.join(u' '));
}

bool write(const QString &name, const QString &programHost, const QStringList &arguments)
{
    if (!QDir().mkpath(folder()))
        return false;
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=") +
                         fileValue(name) + QStringLiteral("\nExec=") +
                         execLine(programHost, arguments) +
                         QStringLiteral("\nTerminal=false\n"
                                        "X-GNOME-Autostart-enabled=true\n");
    return textfile::writeAtomically(entryPath(name), text.toUtf8());
}

bool remove(const QString &name)
{
    const QString path = entryPath(name);
    if (!QFileInfo::exists(path))
        return true;
    return QFile::remove(path);
}

bool exists(const QString &name)
{
    return QFileInfo(entryPath(name)).isFile();
}

} // namespace platform::autostart
