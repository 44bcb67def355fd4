// Profile files through the profile functions the programs read and write their settings
// with: every section, key and value is read, every value written back as read, and a key
// added in a section of its own. The file must then read as before, plus the new key: a write
// changes only the lines it must.
#include "FuzzMachine.h"
#include "Platform.h"
#include "Profile.h"

#include <QMap>

namespace {

const QString File = QStringLiteral("C:\\FUZZ\\FUZZ.INI");
const QString Added = QStringLiteral("Fuzz Added Section");

struct Entry
{
    QString section, key, value;
};

QList<Entry> readAll()
{
    QList<Entry> all;
    for (const QString &section : platform::profile::sectionNames(File)) {
        for (const QString &key : platform::profile::keyNames(File, section)) {
            QString value;
            win::GetPrivateProfileString(section, key, QString(), value, File);
            all.append({section, key, value});
        }
    }
    return all;
}

QString text(const QList<Entry> &all)
{
    QStringList lines;
    for (const Entry &entry : all)
        lines << entry.section + u'|' + entry.key + u'=' + entry.value;
    return lines.join(u'\n');
}

// A value that reads back as it was written: the reader drops the blanks around a value and
// one pair of quotes around it, which the writer does not add.
bool writesBack(const QString &value)
{
    if (value != value.trimmed())
        return false;
    return !(value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
             value.back() == value.front());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::begin([](const QString &program) { platform::initialise(program); });
    const QByteArray bytes = fuzz::bytesOf(data, size);
    fuzz::put(File, bytes);
    const QList<Entry> before = readAll();
    // The reader, as Windows, sees nothing of a file past a NUL; writing the key of that line
    // replaces the line and with it the NUL, so what followed rightly comes to light.
    if (bytes.contains('\0'))
        return 0;
    for (const Entry &entry : before) {
        if (entry.section.compare(Added, Qt::CaseInsensitive) == 0)
            return 0;
        QString buffer;
        win::GetPrivateProfileString(entry.section, QString(), QString(), buffer, 64, File);
        if (writesBack(entry.value))
            win::WritePrivateProfileString(entry.section, entry.key, entry.value, File);
    }
    fuzz::expectSame("the file after writing its values back", text(before), text(readAll()));
    win::WritePrivateProfileString(Added, QStringLiteral("Key"), QStringLiteral("Value"), File);
    QList<Entry> expected = before;
    expected.append({Added, QStringLiteral("Key"), QStringLiteral("Value")});
    fuzz::expectSame("the file after a new section", text(expected), text(readAll()));
    return 0;
}
